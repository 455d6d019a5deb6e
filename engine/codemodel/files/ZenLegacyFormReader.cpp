//===- ZenLegacyFormReader.cpp - Files, headers and interfaces ------------===//
//
// The outer structure of line-oriented files: header, checksum line,
// interface sections and the order of the bodies. The records of a body
// are read in ZenLegacyFormReaderBody.cpp.
//
//===----------------------------------------------------------------------===//

#include "codemodel/files/ZenLegacyFormReader.h"

#include "codemodel/files/ZenLegacyFormCodeset.h"
#include "codemodel/files/ZenXmlProcFormat.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenIdentifier.h"
#include "utilities/text/ZenNumber.h"
#include "utilities/text/ZenString.h"
#include "utilities/values/ZenVarType.h"

#include "zarvik/ztext.h"

#include <cinttypes>
#include <climits>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace {

/// Splits `line` at its first blank; false when there is none or the line
/// starts with it.
bool SplitAtBlank(const std::string &line, std::string &head,
                  std::string &rest) {
  size_t blank = line.find(' ');
  if (blank == std::string::npos || blank == 0)
    return false;
  head = line.substr(0, blank);
  rest = line.substr(blank + 1);
  return true;
}

/// A parameter name of an interface made into an identifier.
std::string RepairParamName(const std::string &name) {
  auto hexify = [](const std::string &text) {
    std::string out;
    for (char c : text) {
      unsigned char b = static_cast<unsigned char>(c);
      bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
                   (b >= '0' && b <= '9');
      out += plain ? std::string(1, c) : FormatString("%X", b);
    }
    return out;
  };
  switch (CheckIdentifier(name)) {
  case ZenIdentifierEmpty:
    return "empty_par_name";
  case ZenIdentifierLeadingDigit:
    return hexify("Par" + name);
  case ZenIdentifierBadChar:
    return hexify(name);
  case ZenIdentifierReserved:
    return "_AUTO_RENAME_" + name;
  default:
    return name;
  }
}

} // namespace

ZenLegacyFormReader::ZenLegacyFormReader(FILE *file,
                                         const std::string &fileName)
    : m_file(file), m_fileName(fileName) {}

void ZenLegacyFormReader::Fail(int code, const char *detail,
                               const std::string &procName) const {
  std::string text = ZbTranslate(detail);
  if (std::strstr(detail, "%s"))
    text = FormatString(text.c_str(), procName.c_str());
  text += "\n" + FormatString(ZbTranslate("file '%s', line: %ld").c_str(),
                              m_fileName.c_str(),
                              static_cast<long>(m_lineNumber));
  throw ZenException(__FILE__, __LINE__, code, text);
}

size_t ZenLegacyFormReader::ReadLine() {
  if (m_fromData) {
    m_line.clear();
    size_t start = m_readPos;
    size_t end = m_data.find('\n', start);
    size_t zero = m_data.find('\0', start);
    if (end == std::string::npos || zero < end) {
      end = zero == std::string::npos ? m_data.size() : zero;
      m_line.assign(m_data, start, end - start);
      m_readPos = end; // the end is not consumed: later reads give ""
    } else {
      m_line.assign(m_data, start, end - start);
      m_readPos = end + 1;
    }
    ++m_lineNumber;
    return m_line.size();
  }
  int64_t taken = ::ReadLine(m_line, m_file);
  if (taken < 0)
    Fail(21020, "Unexpected end-of-file");
  ++m_lineNumber;
  return static_cast<size_t>(taken);
}

std::string ZenLegacyFormReader::FromFileText(const std::string &text) {
  if (!m_localCodeSet && !IsValidUtf8(text))
    m_localCodeSet = true;
  return m_localCodeSet ? ZenLegacyLocalToUtf8(text) : text;
}

int ZenLegacyFormReader::PeekByte() {
  if (m_fromData)
    return m_readPos < m_data.size() && m_data[m_readPos] != '\0'
               ? static_cast<unsigned char>(m_data[m_readPos])
               : -1;
  int c = std::getc(m_file);
  if (c != EOF)
    std::ungetc(c, m_file);
  return c == EOF ? -1 : c;
}

