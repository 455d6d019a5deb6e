// The tool tip of a variable in the listing: its value in the shown call
// (a picture for an iconic value, when the program window can show one),
// or what kind of variable it is and under which semantics it is used
// while it has no value.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenProcCall.h"
#include "listing/ZuiListingSetting.h"
#include "listing/ZuiListingValueText.h"
#include "programwindow/ZuiProgWnd.h"
#include "utilities/values/ZenValueContainer.h"

#include <list>
#include <string>

QString ZuiProcListingEditorWdg::VariableToolTip(const QPoint &globalPos, ZenParseTreeVar *node) {
  const std::string &name = node->GetVariableName();
  ZenVariable *variable = procedure->FindVariable(name);
  if (!variable)
    return QStringLiteral("-");
  const QString shownName = QString::fromStdString(name).toHtmlEscaped();
  const ZenVarType type = variable->GetTypeDescr();
  const bool iconic = type.kind == ZenVarType::KindIconic;
  const bool vector = type.dimension > 0 || type.dimension == ZenVarType::DimAnyVector;
  ZenProcCall *call = GetShownProcCall();
  ZenVariableInst *instance = call ? procedure->FindVariableInst(name, call->GetCallIndex()) : nullptr;
  if (instance && instance->IsDefined()) {
    std::string semType;
    instance->GetSemTypeName(semType);
    const QString semantics = QString::fromStdString(semType);
    if (iconic) {
      ZuiProgWnd *host = GetIconicToolTipHost();
      if (host && host->ShowIconicToolTip(instance, globalPos + QPoint(-5, 14)))
        return QString();
      if (!vector)
        return shownName + QStringLiteral(" &brvbar; ") +
               tr("Iconic object\n%1: %2").arg(tr("semantics"), semantics);
      return shownName + QStringLiteral(" &brvbar; ") +
             tr("Iconic object vector\n%1: %2")
                 .arg(tr("dimension"))
                 .arg(instance->GetValue().GetTypeDescr().dimension);
    }
    const ZenValueContainer value = instance->GetValue();
    const int valueDimension = value.GetTypeDescr().dimension;
    const bool quoted = ListingSettingOr("DispStringValuesQuoted", false).toBool();
    if (type.kind != ZenVarType::KindUndefined && !vector && valueDimension == 0)
      return TupleToolTip(value.GetTuple(), shownName, semantics, -1, quoted);
    if (type.kind != ZenVarType::KindUndefined && vector &&
        (valueDimension == type.dimension || valueDimension == ZenVarType::DimAnyVector))
      return VectorToolTip(value, shownName, semantics, -1, quoted);
  }
  if (type.kind < 1 || type.kind > 5)
    return QStringLiteral("-");
  QString semantics = QStringLiteral("unknown");
  std::list<std::string> semTypes;
  if (variable->CollectSemTypes(semTypes) > 0) {
    QStringList names;
    for (const std::string &semType : semTypes)
      names.append(QString::fromStdString(semType));
    semantics = names.join(QStringLiteral(", "));
  }
  const QString what = iconic ? (vector ? tr("Uninitialized iconic vector variable")
                                        : tr("Uninitialized iconic variable"))
                              : (vector ? tr("Uninitialized control vector variable")
                                        : tr("Uninitialized control variable"));
  QString text =
      QStringLiteral("%1 &brvbar; %2\n%3: %4").arg(shownName, what, tr("semantics"), semantics);
  if (vector)
    text += QStringLiteral(", %1: %2").arg(tr("dimension")).arg(type.dimension);
  return text;
}
