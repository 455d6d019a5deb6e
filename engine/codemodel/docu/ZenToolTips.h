//===- ZenToolTips.h - Tool tips of operations and procedures ---*- C++ -*-===//
//
// HTML tool tips for the user interface: an operation's summary with its
// warning or its tagged name, and for a procedure the notes that say where
// it comes from and why it may not run.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_DOCU_ZENTOOLTIPS_H
#define ZENGINE_CODEMODEL_DOCU_ZENTOOLTIPS_H

#include <string>

class ZenOperatorDescr;
class ZenProcedure;

/// Brackets an operation's name inside a tool tip, so that the display can
/// find the name again.
extern const std::string ZEN_TAG_FOR_OP_PROPOSAL;

/// The summary of `description`, then its warning block or, without a
/// warning, its name between two tags; a procedure's notes follow. Empty
/// for null. `hasWarning`, when given, tells whether a warning is shown.
std::string ZenOperatorToolTip(const ZenOperatorDescr *description,
                               bool *hasWarning);

/// Where an external or library procedure comes from and, when it cannot
/// run as called, why; empty for main and local procedures.
std::string ZenProcedureToolTipNotes(const ZenProcedure *procedure);

#endif