uint64_t ZenLegacyFormReader::BytesLeft() const {
  if (m_fromData)
    return m_readPos < m_data.size() ? m_data.size() - m_readPos : 0;
  struct stat status {};
  long position = std::ftell(m_file);
  if (position < 0 || fstat(fileno(m_file), &status) != 0 ||
      !S_ISREG(status.st_mode))
    return UINT64_MAX;
  return status.st_size > position
             ? static_cast<uint64_t>(status.st_size - position)
             : 0;
}

void ZenLegacyFormReader::CheckCountsFit(const int64_t counts[4],
                                         const char *detail,
                                         const std::string &procName) const {
  uint64_t lines = 0;
  for (int group = 0; group < 4; ++group) {
    if (counts[group] < 0 || counts[group] > INT_MAX)
      Fail(21020, detail, procName);
    lines += static_cast<uint64_t>(counts[group]);
  }
  if (lines > BytesLeft())
    Fail(21020, detail, procName);
}

int ZenLegacyFormReader::ReadProgram(ZenProgram *program, int mode,
                                     ZenProcedure *&insertProc,
                                     int64_t insertIndex) {
  if (!program)
    throw ZbException(__FILE__, __LINE__, 20016,
                      "no program to read the file into");
  while (ReadLine() == 0) {
  }
  long count = 0;
  int version = 0;
  if (std::sscanf(m_line.c_str(), "%ld %d", &count, &version) < 2)
    throw ZenException(__FILE__, __LINE__, 21024,
                       FormatString(ZbTranslate("file '%s'").c_str(),
                                    m_fileName.c_str()));
  m_version = version;
  if (version < 1 || version > 5)
    throw ZenException(
        __FILE__, __LINE__, 21021,
        FormatString(ZbTranslate("file '%s', line: %ld").c_str(),
                     m_fileName.c_str(), static_cast<long>(m_lineNumber)));
  if (version >= 3) {
    ReadLine();
    unsigned long checksum = 0;
    if (std::sscanf(m_line.c_str(), "%lu", &checksum) < 1)
      throw ZenException(__FILE__, __LINE__, 21024,
                         FormatString(ZbTranslate("file '%s'").c_str(),
                                      m_fileName.c_str()));
  }
  long procCount = version >= 4 ? count : 1;
  if (mode == 3 && procCount == 1)
    return 0;
  if (mode == 0 || mode == 1) {
    program->Clear();
    program->SetFileName(m_fileName, false);
    Zstat_rec status;
    program->SetFileTime(ZStat(m_fileName.c_str(), &status) == Z_MSG_TRUE
                             ? status.mtime
                             : 0);
  }

  for (long i = 1; i < procCount; ++i) {
    if (mode == 2) {
      SkipInterface();
      continue;
    }
    std::unique_ptr<ZenProcedure> procedure(
        new (std::nothrow) ZenProcedure(ZenProcedure::KindLocal, nullptr));
    if (!procedure)
      throw ZbException(__FILE__, __LINE__, 20030,
                        "creation of procedure failed");
    ReadInterface(procedure.get(), true);
    std::string fileName = procedure->GetName();
    ZenProcedure *added = procedure.release();
    program->AddProcedure(added, mode >= 3 ? "_COPY_" : nullptr, -1);
    if (added->GetName() != fileName)
      m_renamedProcs[fileName] = added->GetName();
  }

  if (mode == 3) {
    SkipBody();
  } else {
    if (!insertProc)
      insertProc = program->GetMainProcedure();
    if (insertIndex >= 0)
      if (ZenProcBody *body = insertProc->GetBody())
        body->SetInsertLineNumber(insertIndex);
    ReadBody(insertProc, count);
  }
  if (mode != 2) {
    size_t total = program->GetProcedureCount();
    for (long i = 1; i < procCount; ++i)
      ReadBody(program->GetProcedureAt(total - (procCount - i)), 0);
    ReadDocuTrailer(program, nullptr);
  }
  return 0;
}

