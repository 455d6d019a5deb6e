//===- ZuiExportHelperDOTNET.h - Base of the writers for the .NET interface -*- C++ -*-===//
//
// What every language on the library's .NET interface writes alike: the
// names of variables (zo_, zv_, zvec_), operator calls as static methods of
// ZOperatorSet, constant tuples as TupleConcat chains, and lines that hold
// no code. The language classes write statements and the file frame.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERDOTNET_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERDOTNET_H

#include "presentation/export/ExportVariables.h"
#include "presentation/export/ZuiExportHelper.h"

#include <cstdint>

class ZenParseTree;
class ZenTuple;

class ZuiExportHelperDOTNET : public ZuiExportHelper {
public:
  void ExportErrorVarHandling() override;
  bool ExportNonCodeLine(ZenProcLine *line) override;

protected:
  /// The language's name in error messages.
  virtual const char *LanguageName() const = 0;
  /// A string constant as the language writes it.
  virtual std::string StringLiteral(const std::string &text) const = 0;
  /// `new ZTuple(...)` around a scalar, as the language spells it.
  virtual std::string NewTuple(const std::string &value) const = 0;

  std::string ControlRef(const std::string &name) const;
  std::string IconicRef(const std::string &name) const;
  /// A control expression whose value is a ZTuple.
  std::string Expr(const ZenParseTree *tree);
  /// A constant tuple; several elements become a TupleConcat chain.
  std::string Constant(const ZenParseTree *tree);
  std::string Element(const ZenTuple &value, long long index, const ZenParseTree *tree) const;
  /// "ZOperatorSet.Name" of an operator line, the procedure's name of a call.
  std::string CallName(ZenProcLine *line) const;
  /// The arguments of a call line in parameter order; `outMarker` goes
  /// before every output ("out " in C#).
  std::string CallArguments(ZenProcLine *line, const std::string &outMarker);
  void EmitLine(const std::string &text);
  /// A par_start line (ZuiExportHelperDOTNETThreads.cpp): the callback
  /// that the thread runs, the arguments handed to the thread, the start.
  void ExportParallelCall(ZenProcLine *line);
  void WriteThreadCallbackBody(ZenProcLine *line, const int64_t counts[4]);
  /// The language's texts of a parallel call.
  virtual std::string StatementEndText() const = 0;
  virtual std::string OutMarker() const = 0;
  virtual std::string BooleanText(bool value) const = 0;
  virtual void BeginThreadCallback() = 0;
  virtual void EndThreadCallback(int64_t inputs, int64_t outputs) = 0;
  virtual void EnsureTupleExists(const std::string &ref) = 0;
  virtual std::string ThreadInputDeclaration(bool iconic, const std::string &name, const std::string &getter) const = 0;
  virtual std::string ThreadOutputDeclaration(bool iconic, const std::string &name) const = 0;
  virtual void BeginThreadTry() = 0;
  virtual void BeginThreadCatch() = 0;
  virtual std::string DirectCallDeclaration() const = 0;
  virtual void RethrowIfDirectCall() = 0;
  virtual void EndThreadTry() = 0;
  /// Some code line of the current procedure has a par_start.
  bool ProcedureStartsThreads() const;
  /// Refuses par_start lines the .NET writers cannot express; fills the
  /// parameter counts of the call.
  void CheckParallelCall(ZenProcLine *line, int64_t counts[4]) const;
  /// The thread callback's copy of a parameter: cbzo_ or cbzv_ and the
  /// name of the called operator's or procedure's parameter.
  static std::string ThreadCopyName(ZenProcLine *line, int group, uint64_t index);
  [[noreturn]] void Unsupported(ZenProcLine *line, const std::string &what) const;
  [[noreturn]] void NotExportable(const ZenParseTree *tree) const;

  ExportVariables vars;
};

#endif
