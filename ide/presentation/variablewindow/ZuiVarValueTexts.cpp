#include "variablewindow/ZuiVarValueTexts.h"

#include "infra/settings/ZuiGlobalSwitches.h"

#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <list>

namespace ZuiVarValueTexts {
namespace {

QString Tr(const char *text, int n = -1) { return QCoreApplication::translate("ZuiVarWdg", text, nullptr, n); }

QString FromUtf8(const std::string &text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

QString SemanticsLine(ZenVariableInst *inst) {
  std::string name;
  inst->GetSemTypeName(name);
  return QStringLiteral("\n%1: %2").arg(Tr("semantics"), FromUtf8(name));
}

QString SingleElementLabel(int type) {
  switch (type) {
  case 1: return Tr("%n integer values", 1);
  case 2: return Tr("%n real values", 1);
  case 4: return Tr("%n strings", 1);
  case 16: return Tr("%n handles", 1);
  default: return Tr("%n undefined values", 1);
  }
}

bool IsGlobal(const ZenVariable *variable) { return variable->GetReference() != nullptr; }

int VectorDim(const ZenVariable *variable) {
  const int dimension = variable->GetVectorDim();
  // A vector whose depth is not known yet counts as one level.
  return dimension == ZenVarType::DimAnyVector ? 1 : dimension;
}

QString DefinedToolTip(const ZenVariable *variable, ZenVariableInst *inst) {
  const ZenLocalValueContainer value(inst->GetValue());
  const int dimension = VectorDim(variable);
  if (dimension >= 1) {
    const int count = static_cast<int>(value.GetVector().size());
    if (count == 0)
      return dimension == 1 ? Tr("Empty tuple vector") : Tr("Empty %n dimensional control vector", dimension);
    const QString head = dimension == 1 ? Tr("%n vector elements", count)
                                        : Tr("%n dimensional control vector, ", dimension) + Tr("%n elements", count);
    return head + SemanticsLine(inst);
  }
  ZenTuple tuple;
  value.GetTuple(tuple);
  const Zlong length = tuple.Length();
  if (length == 0)
    return Tr("Empty tuple");
  if (length == 1) {
    std::string element;
    tuple.ElementToString(element, 0, BaseFlags() | ZenTuple::TextUtf8, '\'', false, kMaxToolTipValueBytes);
    std::string name;
    inst->GetSemTypeName(name);
    return SingleElementLabel(tuple[0].GetType()) +
           QStringLiteral(": %3\n%1: %2")
               .arg(Tr("semantics"), FromUtf8(name), FromUtf8(CutUtf8(element, kMaxToolTipValueBytes)));
  }
  if (inst->IsCachedTextValid())
    return FromUtf8(inst->GetCachedText());
  const std::string text = TupleStatisticsText(inst, tuple);
  inst->SetCachedText(text);
  return FromUtf8(text);
}

std::string RealText(double value) {
  const ZenTuple tuple(1, value);
  std::string out;
  tuple.ElementToString(out, 0, ZenTuple::TextRealAsReal);
  return out;
}

} // namespace

unsigned BaseFlags() { return ZenTuple::TextRealAsReal | (QuotedStringsSwitch.load() ? ZenTuple::TextEscapes : 0u); }

bool IsControlVariable(const ZenVariable *variable) {
  if (!variable)
    return false;
  const int kind = variable->GetTypeDescr().kind;
  return kind == ZenVarType::KindControl || kind == ZenVarType::KindTuple || kind == ZenVarType::KindHandle;
}

std::string CutUtf8(const std::string &text, size_t maxBytes) {
  if (text.size() <= maxBytes)
    return text;
  size_t end = maxBytes;
  // Back off to the start of a multi-byte sequence.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  return text.substr(0, end) + "...";
}

QString CellText(const ZenVariable *variable, ZenVariableInst *inst) {
  const bool vector = variable && VectorDim(variable) >= 1;
  if (!inst)
    return vector ? QStringLiteral("{-}") : QStringLiteral("-");
  if (!inst->IsDefined())
    return vector ? QStringLiteral("{?}") : QStringLiteral("?");
  const ZenLocalValueContainer value(inst->GetValue());
  ZenValueTextFormat format;
  format.flags = BaseFlags();
  format.alwaysBrackets = false;
  format.maxVectorElements = kMaxVectorElements;
  format.maxTupleElements = value.GetTypeDescr().dimension > 0 ? kMaxInnerTupleElements : kMaxTupleElements;
  format.tupleOpen = "[";
  format.tupleSeparator = ", ";
  format.tupleClose = "]";
  format.vectorOpen = "{";
  format.vectorSeparator = ",";
  format.vectorClose = "}";
  format.quoteChar = '\'';
  format.withHandleType = true;
  format.maxStringLength = kMaxCellBytes;
  std::string text;
  value.ToString(text, format);
  return FromUtf8(CutUtf8(text, kMaxCellBytes));
}

std::string VariableTypeText(const ZenVariable *variable) {
  return variable ? variable->GetTypeDescr().GetDescription() : std::string();
}

QString ToolTipText(const ZenVariable *variable, ZenVariableInst *inst) {
  if (!IsControlVariable(variable))
    return QString();
  QString text;
  if (inst && inst->IsDefined()) {
    text = DefinedToolTip(variable, inst);
    if (variable->IsUnresolvedRef())
      return text + QLatin1Char('\n') + Tr("invalid global variable");
  } else {
    text = FromUtf8(VariableTypeText(variable)) + QLatin1Char('\n') +
           (inst ? Tr("Not instantiated") : Tr("Not in scope"));
    std::list<std::string> expected;
    if (variable->CollectSemTypes(expected) > 0) {
      QStringList names;
      for (const std::string &name : expected)
        names << FromUtf8(name);
      text += QStringLiteral("\n%1: %2").arg(Tr("semantics"), names.join(QStringLiteral(", ")));
    }
    if (variable->IsUnresolvedRef())
      return text + QLatin1Char('\n') + Tr("invalid global variable");
    if (!inst)
      return text;
  }
  if (IsGlobal(inst->GetVariable() ? inst->GetVariable() : variable))
    text += QLatin1Char('\n') + Tr("global variable");
  return text;
}

std::string TupleStatisticsText(ZenVariableInst *inst, const ZenTuple &tuple) {
  const Zlong length = tuple.Length();
  Zlong integers = 0, reals = 0, strings = 0, handles = 0, undefined = 0;
  double sum = 0, squares = 0;
  Zlong intMin = 0, intMax = 0;
  double realMin = 0, realMax = 0;
  for (Zlong i = 0; i < length; ++i) {
    const ZenTupleElementRef element = tuple[i];
    switch (element.GetType()) {
    case 1: {
      const Zlong v = element.GetL();
      if (integers++ == 0)
        intMin = intMax = v;
      intMin = std::min(intMin, v);
      intMax = std::max(intMax, v);
      sum += static_cast<double>(v);
      squares += static_cast<double>(v) * static_cast<double>(v);
      break;
    }
    case 2: {
      const double v = element.GetD();
      if (reals++ == 0)
        realMin = realMax = v;
      realMin = std::min(realMin, v);
      realMax = std::max(realMax, v);
      sum += v;
      squares += v * v;
      break;
    }
    case 4: ++strings; break;
    case 16: ++handles; break;
    default: ++undefined; break;
    }
  }
  const int n = static_cast<int>(length);
  QString text;
  if (integers == length)
    text = Tr("%n integer values", n);
  else if (reals == length)
    text = Tr("%n real values", n);
  else if (strings == length)
    text = Tr("%n strings", n);
  else if (handles == length)
    text = Tr("%n handles", n);
  else if (undefined == length)
    text = Tr("%n undefined values", n);
  else {
    QStringList parts;
    if (integers)
      parts << Tr("%n integer(s)", static_cast<int>(integers));
    if (reals)
      parts << Tr("%n real(s)", static_cast<int>(reals));
    if (strings)
      parts << Tr("%n string(s)", static_cast<int>(strings));
    if (handles)
      parts << Tr("%n handles(s)", static_cast<int>(handles));
    if (undefined)
      parts << Tr("%n undefined(s)", static_cast<int>(undefined));
    text = Tr("%n values: ", n) + parts.join(QStringLiteral(", "));
  }
  if (inst)
    text += SemanticsLine(inst);
  const Zlong numbers = integers + reals;
  if (numbers > 1) {
    QString minText, maxText;
    if (reals == 0) {
      minText = QString::number(intMin);
      maxText = QString::number(intMax);
    } else if (integers == 0) {
      minText = FromUtf8(RealText(realMin));
      maxText = FromUtf8(RealText(realMax));
    } else {
      minText = realMin > static_cast<double>(intMin) ? QString::number(intMin) : FromUtf8(RealText(realMin));
      maxText = static_cast<double>(intMax) > realMax ? QString::number(intMax) : FromUtf8(RealText(realMax));
    }
    const double count = static_cast<double>(numbers);
    const double mean = sum / count;
    const double deviation = std::sqrt(std::max(0.0, (squares - sum * sum / count) / (count - 1)));
    text += QStringLiteral("\nmin = %1, max = %2, mean = %3, deviation = %4")
                .arg(minText, maxText, QString::number(mean, 'g', 6), QString::number(deviation, 'g', 6));
  }
  return text.toUtf8().toStdString();
}

QString CopyText(ZenVariableInst *inst) {
  if (!inst || !inst->IsDefined())
    return QString();
  const ZenLocalValueContainer value(inst->GetValue());
  std::string text;
  if (value.GetTypeDescr().dimension > 0) {
    value.ToString(text, BaseFlags(), false, 0, 0, "[", ", ", "]", "{", ",", "}", "", 0, '\'', false, 0);
    return FromUtf8(text);
  }
  ZenTuple tuple;
  value.GetTuple(tuple);
  if (tuple.Length() == 1)
    tuple.ElementToString(text, 0, BaseFlags() | ZenTuple::TextUtf8, '\'', true, 0);
  else
    tuple.ToString(text, 0, BaseFlags() | ZenTuple::TextUtf8, "[", ", ", "]", '\'', false);
  return FromUtf8(text);
}

} // namespace ZuiVarValueTexts
