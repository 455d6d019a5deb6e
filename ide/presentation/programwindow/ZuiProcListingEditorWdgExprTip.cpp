// Tool tips for the expression parts of a valid line other than plain
// variables: a sub-expression the parser computed shows that constant, any
// other one is evaluated in the shown call (never one that changes a
// vector), and an evaluation error shows its message.

#include "programwindow/ZuiProcListingEditorWdg.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenProcCall.h"
#include "gui/ZuiExceptionText.h"
#include "infra/ZbException.h"
#include "listing/ZuiListingSetting.h"
#include "listing/ZuiListingValueText.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

namespace {
QString ValueText(const ZenValueContainer &value, const QString &name, const QString &semType,
                  int mode) {
  const bool quoted = ListingSettingOr("DispStringValuesQuoted", false).toBool();
  if (value.GetTypeDescr().dimension != 0)
    return VectorToolTip(value, name, semType, mode, quoted);
  return TupleToolTip(value.GetTuple(), name, semType, mode, quoted);
}
} // namespace

QString ZuiProcListingEditorWdg::ExpressionToolTip(ZenProcLine *line, int column) {
  ZenParseTreeOperator *root = line->GetParseResult(true);
  if (!root)
    return QString();
  ZenParseTree *node = root->FindSubTree(column, true, true, 0);
  if (!node || dynamic_cast<ZenParseTreeVar *>(node))
    return QStringLiteral("-");
  const QString expr = QString::fromStdString(node->GetText(false)).toHtmlEscaped();
  if (node->HasValue())
    return ValueText(node->GetStoredValue(), expr + QStringLiteral(" &brvbar; const"),
                     QStringLiteral("any"), -1);
  ZenProcCall *call = procCall.Get();
  // A method that changes its vector has no value to show and must not run.
  if (!call || call->GetProcedure() != procedure || node->IsModifyingCall())
    return QStringLiteral("-");
  ZenValueContainer value;
  int semType = -1;
  try {
    if (node->EvaluateLocked(call->GetCallIndex(), value, &semType) != 0)
      return QStringLiteral("-");
  } catch (ZbException &error) {
    ZenTuple message;
    message.Resize(1);
    message[0].TupleElementSetString(ZbExceptionToText(error).toUtf8().constData());
    ZenValueContainer text(ZenVarType(ZenVarType::KindControl, 0));
    text.SetTuple(message);
    return ValueText(text, expr, QStringLiteral("any"), 0);
  }
  return ValueText(value, expr, QString::fromStdString(semType < 0 ? std::string() : CtrlSemTypeName(semType)), -1);
}
