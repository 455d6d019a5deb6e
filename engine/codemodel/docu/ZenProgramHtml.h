//===- ZenProgramHtml.h - Program code as HTML ------------------*- C++ -*-===//
//
// Renders program code as one HTML text: a whole program, a procedure with
// the procedures it uses, a library, all external procedures or a
// selection of lines. Print mode makes a complete document for printing;
// fragment mode a part of a help page, with anchors and links. Every text
// taken from the program is escaped before it is inserted.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROGRAMHTML_H
#define ZENGINE_CODEMODEL_ZENPROGRAMHTML_H

#include <list>
#include <string>
#include <vector>

class ZenProcLibrary;
class ZenProcLine;
class ZenProcedure;
class ZenProgram;

class ZenProgramHtmlWriter {
public:
  ZenProgramHtmlWriter(const std::string &codeFontFamily, int pointSize,
                       bool fragment);

  /// Each of these clears the text, writes and returns it; "" for null.
  std::string WriteProgram(ZenProgram *program, bool allLocal, bool usedLocal,
                           bool usedExternal, bool onlyInterface);
  std::string WriteProcedure(ZenProcedure *procedure, bool usedLocal,
                             bool usedExternal, bool onlyInterface);
  std::string WriteLibrary(ZenProcLibrary *library, bool usedExternal,
                           bool onlyInterface);
  std::string WriteExternalProcedures(bool onlyInterface);
  std::string WriteSelection(std::vector<ZenProcLine *> lines, bool usedLocal,
                             bool usedExternal, bool onlyInterface);

  // Pieces, each appending to the text.
  void WriteHead(const std::string &title);
  void WriteFoot();
  void WriteProcedureSection(ZenProcedure *procedure, bool onlyInterface);
  void WriteSignature(ZenProcedure *procedure);
  void WriteProcedureInfo(ZenProcedure *procedure);
  void WriteCode(ZenProcedure *procedure);
  void WriteCodeLine();
  void WriteLineIndent();
  void WriteIndent(int count);
  void WriteIndentedLine(const std::string &text, int count);
  void WriteLineBreak();
  void WriteNotice(const std::string &text);

  const std::string &GetHtml() const { return m_html; }

private:
  /// Appends the procedures `start` uses (mode 1 local, 2 external, 3 both)
  /// to `used`, each once.
  static void CollectUsed(ZenProcedure *start, int mode,
                          std::list<ZenProcedure *> &used);
  void WriteUsedProcedures(const std::list<ZenProcedure *> &used,
                           bool onlyInterface);
  const char *BlockOpen(const char *cssClass) const;

  ZenProcLine *m_currentLine = nullptr;
  int m_indentUnit = 2;
  int m_baseIndent = -1;
  std::string m_html;
  std::string m_codeFontFamily;
  int m_pointSize;
  bool m_fragment;
};

#endif
