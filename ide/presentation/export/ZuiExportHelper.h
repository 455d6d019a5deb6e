//===- ZuiExportHelper.h - Base of the language writers ---------*- C++ -*-===//
//
// The driver (ZuiExporter) decides the order of everything in an exported
// file; a writer decides every character. This base holds the output
// primitives with their column counter (line breaks compare it with 45 in
// declaration lists and 80 in signatures and calls), the generated-file
// header, comments, export_def texts and procedure names; the language
// writers replace the operations they write differently.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPER_H
#define ZEPH_EXPORT_ZUIEXPORTHELPER_H

#include "presentation/export/ExportCollection.h"

#include <cstdio>
#include <list>
#include <set>
#include <string>
#include <vector>

class ZenParamDescr;
class ZenProcedure;
class ZenProcLine;
class ZenProgram;

class ZuiExportHelper {
public:
  ZuiExportHelper();
  virtual ~ZuiExportHelper();
  ZuiExportHelper(const ZuiExportHelper &) = delete;
  ZuiExportHelper &operator=(const ZuiExportHelper &) = delete;

  // Set once by the driver ------------------------------------------------
  void SetStream(FILE *stream) { out = stream; }
  void SetCollection(ExportCollection *value) { collection = value; }
  void SetExportDefLists(const std::list<std::string> *begin,
                         const std::list<std::string> *end) {
    fileBeginTexts = begin;
    fileEndTexts = end;
  }
  void SetEncoding(int value) { encoding = value; }
  void SetNamespace(const std::vector<std::string> &parts) { nameSpace = parts; }
  void SetUseTemplate(bool value) { useTemplate = value; }
  void SetTestMode(int value) { testMode = value; }
  void SetSingleProcedureExport(int value) { singleProcedure = value; }
  void SetExportNames(const ExportNameTable *table) { exportNames = table; }

  void SetCurrentProcedure(ZenProcedure *procedure) { currentProc = procedure; }
  ZenProcedure *GetCurrentProcedure() const { return currentProc; }
  void SetCurrentLine(ZenProcLine *line) { currentLine = line; }
  ZenProcLine *GetCurrentLine() const { return currentLine; }
  bool WritesPrototypes() const { return writesPrototypes; }
  bool UsesFixedParamGroups() const { return fixedParamGroups; }
  int GetColumn() const { return column; }
  void ResetColumn() { column = 0; }

  // Output primitives -------------------------------------------------------
  virtual void WriteIndent();
  virtual void WriteSpaces(int count);
  /// Indentation of the current line: its block depth plus the level.
  virtual void WriteLineIndent();
  virtual void WriteNewline();
  virtual void WriteOpenParen();
  virtual void WriteCloseParen();
  virtual void WriteArgSeparator();
  virtual void WriteParamGroupSeparator();
  virtual void WriteDeclarationEnd();
  virtual void WriteStatementEnd();
  virtual void BeginFunctionBody();
  virtual void EndFunctionBody();
  virtual std::string GetCommentBegin() const;
  virtual std::string GetCommentEnd() const;
  /// One comment line; the caller converted the text.
  virtual void WriteComment(const std::string &text);
  /// A signature that passed column 80 continues two levels deeper.
  virtual void WrapSignatureLine();
  static std::string ConvertToMethodName(const std::string &name);

  // File frame --------------------------------------------------------------
  virtual void WriteFileHeader();
  virtual void WriteIncludes(bool program);
  virtual void WriteFilePrologue(ZenProgram *program,
                                 const ExportProcedureSet &procedures,
                                 const std::string &outputFileName);
  /// The module (C++: namespace) around the exported code.
  virtual void WriteModuleBegin(const std::string &name);
  virtual void WriteModuleEnd();
  virtual void DeclareGlobalVariables();
  virtual void WriteGlobalVariableAccessors(bool declarationsOnly);
  /// Drops the used-only globals that the file also defines.
  void RemoveExcludedNames();
  virtual void WriteMainGuardBegin();
  virtual void WriteAppMain();
  virtual void WriteMainGuardEnd();
  virtual void WriteFileEnd();
  virtual void WriteExportDefsAtFileBegin();
  virtual void WriteExportDefsAtFileEnd();
  virtual void WriteExportDefsBeforeProcedures();
  virtual void WriteExportDefsAfterProcedures();
  virtual std::string GetProcedureName(ZenProcedure *procedure) const;
  /// One wrapper per procedure or operator that a par_start line calls:
  /// its declaration, then (after the procedures) its definition.
  virtual void DeclareParallelWrappers();
  virtual void DefineParallelWrappers();
  /// The interface that makes an exported procedure a user plug-in
  /// operator, and the table of all of them; only the C writer has them.
  virtual void WriteUserOperatorInterface(ZenProcedure *procedure);
  virtual void WriteUserOperatorDescription(const std::vector<ZenProcedure *> &procedures);

