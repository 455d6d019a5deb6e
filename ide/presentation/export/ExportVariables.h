//===- ExportVariables.h - The variables of a procedure as exported -*- C++ -*-===//
//
// The compiled-language writers need to know, per procedure, which names
// are parameters (and of which group), which are globals, which are plain
// locals to declare, and which input parameters the procedure overwrites
// (those get a local copy, so the caller's value is never changed).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_EXPORTVARIABLES_H
#define ZEPH_EXPORT_EXPORTVARIABLES_H

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class ZenParseTree;
class ZenProcedure;
class ZenProcLine;

struct ExportVariable {
  enum Role { Local, InputParam, OutputParam, Global };
  std::string name;
  bool iconic = false;
  int dimension = 0;
  Role role = Local;
};

class ExportVariables {
public:
  /// Reads the interface, the variables and the lines of `procedure`.
  void Scan(ZenProcedure *procedure);

  /// Null for a name the procedure does not know.
  const ExportVariable *Find(const std::string &name) const;
  /// Plain locals in the procedure's variable order.
  const std::vector<ExportVariable> &Locals() const { return locals; }
  bool IsWrittenInput(const std::string &name) const { return writtenInputs.count(name) > 0; }
  const std::set<std::string> &WrittenInputs() const { return writtenInputs; }
  /// Locals and the globals without vector dimension that some line
  /// writes (as an output or a thread handle), in the procedure's variable
  /// order: what a writer that changes globals through a local working
  /// copy declares.
  std::vector<ExportVariable> LocalsAndWrittenGlobals() const;

  /// True for a line that produces code (active, valid, not a comment).
  static bool IsCodeLine(ZenProcLine *line);
  /// Some code line of `procedure` (no export_def line, none whose
  /// operator `skipOperator` names) refers to the variable, its thread
  /// handle included.
  static bool IsUsedByCode(ZenProcedure *procedure, const std::string &name,
                           const std::function<bool(const std::string &)> &skipOperator);
  /// The template project owns the window: the lines that open one do not
  /// count for the release of a handle, and in template exports the window
  /// operators are comments.
  static bool OpensWindow(const std::string &op) { return op == "open_window" || op == "dev_open_window"; }
  static bool IsWindowOperator(const std::string &op);
  /// The variable name of an expression that is a plain variable; empty
  /// for any other expression.
  static std::string VariableName(const ZenParseTree *tree);

private:
  std::map<std::string, ExportVariable> byName;
  std::vector<ExportVariable> locals;
  std::set<std::string> writtenInputs;
  /// Locals and globals in the procedure's variable order.
  std::vector<ExportVariable> ordered;
  std::set<std::string> writtenGlobals;
};

#endif
