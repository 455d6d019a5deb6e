//===- ZuiVarValueTexts.h - Texts of control values -------------*- C++ -*-===//
//
// Every text the variable window derives from a control variable: the value
// cell (bounded, so a huge tuple costs no more than a small one), the tool
// tip (counts, the single value, statistics of numeric tuples, semantics,
// scope), and the text the Copy command puts on the clipboard. Values are
// read through a shared copy of the instance's container, so no lock of the
// instance is held while formatting. GUI thread.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_VARIABLEWINDOW_ZUIVARVALUETEXTS_H
#define ZEPH_IDE_VARIABLEWINDOW_ZUIVARVALUETEXTS_H

#include <QString>

#include <string>

class ZenTuple;
class ZenVariable;
class ZenVariableInst;

namespace ZuiVarValueTexts {

/// Limits of the value cell.
constexpr int kMaxCellBytes = 5000;
constexpr int kMaxTupleElements = 100;
constexpr int kMaxVectorElements = 20;
constexpr int kMaxInnerTupleElements = 20;
/// Limit of a single value in the tool tip.
constexpr int kMaxToolTipValueBytes = 1000;

/// Format flags of all texts: reals as reals, plus escapes when string
/// values are shown quoted.
unsigned BaseFlags();
/// A type, control, control tuple or handle, taken from the defining
/// variable.
bool IsControlVariable(const ZenVariable *variable);
/// "-" without instance, "?" when undefined ("{-}", "{?}" for a vector),
/// else the bounded value text.
QString CellText(const ZenVariable *variable, ZenVariableInst *inst);
QString ToolTipText(const ZenVariable *variable, ZenVariableInst *inst);
/// Counts line, semantics line and, with two numbers or more, the
/// statistics line of a tuple of more than one element.
std::string TupleStatisticsText(ZenVariableInst *inst, const ZenTuple &tuple);
/// The type description of the defining variable.
std::string VariableTypeText(const ZenVariable *variable);
/// The whole value as the Copy command writes it; empty when undefined.
QString CopyText(ZenVariableInst *inst);
/// A UTF-8 text cut to `maxBytes` with "..." appended when it was longer;
/// a multi-byte sequence is not split.
std::string CutUtf8(const std::string &text, size_t maxBytes);

} // namespace ZuiVarValueTexts

#endif
