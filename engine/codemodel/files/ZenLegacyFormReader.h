//===- ZenLegacyFormReader.h - Reading line-oriented program files -*- C++ -*-=//
//
// Reads the older line-oriented form of program files (formats 1 to 5) and
// procedure files (".zpo", formats 6 to 8) into programs and procedures.
// One reader reads one open file once; the caller opens and closes it.
// Every failure is an exception naming the file and the line reached.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENLEGACYFORMREADER_H
#define ZENGINE_CODEMODEL_ZENLEGACYFORMREADER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

class ZenProcedure;
class ZenProcLine;
class ZenProgram;

class ZenLegacyFormReader {
public:
  /// `file` is open for reading and not owned; `fileName` names it in
  /// messages.
  ZenLegacyFormReader(FILE *file, const std::string &fileName);
  ZenLegacyFormReader(const ZenLegacyFormReader &) = delete;
  ZenLegacyFormReader &operator=(const ZenLegacyFormReader &) = delete;

  /// Lines keep no stored text; invalid comments are not parsed again.
  void SetRenderLineText(bool on) { m_renderLineText = on; }

  /// Reads a program file in the program reader's `mode` (0, 1 load; 2
  /// insert lines; 3 insert procedures; 4, 5 both). The main body goes to
  /// `insertProc`, or to the program's main procedure, which is then
  /// stored there; `insertIndex` of 0 or more is the insert position first.
  int ReadProgram(ZenProgram *program, int mode, ZenProcedure *&insertProc,
                  int64_t insertIndex);
  /// Reads a procedure file into `procedure`, which keeps its name.
  void ReadProcedureFile(ZenProcedure *procedure);

  /// Names of procedures of the file that got another name in the program.
  const std::map<std::string, std::string> &GetRenamedProcs() const {
    return m_renamedProcs;
  }
  int GetVersion() const { return m_version; }
  int64_t GetLineNumber() const { return m_lineNumber; }
  bool IsLocalCodeSet() const { return m_localCodeSet; }

  // Steps, in the order the file holds them -------------------------------
  /// The next line into the line buffer: the bytes consumed, dropped
  /// carriage returns included. The end of the file throws.
  size_t ReadLine();
  void ReadInterface(ZenProcedure *procedure, bool setName);
  void ReadParamDescrs(ZenProcedure *procedure, int64_t count, int group);
  void SkipInterface();
  /// `lineCount` counts only for formats below 4, which have no count line.
  void ReadBody(ZenProcedure *procedure, int64_t lineCount);
  void SkipBody();
  void ReadLineParams(ZenProcLine *line, int64_t count, int group);

private:
  [[noreturn]] void Fail(int code, const char *detail,
                         const std::string &procName = std::string()) const;
  /// Code-set rule: once a text is not UTF-8, every later text is local.
  std::string FromFileText(const std::string &text);
  /// The first byte of the next line, or -1; nothing is consumed.
  int PeekByte();
  /// Bytes not yet read from the current source. Every parameter takes a
  /// line of its own, so no count may exceed this.
  uint64_t BytesLeft() const;
  /// 21020 with `detail` when the four counts need more lines than the
  /// source holds (before anything is made for them).
  void CheckCountsFit(const int64_t counts[4], const char *detail,
                      const std::string &procName = std::string()) const;
  void ReadDocuTrailer(ZenProgram *program, ZenProcedure *single);
  void ReadProtectedBody(ZenProcedure *procedure);
  void ReadRecord(ZenProcedure *procedure, bool &oldLoops);
  ZenProcLine *MakeLineFromText(ZenProcedure *procedure,
                                const std::string &text);
  ZenProcLine *ReplaceInsertByAssignAt(ZenProcedure *procedure,
                                       ZenProcLine *insert,
                                       const int64_t counts[4], bool inactive);

  FILE *m_file;
  std::string m_fileName;
  int64_t m_lineNumber = 0;
  std::string m_line;
  int m_version = 0;
  bool m_localCodeSet = false;
  bool m_renderLineText = false;
  std::map<std::string, std::string> m_renamedProcs;
  // The deciphered body of a protected procedure file, once read.
  std::string m_data;
  size_t m_readPos = 0;
  bool m_fromData = false;
};

#endif