void ZenLegacyFormReader::ReadProcedureFile(ZenProcedure *procedure) {
  while (ReadLine() == 0) {
  }
  long count = 0;
  int version = 0;
  if (std::sscanf(m_line.c_str(), "%ld %d", &count, &version) < 2)
    throw ZenException(__FILE__, __LINE__, 21025,
                       FormatString(ZbTranslate("file '%s'").c_str(),
                                    m_fileName.c_str()));
  m_version = version;
  const char *notProcFile = "File '%s' is not an external procedure file";
  if (version <= 5 || count != 2)
    throw ZenException(
        __FILE__, __LINE__, 21021,
        FormatString(ZbTranslate(notProcFile).c_str(), m_fileName.c_str()));
  if (version == 7 || version == 8) {
    procedure->SetProtectionState(2, false);
    if (version == 7)
      procedure->SetLegacyProtection(true);
  }
  ReadLine();
  unsigned long checksum = 0;
  if (std::sscanf(m_line.c_str(), "%lu", &checksum) < 1)
    throw ZenException(
        __FILE__, __LINE__, 21025,
        FormatString(ZbTranslate(notProcFile).c_str(), m_fileName.c_str()));
  ReadInterface(procedure, false);
  SkipBody();
  ReadBody(procedure, 0);
  ReadDocuTrailer(nullptr, procedure);
}

void ZenLegacyFormReader::ReadInterface(ZenProcedure *procedure,
                                        bool setName) {
  ReadLine();
  std::string name, rest;
  // Read wide: a number beyond int must not wrap into a plausible one.
  long counts[4] = {0, 0, 0, 0};
  if (!SplitAtBlank(m_line, name, rest) ||
      std::sscanf(rest.c_str(), "%ld %ld %ld %ld", &counts[0], &counts[1],
                  &counts[2], &counts[3]) < 4 ||
      counts[0] < 0 || counts[1] < 0 || counts[2] < 0 || counts[3] < 0)
    Fail(21020, "Error while loading procedure interfaces");
  const int64_t wide[4] = {counts[0], counts[1], counts[2], counts[3]};
  CheckCountsFit(wide, "Error while loading procedure interfaces");
  if (setName) {
    // The name becomes a lookup key and part of copy names: only
    // identifiers (a NUL byte would cut every name made from it).
    if (name != "main")
      ZenCheckProcNameFromFile(name, 21024, m_fileName);
    procedure->SetName(name);
  }
  uint64_t sizes[4];
  for (int group = 0; group < 4; ++group)
    sizes[group] = static_cast<uint64_t>(counts[group]);
  procedure->SetParamCounts(sizes);

  ReadLine();
  procedure->SetShortDescription(
      ReplaceAll(FromFileText(m_line), "\\n", "\n"), false);
  if (m_version > 4) {
    ReadLine();
    procedure->SetChapters(FromFileText(m_line), false);
  }
  for (int group = 0; group < 4; ++group)
    ReadParamDescrs(procedure, counts[group], group);
}

void ZenLegacyFormReader::ReadParamDescrs(ZenProcedure *procedure,
                                          int64_t count, int group) {
  for (int64_t i = 0; i < count; ++i) {
    ReadLine();
    std::string name, rest;
    if (!SplitAtBlank(m_line, name, rest))
      Fail(21020, "Error while loading procedure interface of '%s'",
           procedure->GetName());
    std::string typeText = rest, semType = rest;
    size_t blank = rest.find(' ');
    if (blank != std::string::npos) {
      typeText = rest.substr(0, blank);
      semType = rest.substr(blank + 1);
    }
    if (semType == "tuple")
      semType = "any";
    ZenVarType type(group < 2 ? ZenVarType::KindIconic : ZenVarType::KindControl,
                    0);
    procedure->SetParamDescr(group, static_cast<uint64_t>(i),
                             RepairParamName(name), type, typeText, semType);
  }
}

void ZenLegacyFormReader::SkipInterface() {
  ReadLine();
  std::string name, rest;
  long counts[4] = {0, 0, 0, 0};
  if (!SplitAtBlank(m_line, name, rest) ||
      std::sscanf(rest.c_str(), "%ld %ld %ld %ld", &counts[0], &counts[1],
                  &counts[2], &counts[3]) < 4 ||
      counts[0] < 0 || counts[1] < 0 || counts[2] < 0 || counts[3] < 0)
    Fail(21020, "Error while skipping procedure interface");
  const int64_t wide[4] = {counts[0], counts[1], counts[2], counts[3]};
  CheckCountsFit(wide, "Error while skipping procedure interface");
  long lines = counts[0] + counts[1] + counts[2] + counts[3] + 1;
  if (m_version >= 5)
    ++lines;
  for (long i = 0; i < lines; ++i)
    ReadLine();
}
