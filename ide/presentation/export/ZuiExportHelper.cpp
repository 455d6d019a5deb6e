#include "presentation/export/ZuiExportHelper.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/operations/ZenProcLineExportDefOp.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "utilities/ZenProgramVersion.h"
#include "utilities/ZenTuple.h"

#include <zarvik/zoperators.h>
#include <zarvik/ztuple.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <iconv.h>
#include <langinfo.h>

ZuiExportHelper::ZuiExportHelper() = default;
ZuiExportHelper::~ZuiExportHelper() = default;

void ZuiExportHelper::Write(const char *format, ...) {
  if (!out)
    return;
  va_list args;
  va_start(args, format);
  int written = vfprintf(out, format, args);
  va_end(args);
  if (written > 0)
    column += written;
}

std::string ZuiExportHelper::ConvertText(const std::string &text) const {
  if (encoding == 1 || text.empty())
    return text;
  iconv_t cd = iconv_open(nl_langinfo(CODESET), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1))
    return text;
  std::string result;
  char *in = const_cast<char *>(text.data());
  size_t inLeft = text.size();
  std::vector<char> buffer(text.size() * 4 + 16);
  while (inLeft > 0) {
    char *outPtr = buffer.data();
    size_t outLeft = buffer.size();
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    result.append(buffer.data(), buffer.size() - outLeft);
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // A character the local code set lacks: keep a marker, go on.
      result.push_back('?');
      ++in;
      --inLeft;
      while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
        ++in;
        --inLeft;
      }
    }
  }
  iconv_close(cd);
  return result;
}

void ZuiExportHelper::WriteText(const std::string &text) {
  Write("%s", ConvertText(text).c_str());
}

void ZuiExportHelper::WriteIndent() { WriteSpaces(indentLevel * indentWidth); }

void ZuiExportHelper::WriteSpaces(int count) {
  if (count > 0)
    Write("%*s", count, "");
}

int BlockRole(const std::string &name) {
  static const char *const begins[] = {"if", "for", "while", "repeat", "switch", "try"};
  static const char *const mids[] = {"elseif", "else", "case", "default", "catch"};
  static const char *const ends[] = {"endif", "endfor", "endwhile", "until", "endswitch", "endtry"};
  for (const char *n : begins)
    if (name == n)
      return 1;
  for (const char *n : mids)
    if (name == n)
      return 2;
  for (const char *n : ends)
    if (name == n)
      return 3;
  return 0;
}

std::vector<int> ComputeLineDepths(ZenProcedure *procedure) {
  std::vector<int> depths;
  int depth = 0;
  for (uint64_t i = 0; i < procedure->GetLineCount(); ++i) {
    ZenProcLine *line = procedure->GetLine(i);
    int role = line->IsComment() ? 0 : BlockRole(line->GetOperatorName());
    if (role == 3 && depth > 0)
      --depth;
    depths.push_back(role == 2 && depth > 0 ? depth - 1 : depth);
    if (role == 1)
      ++depth;
  }
  return depths;
}

std::string ZuiExportHelper::LineText(ZenProcLine *line) {
  const std::string &text = line->GetText();
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

int ZuiExportHelper::CurrentLineDepth() const {
  if (!currentLine || !currentProc)
    return 0;
  auto &depths = const_cast<std::vector<int> &>(lineDepths);
  if (depths.size() != currentProc->GetLineCount())
    depths = ComputeLineDepths(currentProc);
  int32_t index = currentLine->GetLineIndex(true);
  return index >= 0 && static_cast<size_t>(index) < depths.size() ? depths[index] : 0;
}

void ZuiExportHelper::WriteLineIndent() {
  if (!currentLine) {
    WriteIndent();
    return;
  }
  WriteSpaces(LineIndentWidth());
}

int ZuiExportHelper::LineIndentWidth() const {
  return currentLine ? (CurrentLineDepth() + indentLevel) * indentWidth : indentLevel * indentWidth;
}

std::string ZuiExportHelper::JoinCallArguments(const std::vector<std::string> &args, size_t column) const {
  const std::string continuation = "\n" + std::string(static_cast<size_t>(LineIndentWidth() + 2 * indentWidth), ' ');
  std::string text;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) {
      text += ",";
      column += 1;
      if (column > 80) {
        text += continuation;
        column = continuation.size() - 1;
      } else {
        text += " ";
        column += 1;
      }
    }
    text += args[i];
    column += args[i].size();
  }
  return text;
}

