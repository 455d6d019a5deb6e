// The tool tip of an iconic tile: the variable, its value's class and the
// figures of the first object.
#include "variablewindow/ZuiIconicFigures.h"
#include "variablewindow/ZuiIconicVarWdg.h"
#include "variablewindow/ZuiVarValueTexts.h"

#include "graphics/ZuiZarvikIconWdg.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/ZbException.h"
#include "utilities/values/ZenValueContainer.h"

#include <QCoreApplication>
#include <QLabel>

#include <list>

namespace {

QString FromStd(const std::string &text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

QString ImageFigures(const ZenZobject &first) {
  QString text = QStringLiteral("  %1: %2\n").arg(ZuiIconicVarWdg::tr("type"), FromStd(first.GetImageTypeName()));
  text += QStringLiteral("  %1: %2\n").arg(ZuiIconicVarWdg::tr("channels")).arg(first.CountChannels());
  const int64_t width = first.GetImageWidth();
  const int64_t height = first.GetImageHeight();
  text += QStringLiteral("  %1: (%2, %3)").arg(ZuiIconicVarWdg::tr("size")).arg(width).arg(height);
  int64_t area = -1;
  try {
    area = first.GetArea();
  } catch (const ZbException &) {
    area = -1;
  }
  if (area == -1)
    return text + QStringLiteral("\n  %1").arg(ZuiIconicVarWdg::tr("with no domain"));
  if (area != width * height) {
    text += QStringLiteral("\n  %1\n").arg(ZuiIconicVarWdg::tr("with domain of"));
    text += QStringLiteral("  %1: %2\n").arg(ZuiIconicVarWdg::tr("area")).arg(area);
    text += QStringLiteral("  %1: %2, %3")
                .arg(ZuiIconicVarWdg::tr("center"))
                .arg(first.GetCenterRow(), 0, 'g', -1)
                .arg(first.GetCenterColumn(), 0, 'g', -1);
  }
  return text;
}

QString LineFigures(const ZuiIconicFigures::Line &line, const QString &pointsWord) {
  return QStringLiteral("  %1: %2").arg(pointsWord).arg(line.points) +
         QStringLiteral("  %1: %2").arg(ZuiIconicVarWdg::tr("length")).arg(line.length, 0, 'f', 2);
}

} // namespace

QString ZuiIconicVarWdg::DescriptionText() const {
  ZenVariable *target = variable.Get();
  if (!target || target->GetTypeDescr().kind != ZenVarType::KindIconic)
    return QString();
  QString text;
  text.reserve(1000);
  text = name + QStringLiteral(" - ");
  if (target->IsUnresolvedRef())
    text += tr("invalid global object") + QStringLiteral(" - ");
  else if (target->GetReference())
    text += tr("global object") + QStringLiteral(" - ");
  if (!call.Get())
    return text + tr("not initialized (outside a procedure call)");
  ZenVariableInst *inst = GetVariableInst();
  if (!inst || !inst->IsDefined())
    return text + FromStd(ZuiVarValueTexts::VariableTypeText(target)) + QLatin1Char('\n') +
           tr("not (yet) initialized");
  const ZenLocalValueContainer value(inst->GetValue());
  if (target->GetVectorDim() != 0) {
    text += tr(" object vector with %1 element(s)\n").arg(value.GetVector().size());
    return text + tr("  dimension: %1").arg(value.GetTypeDescr().dimension);
  }
  ZenZobject object;
  value.GetIconic(object);
  if (object.IsNull())
    return text + tr("not (yet) initialized");
  const int64_t count = object.CountObj();
  if (count == 0)
    return text + tr("empty object tuple");
  ZenZobject first;
  object.FirstObject(first);
  text += FromStd(object.GetClassName());
  if (count != 1)
    text += tr(" (%1 elements) - first object: ").arg(count) + FromStd(first.GetClassName());
  text += QStringLiteral(":\n");
  if (first.IsEmpty())
    return text + QStringLiteral("  %1").arg(tr("empty region"));
  if (first.IsImage())
    return text + ImageFigures(first);
  if (first.IsRegion())
    return text + QStringLiteral("  %1: %2\n").arg(tr("area")).arg(first.GetArea()) +
           QStringLiteral("  %1: %2, %3")
               .arg(tr("center"))
               .arg(first.GetCenterRow(), 0, 'g', -1)
               .arg(first.GetCenterColumn(), 0, 'g', -1);
  ZuiIconicFigures::Line line, second;
  if (first.IsXldContour())
    return ZuiIconicFigures::Contour(first, line) ? text + LineFigures(line, tr("contour points")) : text;
  if (first.IsXldPolygon())
    return ZuiIconicFigures::Polygon(first, line) ? text + LineFigures(line, tr("points")) : text;
  if (first.GetClassFlags() & (64 | 128 | 256)) {
    if (!ZuiIconicFigures::Parallels(first, line, second))
      return text;
    return text +
           QStringLiteral("  %1: %2: %3  %4: %5\n")
               .arg(tr("first line"), tr("points"))
               .arg(line.points)
               .arg(tr("length"))
               .arg(line.length, 0, 'f', 2) +
           QStringLiteral("  %1: %2: %3  %4: %5")
               .arg(tr("second line"), tr("points"))
               .arg(second.points)
               .arg(tr("length"))
               .arg(second.length, 0, 'f', 2);
  }
  return name + QStringLiteral(" - ") + tr("unknown object type");
}

void ZuiIconicVarWdg::UpdateToolTip() {
  ZenVariable *target = variable.Get();
  if (!target)
    return;
  QString text = DescriptionText();
  ZenVariableInst *current = target->GetTypeDescr().kind == ZenVarType::KindIconic ? target->GetLastInst() : nullptr;
  if (current) {
    try {
      QString semantics;
      const ZenLocalValueContainer value(current->GetValue());
      ZenZobject object;
      value.GetIconic(object);
      const uint32_t flags = object.IsNull() ? 0 : object.GetClassFlags();
      if (flags != 0 && !(flags & 1) && !(flags & 2)) {
        semantics = FromStd(object.GetClassName());
      } else {
        std::list<std::string> expected;
        if (target->CollectSemTypes(expected) > 0) {
          QStringList names;
          for (const std::string &type : expected)
            names << FromStd(type);
          semantics = names.join(QStringLiteral(", "));
        }
      }
      text += QStringLiteral("\n%1: %2").arg(QCoreApplication::translate("ZuiVarWdg", "semantics"), semantics);
    } catch (const ZbException &) {
      // The semantics line is left out; the description stays.
    }
  }
  if (iconView)
    iconView->setToolTip(text);
  if (nameLabel)
    nameLabel->setToolTip(text);
  setToolTip(text);
}
