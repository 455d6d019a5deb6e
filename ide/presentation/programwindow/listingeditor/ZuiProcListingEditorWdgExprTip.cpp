// Tool tips of the listing: what the expression part under the mouse is and
// what it holds. Each kind of part brings its own heading (an operator's or
// method's signature and description, the element, member and dictionary
// forms); then comes the constant the parser computed or the value
// evaluated on the spot in the shown call (never for a method that changes
// its vector). Where a part has nothing of its own to say, the line
// explains itself (operator, parameters or errors).

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeDictInit.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenProcCall.h"
#include "gui/ZuiExceptionText.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiProgLineToolTip.h"
#include "infra/ZbException.h"
#include "listing/ZuiListingSetting.h"
#include "listing/ZuiListingValueText.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "operatordb/ZenExprOpDescr.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "programwindow/ZuiProgWnd.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <QCursor>
#include <QGuiApplication>

#include <memory>

namespace {
const QString NoText = QStringLiteral("-");
const QString Separator = QStringLiteral(" &brvbar; ");
// The cursor's columns count characters, as the text does.
constexpr int CharColumns = 1;

/// The kinds of expression part that have a tool tip of their own.
enum class Row { Element, Method, Operator, Member, DictInit };

QString Escaped(const std::string &text) { return QString::fromStdString(text).toHtmlEscaped(); }

bool Quoted() { return ListingSettingOr("DispStringValuesQuoted", false).toBool(); }

QString ValueText(const ZenValueContainer &value, const QString &name, const QString &semType,
                  int mode) {
  if (value.GetTypeDescr().dimension != 0)
    return VectorToolTip(value, name, semType, mode, Quoted());
  return TupleToolTip(value.GetTuple(), name, semType, mode, Quoted());
}

/// A row without heading starts with its value.
void Append(QString &text, const QString &part) {
  if (text == NoText)
    text.clear();
  text += part;
}

QString SemName(int id, bool iconic) {
  if (id < 0)
    return QString();
  return QString::fromStdString(iconic ? IconicSemTypeName(id) : CtrlSemTypeName(id));
}

/// The heading of a part, or "-" for a part without one; `row` tells the
/// part's kind, false for a part that has no tool tip of its own.
bool Heading(ZenParseTree *node, Row &row, QString &text, bool &evaluate) {
  text = NoText;
  evaluate = true;
  if (dynamic_cast<ZenParseTreeVectorVarElement *>(node)) {
    row = Row::Element;
    text = QStringLiteral("vector.at(Index) : ") +
           ZuiProcListingEditorWdg::tr("Element of vector") + QStringLiteral("\n");
  } else if (auto *method = dynamic_cast<ZenParseTreeVectorMethod *>(node)) {
    row = Row::Method;
    const ZenObjMethodDescr *description = method->GetOperation();
    if (description)
      text = Escaped(description->GetSignature()) + QStringLiteral(" : ") +
             Escaped(description->shortDescription);
    // A method that changes its vector has no result and must not run.
    evaluate = !node->IsModifyingCall() && !(description && description->modifiesReceiver);
  } else if (auto *operation = dynamic_cast<ZenParseTreeOp *>(node)) {
    row = Row::Operator;
    if (const ZenIntOperationDescr *description = operation->GetOperation()) {
      text = Escaped(description->GetSignature()) + QStringLiteral(" : ") +
             Escaped(description->shortDescription) + QStringLiteral("  &rArr; tuple_") +
             Escaped(description->libraryOperatorName) + QStringLiteral("<hr>");
      // The range notation writes the step between start and end.
      const QString libraryOrder = QStringLiteral("[Start:End:Step] : ");
      if (description->name == "gen_sequence" && text.startsWith(libraryOrder))
        text.replace(0, libraryOrder.size(), QStringLiteral("[Start:Step:End] : "));
    }
  } else if (dynamic_cast<ZenParseTreeStaticMapAccess *>(node)) {
    row = Row::Member;
    text = QStringLiteral("struct.member : ") +
           ZuiProcListingEditorWdg::tr("Element of structure") + QStringLiteral("\n");
  } else if (dynamic_cast<ZenParseTreeDictInit *>(node)) {
    row = Row::DictInit;
    text = QStringLiteral("dict{} : ") + ZuiProcListingEditorWdg::tr("Initialize a dictionary") +
           QStringLiteral("\n");
  } else {
    return false;
  }
  return true;
}
} // namespace

ZenProcCall *ZuiProcListingEditorWdg::GetShownProcCall() const {
  ZenProcCall *call = procCall.Get();
  return call && call->GetProcedure() == procedure ? call : nullptr;
}

ZuiProgWnd *ZuiProcListingEditorWdg::GetIconicToolTipHost() const {
  return dynamic_cast<ZuiProgWnd *>(programWindow);
}

QString ZuiProcListingEditorWdg::LineToolTip(ZenProcLine *line, int column) {
  QString tip = ProgLineToolTip(line, false, nullptr, column);
  return tip.isEmpty() ? QString() : ToNoBreakHtml(tip);
}

