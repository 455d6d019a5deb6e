//===- ZenLegacyFormWriter.h - Writing line-oriented program files -*- C++ -*-=//
//
// Writes programs and procedure files (".zpo") in the older line-oriented
// form that ZenLegacyFormReader reads. The caller opens and closes the
// stream; every write error of the stream is reported as an exception, so
// that a failed save never counts as done.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENLEGACYFORMWRITER_H
#define ZENGINE_CODEMODEL_ZENLEGACYFORMWRITER_H

#include <cstdio>
#include <string>

class ZenProcedure;
class ZenProcLine;
class ZenProgram;

class ZenLegacyFormWriter {
public:
  /// `file` is open for writing and not owned; `fileName` names it in
  /// messages. Without `utf8` texts are stored in the local code set.
  ZenLegacyFormWriter(FILE *file, const std::string &fileName, bool utf8);
  ZenLegacyFormWriter(const ZenLegacyFormWriter &) = delete;
  ZenLegacyFormWriter &operator=(const ZenLegacyFormWriter &) = delete;

  /// Lines are stored rebuilt from their parts, never as stored text.
  void SetRenderLineText(bool on) { m_renderLineText = on; }

  /// Refuses (ZenProgram::CheckLegacySave) what the form cannot hold, then
  /// writes the whole program and flushes the stream.
  void WriteProgram(ZenProgram *program);
  /// Writes a procedure file: format 6, or 8 with an enciphered body when
  /// the procedure is protected; flushes the stream.
  void WriteProcedureFile(ZenProcedure *procedure);

  // Steps -------------------------------------------------------------------
  void WriteInterface(ZenProcedure *procedure);
  void WriteBody(ZenProcedure *procedure);
  /// The body section as the enciphered part of a protected procedure file
  /// holds it: always with count line, assign_at under its own name, no
  /// parameter text converted.
  std::string BuildBodyText(ZenProcedure *procedure);

  int GetVersion() const { return m_version; }
  void SetVersion(int version) { m_version = version; }

private:
  void Put(const std::string &text);
  /// Flushes and checks the stream; a write error throws 21040.
  void Finish();
  std::string ToFileText(const std::string &text, bool convert) const;
  void AppendBody(ZenProcedure *procedure, std::string &out, bool protectedForm);
  void AppendRecord(ZenProcLine *line, std::string &out, bool protectedForm);
  void AppendDocu(ZenProcedure *procedure);

  FILE *m_file;
  std::string m_fileName;
  bool m_utf8;
  bool m_renderLineText = false;
  int m_version = 0;
};

#endif