void ZuiExportHelper::WriteNewline() { Write("\n"); }
void ZuiExportHelper::WriteOpenParen() { Write("("); }
void ZuiExportHelper::WriteCloseParen() { Write(")"); }
void ZuiExportHelper::WriteArgSeparator() { Write(", "); }
void ZuiExportHelper::WriteParamGroupSeparator() {}
void ZuiExportHelper::WriteDeclarationEnd() { Write(";"); }
void ZuiExportHelper::WriteStatementEnd() { Write(";"); }

void ZuiExportHelper::BeginFunctionBody() {
  Write("\n");
  WriteIndent();
  Write("{\n");
  ++indentLevel;
}

void ZuiExportHelper::EndFunctionBody() {
  if (indentLevel > 0)
    --indentLevel;
  WriteIndent();
  Write("}\n");
}

std::string ZuiExportHelper::GetCommentBegin() const { return std::string(); }
std::string ZuiExportHelper::GetCommentEnd() const { return std::string(); }

void ZuiExportHelper::WriteComment(const std::string &text) {
  WriteLineIndent();
  Write("%s%s%s", GetCommentBegin().c_str(), text.c_str(), GetCommentEnd().c_str());
  WriteNewline();
}

void ZuiExportHelper::WrapSignatureLine() {
  WriteNewline();
  WriteIndent();
  WriteSpaces(2 * indentWidth);
  column = (indentLevel + 2) * indentWidth;
}

std::string ZuiExportHelper::ConvertToMethodName(const std::string &name) {
  std::string result;
  bool upper = true;
  for (char c : name) {
    if (c == '_') {
      upper = true;
      continue;
    }
    result.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
    upper = false;
  }
  return result;
}

std::string ZuiExportHelper::BuildFileHeaderText(const std::string &p,
                                                 const std::string &target) const {
  std::string text = p + "File generated by Zephrel for " + target + " Version " +
                     ZenGetProgramVersion();
  if (!ZenGetProgramVersionSuffix().empty())
    text += " " + ZenGetProgramVersionSuffix();
  text += "\n" + p + "Non-ASCII strings in this file are encoded in ";
  if (encoding == 1) {
    text += "UTF-8";
  } else {
    text += "local-8-bit encoding";
    text += std::string(" (") + nl_langinfo(CODESET) + ")";
    if (target == "ZARVIK/C" || target == "ZARVIK/C++")
      text += ".\n" + p + "Ensure that the interface encoding is set to locale encoding by calling\n" +
              p +
              (target == "ZARVIK/C" ? "SetZcInterfaceStringEncodingIsUtf8(FALSE)"
                                    : "SetZcppInterfaceStringEncodingIsUtf8(false)") +
              " at the beginning of the program";
  }
  text += ".\n" + p + "\n" + p + "Please note that non-ASCII characters in string constants are exported\n" +
          p + "as octal codes in order to guarantee that the strings are correctly\n" + p +
          "created on all systems, independent on any compiler settings.\n" + p + "\n" + p +
          "Source files with different encoding should not be mixed in one project.";
  return text;
}

void ZuiExportHelper::WriteFileHeader() {}
void ZuiExportHelper::WriteIncludes(bool) {}
void ZuiExportHelper::WriteFilePrologue(ZenProgram *, const ExportProcedureSet &,
                                        const std::string &) {}
void ZuiExportHelper::WriteModuleBegin(const std::string &) {}
void ZuiExportHelper::WriteModuleEnd() {}
void ZuiExportHelper::DeclareGlobalVariables() {}
void ZuiExportHelper::WriteGlobalVariableAccessors(bool) {}

