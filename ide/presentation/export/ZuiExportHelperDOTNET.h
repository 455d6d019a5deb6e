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
  [[noreturn]] void Unsupported(ZenProcLine *line, const std::string &what) const;
  [[noreturn]] void NotExportable(const ZenParseTree *tree) const;

  ExportVariables vars;
};

#endif
