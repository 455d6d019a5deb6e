//===- ZuiProgLineToolTip.h - Program lines explain themselves --*- C++ -*-===//
//
// The HTML tool tip of a program line (operator or procedure, where a called
// procedure comes from, runtime overrides, every error of an invalid line)
// and the hints about operators that should not be used in the environment.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIPROGLINETOOLTIP_H
#define ZEPH_IDE_GUI_ZUIPROGLINETOOLTIP_H

#include <QString>

#include <string>

class ZenExecInst;
class ZenOperatorDescr;
class ZenProcLine;
class ZenProcedure;

/// The text that encloses a proposed operator's name in operator tool tips.
extern const char *const OperatorProposalTag;

/// The cached setting "ExpUserNoOperatorComment": no not-recommended notes.
bool GetNoOperatorComment();
void SetNoOperatorComment(bool value);

QString ProgLineToolTip(ZenProcLine *line, bool withHints, ZenExecInst *instance,
                        int cursorColumn);
bool GetForLoopCompatibilityHint(ZenProcLine *line, QString &text, bool asLink);
bool GetOperatorHint(const ZenOperatorDescr *descr, QString &text, bool asLink);
/// False for operators the environment replaces; `hint` names the
/// replacement when there is one.
bool IsOperatorRecommended(const std::string &name, QString &hint, bool asLink);
QString ExpandOperatorProposalTag(const QString &text, bool &warned, bool asLink);
QString OperatorToolTip(const ZenOperatorDescr *descr, bool *warned);
QString ProcedureAttentionNotes(ZenProcedure *procedure);
QString ImportLineToolTipNotes(ZenProcLine *line);
QString MakeHtmlLink(const QString &text, const QString &target);
QString WarningBanner();
QString InformationBanner();

#endif