void ZuiExportHelper::RemoveExcludedNames() {
  if (!collection)
    return;
  auto prune = [](std::list<std::string> &used, const std::list<std::string> &defined) {
    used.remove_if([&](const std::string &name) {
      return std::find(defined.begin(), defined.end(), name) != defined.end();
    });
  };
  prune(collection->usedIconicGlobals, collection->iconicGlobals);
  prune(collection->usedControlGlobals, collection->controlGlobals);
}

void ZuiExportHelper::WriteUserOperatorInterface(ZenProcedure *) {}
void ZuiExportHelper::WriteUserOperatorDescription(const std::vector<ZenProcedure *> &) {}

void ZuiExportHelper::WriteMainGuardBegin() {}
void ZuiExportHelper::WriteAppMain() {}
void ZuiExportHelper::WriteMainGuardEnd() {}
void ZuiExportHelper::WriteFileEnd() {}

void ZuiExportHelper::WriteExportDefPairs(const std::list<std::string> *texts) {
  if (!texts)
    return;
  for (auto it = texts->begin(); it != texts->end(); ++it) {
    const std::string &flag = *it;
    if (++it == texts->end())
      break;
    if (flag != "1")
      Write("%s", GetCommentBegin().c_str());
    if (out)
      fputs(ConvertText(*it).c_str(), out);
    if (flag != "1")
      Write("%s", GetCommentEnd().c_str());
    WriteNewline();
  }
}

void ZuiExportHelper::WriteExportDefsAtFileBegin() { WriteExportDefPairs(fileBeginTexts); }

void ZuiExportHelper::WriteExportDefsAtFileEnd() {
  if (!fileEndTexts)
    return;
  WriteExportDefPairs(fileEndTexts);
  WriteNewline();
}

void ZuiExportHelper::WriteExportDefsBeforeProcedures() { WriteExportDefPairs(&beforeProcTexts); }
void ZuiExportHelper::WriteExportDefsAfterProcedures() { WriteExportDefPairs(&afterProcTexts); }

std::string ZuiExportHelper::GetProcedureName(ZenProcedure *procedure) const {
  if (exportNames && !exportNames->empty()) {
    auto it = exportNames->find(procedure);
    if (it != exportNames->end())
      return it->second;
  }
  return procedure->GetName();
}

void ZuiExportHelper::DeclareParallelWrappers() { WriteParallelWrappers(false); }
void ZuiExportHelper::DefineParallelWrappers() { WriteParallelWrappers(true); }

std::string ZuiExportHelper::CalledName(ZenProcLine *line) const {
  ZenProcedure *callee = line->IsProcedureCall() ? line->GetCalledProcedure() : nullptr;
  return callee ? GetProcedureName(callee) : line->GetOperatorName();
}

void ZuiExportHelper::WriteParallelWrappers(bool definition) {
  if (!collection || collection->parStartLines.empty())
    return;
  std::set<std::string> done;
  for (ZenProcLine *line : collection->parStartLines) {
    const std::string name = CalledName(line);
    if (!done.insert(name).second)
      continue;
    WriteComment(" Parallel execution wrapper for " + name + "(...) ");
    WriteThreadStub(line, definition);
  }
  WriteNewline();
}

void ZuiExportHelper::WriteThreadStub(ZenProcLine *, bool) {}

void ZuiExportHelper::WriteProcedureHead(const std::string &, bool, bool) {}
void ZuiExportHelper::WriteMainProcedureHead() {}
void ZuiExportHelper::WriteInputIconicParam(const std::string &) {}
void ZuiExportHelper::WriteInputIconicVectorParam(int, const std::string &) {}
void ZuiExportHelper::WriteOutputIconicParam(const std::string &) {}
void ZuiExportHelper::WriteOutputIconicVectorParam(int, const std::string &) {}
void ZuiExportHelper::WriteInputControlParam(const std::string &) {}
void ZuiExportHelper::WriteInputControlVectorParam(int, const std::string &) {}
void ZuiExportHelper::WriteOutputControlParam(const std::string &) {}
void ZuiExportHelper::WriteOutputControlVectorParam(int, const std::string &) {}

