//===- ZuiExternProcSaveQuestions.h - Asking before modified procedures go -*- C++ -*-===//
//
// The external procedure manager asks through these callbacks whether a
// modified external procedure or library that is about to be closed or
// reloaded is to be saved. The answer "saved" (1) is given only after the
// save succeeded; otherwise the object is kept (3) and the user is told why.
// Batch runs install nothing, so they never ask.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_MAIN_ZUIEXTERNPROCSAVEQUESTIONS_H
#define ZUI_MAIN_ZUIEXTERNPROCSAVEQUESTIONS_H

#include <QString>

#include <functional>

class ZenProcLibrary;
class ZenProcedure;

/// The user's choice in the save question.
struct ZuiSaveChoice {
  enum Button { Save, Discard, Keep } button = Discard;
  bool applyToAll = false;
};

/// Shows the question; replaceable so that no test waits for a person.
using ZuiSaveQuestion = std::function<ZuiSaveChoice(const QString &text)>;
/// Saves one object without asking; false with the reason when it failed.
using ZuiExternProcSaver = std::function<bool(ZenProcedure *, ZenProcLibrary *, QString *why)>;

/// With `gui`: the manager asks and saves through the functions below.
void InstallExternProcCallbacks(bool gui);
/// The normal end: the manager asks nobody any more.
void RemoveExternProcCallbacks();
void SetSaveQuestion(ZuiSaveQuestion question);
void SetExternProcSaver(ZuiExternProcSaver saver);

/// 1 saved, 2 discard, 3 keep opened.
int AskSaveModifiedExternProc(ZenProcedure *procedure, ZenProcLibrary *library);
/// True when everything given was written.
bool SaveModifiedExternProc(ZenProcedure *procedure, ZenProcLibrary *library);

#endif
