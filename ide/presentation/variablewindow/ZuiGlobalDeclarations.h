//===- ZuiGlobalDeclarations.h - Where a global variable is declared -*- C++ -*-===//
//
// The "Declared in" entries of the variable window's menus: one per
// `global` line that declares the global variable a variable stands for,
// "procedure: line" with " (def)" for a defining declaration. The entry's
// action carries the procedure in its property "proc"; choosing it shows
// that line (ZuiVarWdg::ShowGlobalSlot).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_VARIABLEWINDOW_ZUIGLOBALDECLARATIONS_H
#define ZEPH_IDE_VARIABLEWINDOW_ZUIGLOBALDECLARATIONS_H

#include <QString>

#include <vector>

class QAction;
class ZenProcedure;
class ZenVariable;

namespace ZuiGlobalDeclarations {

struct Entry {
  QString text;
  const char *icon;
  ZenProcedure *procedure;
};

/// Empty for a variable that is not linked to a resolved global variable;
/// ordered by procedure name and line.
std::vector<Entry> EntriesOf(const ZenVariable *variable);
/// Whether the variable gets the submenu at all.
bool HasDeclarations(const ZenVariable *variable);
/// The property "proc" of an entry's action.
void SetProcedure(QAction *action, ZenProcedure *procedure);
/// The procedure and the 0-based line index an entry's action names;
/// false for an action without them.
bool Target(const QAction *action, ZenProcedure *&procedure, int &lineIndex);

} // namespace ZuiGlobalDeclarations

#endif