void ZuiExportHelper::ExportErrorVarHandling() {
  beforeProcTexts.clear();
  afterProcTexts.clear();
  lineDepths.clear();
  if (!currentProc)
    return;
  for (uint64_t i = 0; i < currentProc->GetLineCount(); ++i) {
    auto *def = dynamic_cast<ZenProcLineExportDefOp *>(currentProc->GetLine(i));
    if (!def)
      continue;
    std::list<std::string> *target = def->GetPosition() == ZenProcLineExportDefOp::BeforeProcedure ? &beforeProcTexts
                                     : def->GetPosition() == ZenProcLineExportDefOp::AfterProcedure ? &afterProcTexts
                                                                                                     : nullptr;
    if (target) {
      target->push_back(def->IsActive() ? "1" : "0");
      target->push_back(def->GetExportText());
    }
  }
}

bool ZuiExportHelper::WriteExportDefInPlace(ZenProcLine *line) {
  auto *def = dynamic_cast<ZenProcLineExportDefOp *>(line);
  if (!def)
    return false;
  // Texts for other places are written with the file or the procedure.
  if (def->GetPosition() != ZenProcLineExportDefOp::InPlace)
    return true;
  WriteLineIndent();
  if (!def->IsActive())
    Write("%s", GetCommentBegin().c_str());
  WriteText(def->GetExportText());
  if (!def->IsActive())
    Write("%s", GetCommentEnd().c_str());
  WriteNewline();
  return true;
}

void ZuiExportHelper::DeclareLocalVariables() {}
void ZuiExportHelper::WriteProcedureEnd(bool) {}

void ZuiExportHelper::BeginProgLine(ZenProcLine *) {}
bool ZuiExportHelper::ExportNonCodeLine(ZenProcLine *) { return false; }
bool ZuiExportHelper::ExportProgLine(ZenProcLine *) { return false; }
void ZuiExportHelper::EndProgLine() {}

void ZuiExportHelper::WriteOperatorName(ZenProcLine *line) {
  WriteLineIndent();
  Write("%s", line->GetOperatorName().c_str());
}

void ZuiExportHelper::WriteCallArgument(ZenProcLine *line, int group, uint64_t index) {
  WriteText(line->GetParamText(group, index));
}

bool ZuiExportHelper::IsNegativeConstant(const ZenParseTree *tree) {
  auto *constant = dynamic_cast<const ZenParseTreeConst *>(tree);
  if (!constant)
    return false;
  const ZenTuple &value = constant->GetTuple();
  if (value.Length() < 1)
    return false;
  int type = value[0].GetType();
  if (type == Z_TYPE_INT)
    return value[0].GetL() < 0;
  if (type == Z_TYPE_REAL)
    return value[0].GetD() < 0;
  return false;
}

// Comments, export_def texts, and lines without library counterpart (IDE
// operators, inactive or invalid lines) stay readable as comments.
bool ZuiExportHelper::WriteNonCodeLine(ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  if (WriteExportDefInPlace(line))
    return true;
  if (line->IsComment() || line->GetLineKind() == 7) {
    WriteComment(ConvertText(line->GetParamCount(2) > 0 ? line->GetParamText(2, 0) : std::string()));
    return true;
  }
  if (!line->IsActive() || !line->IsValid() || op == "global" || op.compare(0, 4, "dev_") == 0 ||
      op == "stop") {
    WriteComment(" " + ConvertText(LineText(line)));
    return true;
  }
  return false;
}

void ZuiExportHelper::WriteDeclarationStatements(const std::string &typeWord, const std::vector<std::string> &names) {
  if (names.empty())
    return;
  ResetColumn();
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0 && column > 45) {
      WriteDeclarationEnd();
      WriteNewline();
      ResetColumn();
    }
    if (i == 0 || column == 0) {
      WriteLineIndent();
      Write("%s  ", typeWord.c_str());
    } else {
      Write(", ");
    }
    Write("%s", names[i].c_str());
  }
  WriteDeclarationEnd();
  WriteNewline();
}