void ZuiProcListingEditorWdg::leaveEvent(QEvent *event) {
  // Moving onto the picture itself keeps it; leaving the editor's area
  // takes it away.
  if (!rect().contains(mapFromGlobal(QCursor::pos())))
    if (ZuiProgWnd *host = GetIconicToolTipHost())
      host->ClearIconicToolTipSlot();
  QWidget::leaveEvent(event);
}

bool ZuiProcListingEditorWdg::IsControlKeyHeld() {
  return QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
}

QString ZuiProcListingEditorWdg::ToolTipAt(const QPoint &globalPos) {
  if (IsLocked())
    return QString();
  // At most one picture of an iconic value at a time.
  if (ZuiProgWnd *host = GetIconicToolTipHost())
    host->ClearIconicToolTipSlot();
  ZuiTextEdit *text = form->ProcLines;
  const QPoint local = text->viewport()->mapFromGlobal(globalPos);
  if (local.x() < 0 || local.y() < 0 || local.x() >= text->viewport()->width() ||
      local.y() >= text->viewport()->height())
    return QString();
  const QTextCursor at = text->cursorForPosition(local);
  if (at.atBlockEnd())
    return QString();
  ZuiEditorTextBlock *block = sourceCode->GetBlockAtPos(at.position());
  if (!block || block->GetLength() == 0 || !block->GetProcLine())
    return QString();
  ZenProcLine *line = block->GetProcLine();
  const int column = at.position() - block->GetPos();
  // Holding Control asks for values even on an invalid line.
  if (!line->IsValid() && !IsControlKeyHeld())
    return LineToolTip(line, column);
  ZenParseTreeOperator *parsed = line->GetParseResult(true);
  if (!parsed)
    return QString();
  ZenParseTree *node = parsed->FindSubTree(column, true, true, CharColumns);
  QString tip = NoText;
  if (auto *variable = dynamic_cast<ZenParseTreeVar *>(node))
    tip = VariableToolTip(globalPos, variable);
  else if (node)
    tip = ExpressionToolTip(node, line, globalPos);
  if (tip == NoText)
    return LineToolTip(line, column);
  return tip.isEmpty() ? tip : ToNoBreakHtml(tip);
}

QString ZuiProcListingEditorWdg::ExpressionToolTip(ZenParseTree *node, ZenProcLine *line,
                                                   const QPoint &globalPos) {
  Row row;
  QString text;
  bool evaluate = true;
  if (!Heading(node, row, text, evaluate))
    return NoText;
  const QString expr = Escaped(node->GetText(false));
  if (node->HasValue() && row != Row::Method) {
    const QString name = expr + QStringLiteral(" &brvbar; const");
    const ZenValueContainer value = node->GetStoredValue();
    if (row == Row::DictInit)
      Append(text, TupleToolTip(value.GetTuple(), name, QStringLiteral("dict"), -1, Quoted()));
    else
      Append(text, ValueText(value, name, QStringLiteral("any"), -1));
    if (row == Row::Operator)
      return text;
  }
  if (!evaluate)
    return text;
  if (row == Row::Method && text != NoText)
    text += QStringLiteral("\n");
  ZenProcCall *call = GetShownProcCall();
  ZenValueContainer value;
  int semType = -1;
  int result = 1;
  try {
    if (call) {
      // A copy of the part is bound to the procedure's variables: the
      // line's own parse result must not keep pointers to variables that
      // may go away. No variable is made for a name that has none.
      std::unique_ptr<ZenParseTree> copy(node->Clone());
      ZenVarType anything(ZenVarType::KindUndefined, ZenVarType::DimAny);
      if (copy->ResolveVariables(procedure, line, anything, false, false)) {
        copy->CheckType(false, anything, false);
        result = copy->EvaluateLocked(call->GetCallIndex(), value, &semType);
      }
    }
  } catch (ZbException &error) {
    ZenTuple message;
    message.Resize(1);
    message[0].TupleElementSetString(ZbExceptionToText(error).toUtf8().constData());
    Append(text, TupleToolTip(message, expr, QStringLiteral("any"), 0, Quoted()));
    return text;
  }
  if (result != 0) {
    switch (row) {
    case Row::Method:
      if (text != NoText)
        text.chop(1);
      return text;
    case Row::Operator:
      return text;
    default:
      Append(text, expr);
      return text;
    }
  }
  const bool iconic = value.GetTypeDescr().kind == ZenVarType::KindIconic;
  const bool asText = row == Row::Method || row == Row::Operator;
  if (value.GetTypeDescr().dimension != 0) {
    if (iconic && !asText)
      Append(text, Separator + tr("Iconic object vector\n%1: %2")
                                   .arg(tr("dimension"))
                                   .arg(value.GetTypeDescr().dimension));
    else
      Append(text, VectorToolTip(value, expr, SemName(semType, false), -1, Quoted()));
    return text;
  }
  if (iconic && !asText) {
    if (row == Row::Member) {
      ZuiProgWnd *host = GetIconicToolTipHost();
      if (host && host->ShowIconicValueToolTip(value, expr.toStdString(),
                                               globalPos + QPoint(-5, 14)))
        return QString();
    }
    Append(text, Separator + tr("Iconic object\n%1: %2")
                                 .arg(tr("semantics"), SemName(semType, true)));
    return text;
  }
  Append(text, TupleToolTip(value.GetTuple(), expr, SemName(semType, false), -1, Quoted()));
  return text;
}