  // Procedures --------------------------------------------------------------
  virtual void WriteProcedureHead(const std::string &name, bool isPublic,
                                  bool declaration);
  virtual void WriteMainProcedureHead();
  virtual void WriteInputIconicParam(const std::string &name);
  virtual void WriteInputIconicVectorParam(int dim, const std::string &name);
  virtual void WriteOutputIconicParam(const std::string &name);
  virtual void WriteOutputIconicVectorParam(int dim, const std::string &name);
  virtual void WriteInputControlParam(const std::string &name);
  virtual void WriteInputControlVectorParam(int dim, const std::string &name);
  virtual void WriteOutputControlParam(const std::string &name);
  virtual void WriteOutputControlVectorParam(int dim, const std::string &name);
  /// Prepares the writer for the current procedure (per-procedure scans).
  virtual void ExportErrorVarHandling();
  virtual void DeclareLocalVariables();
  virtual void WriteProcedureEnd(bool earlyReturn);

  // Program lines -----------------------------------------------------------
  virtual void BeginProgLine(ZenProcLine *line);
  /// Lines that hold no code (comments, invalid or inactive lines, ...);
  /// true when the line was written.
  virtual bool ExportNonCodeLine(ZenProcLine *line);
  /// Lines the writer writes itself; true when the line was written.
  virtual bool ExportProgLine(ZenProcLine *line);
  virtual void EndProgLine();
  /// An export_def line: its text, as code where the line stands when it
  /// is active (as a comment when not); true for every export_def line.
  bool WriteExportDefInPlace(ZenProcLine *line);
  /// Generic operator call pieces for writers that keep the driver's frame.
  virtual void WriteOperatorName(ZenProcLine *line);
  virtual void WriteCallArgument(ZenProcLine *line, int group, uint64_t index);

  /// True when a constant expression is a single negative number.
  static bool IsNegativeConstant(const class ZenParseTree *tree);

protected:
  /// printf into the stream; adds what was written to the column.
  void Write(const char *format, ...) __attribute__((format(printf, 2, 3)));
  /// Text from the program, converted to the output encoding.
  void WriteText(const std::string &text);
  /// A line's text without the listing's indentation (a line whose text
  /// was rebuilt inside a block carries it); writers indent themselves.
  static std::string LineText(ZenProcLine *line);
  /// The output encoding of a program text (UTF-8 or the local code set).
  std::string ConvertText(const std::string &text) const;
  /// "Generated by" header lines, each begun with `prefix`.
  std::string BuildFileHeaderText(const std::string &prefix,
                                  const std::string &target) const;
  /// The block depth of the current line inside its procedure.
  int CurrentLineDepth() const;
  /// Blanks before the current line's statements (WriteLineIndent).
  virtual int LineIndentWidth() const;
  /// The arguments of a call statement joined by ", "; once the line has
  /// passed column 80 it breaks after a separator and goes on two levels
  /// deeper than the line. `column` is where the first argument starts.
  std::string JoinCallArguments(const std::vector<std::string> &args, size_t column) const;
  /// Lines without code of the languages that copy every other line as a
  /// comment; true when the line was written.
  bool WriteNonCodeLine(ZenProcLine *line);
  /// The loop of the two wrapper operations over the par_start lines.
  void WriteParallelWrappers(bool definition);
  /// The wrapper of the call on `line`; nothing in writers without threads.
  virtual void WriteThreadStub(ZenProcLine *line, bool definition);
  /// The name of what a par_start line calls, as exported.
  std::string CalledName(ZenProcLine *line) const;
  /// Writes every pair of flag and text of `texts`.
  void WriteExportDefPairs(const std::list<std::string> *texts);
  /// Indented declaration statements of `typeWord`, two blanks and the
  /// names separated by ", "; past column 45 a new statement begins. The
  /// error variables of a procedure are declared so.
  void WriteDeclarationStatements(const std::string &typeWord, const std::vector<std::string> &names);

  FILE *out = nullptr;
  int column = 0;
  ZenProcedure *currentProc = nullptr;
  ZenProcLine *currentLine = nullptr;
  bool writesPrototypes = false;
  bool fixedParamGroups = false;
  int indentWidth = 2;
  int indentLevel = 0;
  ExportCollection *collection = nullptr;
  const std::list<std::string> *fileBeginTexts = nullptr;
  const std::list<std::string> *fileEndTexts = nullptr;
  int encoding = 1;
  std::vector<std::string> nameSpace;
  bool useTemplate = true;
  int testMode = 0;
  int singleProcedure = 0;
  const ExportNameTable *exportNames = nullptr;
  /// export_def texts before and after the current procedure (flag, text).
  std::list<std::string> beforeProcTexts;
  std::list<std::string> afterProcTexts;
  /// Block depth of each line of the current procedure, by line index.
  std::vector<int> lineDepths;
};

/// Block depths of a procedure's lines as the listing shows them.
std::vector<int> ComputeLineDepths(ZenProcedure *procedure);
/// 1 block begin, 2 block middle, 3 block end, 0 other (by operator name).
int BlockRole(const std::string &operatorName);

#endif
