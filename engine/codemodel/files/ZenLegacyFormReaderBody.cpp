//===- ZenLegacyFormReaderBody.cpp - Bodies and their line records --------===//
//
// A body is a count line and one record per program line: a header with
// the operation, parameter counts, class and flags, a text line and the
// parameter lines. Comment records may carry whole lines of other kinds,
// and "insert" records assignments to tuple elements.
//
//===----------------------------------------------------------------------===//

#include "codemodel/files/ZenLegacyFormReader.h"

#include "codemodel/lines/ZenAssistantRecord.h"
#include "codemodel/files/ZenLegacyFormDocu.h"
#include "codemodel/docu/ZenProcDocuXml.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/files/ZenProtectedContent.h"
#include "infra/ZbBinDataBuffer.h"
#include "infra/ZbException.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/ZenException.h"
#include "utilities/text/ZenString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

/// Mutes the procedure's publishers while its body is read; afterwards
/// they deliver again and announce the new body (1071).
class ProcedureLoadScope {
public:
  explicit ProcedureLoadScope(ZenProcedure *procedure)
      : m_procedure(procedure) {
    ZbPublisher *publishers[] = {&procedure->GetProcPublisher(),
                                 &procedure->GetLinePublisher(),
                                 &procedure->GetCallPublisher()};
    for (int i = 0; i < 3; ++i) {
      m_enabled[i] = publishers[i]->IsEnabled();
      publishers[i]->SetEnabled(false);
    }
  }
  ~ProcedureLoadScope() {
    ZbPublisher *publishers[] = {&m_procedure->GetProcPublisher(),
                                 &m_procedure->GetLinePublisher(),
                                 &m_procedure->GetCallPublisher()};
    for (int i = 0; i < 3; ++i)
      publishers[i]->SetEnabled(m_enabled[i]);
    ZbPublisher &own = m_procedure->GetProcPublisher();
    if (own.CanNotify())
      own.Deliver(ZbChangeContextSP(new ZbObjChangeContext<ZenProcedure>(
                      BodyLoaded, m_procedure, 0)),
                  nullptr);
  }
  ProcedureLoadScope(const ProcedureLoadScope &) = delete;
  ProcedureLoadScope &operator=(const ProcedureLoadScope &) = delete;

  static constexpr int BodyLoaded = 1071;

private:
  ZenProcedure *m_procedure;
  bool m_enabled[3];
};

/// Removes the line and paragraph separators U+2028 and U+2029.
std::string DropSeparators(const std::string &text) {
  if (text.find("\xE2\x80") == std::string::npos)
    return text;
  return ReplaceAll(ReplaceAll(text, "\xE2\x80\xA8", ""), "\xE2\x80\xA9", "");
}

bool HasNegative(const int64_t counts[4]) {
  return counts[0] < 0 || counts[1] < 0 || counts[2] < 0 || counts[3] < 0;
}

} // namespace

void ZenLegacyFormReader::ReadBody(ZenProcedure *procedure,
                                   int64_t lineCount) {
  ProcedureLoadScope scope(procedure);
  bool oldLoops = false;
  if (m_version == 7 || m_version == 8)
    ReadProtectedBody(procedure);
  int64_t count = lineCount;
  if (m_version >= 4) {
    ReadLine();
    long read = 0;
    if (std::sscanf(m_line.c_str(), "%ld", &read) < 1 || read < 0)
      Fail(21020, "Error while loading procedure body of '%s'",
           procedure->GetName());
    count = read;
  }
  for (int64_t i = 0; i < count; ++i)
    ReadRecord(procedure, oldLoops);
  if (ZenProcBody *body = procedure->GetBody()) {
    body->LinkControlFlow(false, oldLoops);
    procedure->RevalidateVariables(true, 0);
    body->SetInsertLineNumber(0);
  }
}

void ZenLegacyFormReader::SkipBody() {
  const char *error = "Error while skipping the main procedure";
  ReadLine();
  long count = 0;
  if (std::sscanf(m_line.c_str(), "%ld", &count) < 1 || count < 0)
    Fail(21020, error);
  for (long i = 0; i < count; ++i) {
    ReadLine();
    size_t blank = m_line.find(' ');
    long f[7] = {};
    int inactive = 0;
    if (blank == std::string::npos || blank == 0 ||
        std::sscanf(m_line.c_str() + blank + 1, "%ld %ld %ld %ld %ld %ld %ld %d",
                    &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6],
                    &inactive) < 8 ||
        f[0] < 0 || f[1] < 0 || f[2] < 0 || f[3] < 0)
      Fail(21020, error);
    const int64_t counts[4] = {f[0], f[1], f[2], f[3]};
    CheckCountsFit(counts, error);
    long lines = f[0] + f[1] + f[2] + f[3] + 1;
    for (long k = 0; k < lines; ++k)
      ReadLine();
  }
}

ZenProcLine *ZenLegacyFormReader::MakeLineFromText(ZenProcedure *procedure,
                                                   const std::string &text) {
  ZenProcLine *line = procedure->AddLineFromText(text, 1);
  if (!line)
    throw ZbException(__FILE__, __LINE__, 20030, "creation of proc line failed");
  return line;
}

void ZenLegacyFormReader::ReadRecord(ZenProcedure *procedure,
                                     bool &oldLoops) {
  const char *bodyError = "Error while loading procedure body of '%s'";
  ReadLine();
  std::string header = m_line;
  size_t blank = header.find(' ');
  if (blank == std::string::npos || blank == 0)
    Fail(21020, bodyError, procedure->GetName());
  std::string operation = header.substr(0, blank);
  // Counts are read wide: a number beyond int must not wrap into a
  // plausible one.
  long c[4] = {0, 0, 0, 0};
  long indent = 0, displayClass = 0, partner = 0;
  int inactive = 0;
  char assistantId[256] = "";
  int fields = std::sscanf(header.c_str() + blank + 1,
                           "%ld %ld %ld %ld %ld %ld %ld %d %255s", &c[0],
                           &c[1], &c[2], &c[3], &indent, &displayClass,
                           &partner, &inactive, assistantId);
  int64_t counts[4] = {c[0], c[1], c[2], c[3]};
  if (fields < 7 || HasNegative(counts))
    Fail(21020, bodyError, procedure->GetName());
  CheckCountsFit(counts, bodyError, procedure->GetName());
  if (fields < 8)
    inactive = 0;
  if (fields < 9)
    assistantId[0] = '\0';

  std::string assistantName, assistantGroup;
  long assistantOrder = 0;
  if (assistantId[0]) {
    size_t open = header.find('\'');
    size_t close =
        open == std::string::npos ? open : header.find('\'', open + 1);
    if (close != std::string::npos) {
      assistantName = header.substr(open + 1, close - open - 1);
      char group[256] = "";
      std::sscanf(header.c_str() + close + 1, " %255s %ld", group,
                  &assistantOrder);
      assistantGroup = group;
    }
  }

  ReadLine();
  std::string text;
  if (!m_line.empty() && m_line[0] == '`')
    text = DropSeparators(ReplaceChar(m_line.substr(1), '\x11', "\n"));

  if (operation == "eval") {
    operation = "assign";
  } else if (operation == "ifelse") {
    operation = "if";
  } else if (!text.empty() && !m_renamedProcs.empty()) {
    auto renamed = m_renamedProcs.find(operation);
    if (renamed != m_renamedProcs.end()) {
      text = renamed->second + text.substr(std::min(text.size(),
                                                    operation.size()));
      operation = renamed->second;
    }
  }

  auto finish = [&](ZenProcLine *line) {
    line->SetActive(inactive == 0, false);
    if (assistantId[0])
      line->SetAssistantRecordFromText(assistantId, "#" + assistantName,
                                       assistantGroup, assistantOrder);
  };

  if (operation == "comment") {
    if (displayClass == 6 && !m_renderLineText) {
      ReadLine();
      finish(MakeLineFromText(procedure, FromFileText(text)));
      return;
    }
    if (displayClass == 7 || PeekByte() == '#') {
      ReadLine();
      std::string source = m_line;
      if (displayClass == 7 && inactive && !source.empty() && source[0] == '*')
        source.erase(0, source.size() > 1 && source[1] == ' ' ? 2 : 1);
      finish(MakeLineFromText(procedure,
                              FromFileText(DropSeparators(source))));
      return;
    }
  }

  int32_t position = static_cast<int32_t>(procedure->GetLineCount());
  ZenProcLine *line = ZenProcLine::CreateForOperatorWithCounts(
      operation, counts, procedure, position);
  if (!line)
    throw ZbException(__FILE__, __LINE__, 20030, "creation of proc line failed");
  std::unique_ptr<ZenProcLine> owned(line);
  finish(line);
  for (int group = 0; group < 4; ++group)
    ReadLineParams(line, counts[group], group);

  if (operation == "insert" && counts[2] >= 3 && counts[3] >= 1 &&
      line->GetParamText(2, 0) == line->GetParamText(3, 0)) {
    owned.reset(ReplaceInsertByAssignAt(procedure, line, counts, inactive));
    line = owned.get();
  }
  if (!text.empty() && !m_renderLineText)
    line->SetText(FromFileText(text));
  if (auto *forLine = dynamic_cast<ZenProcLineForOp *>(line)) {
    if (displayClass == 3)
      oldLoops = true;
    else if (displayClass == 8)
      forLine->SetCompatibilityMode(true);
  }
  procedure->InsertLine(owned.release(), ZenProcBody::AtInsertPosition, true);
}

ZenProcLine *ZenLegacyFormReader::ReplaceInsertByAssignAt(
    ZenProcedure *procedure, ZenProcLine *insert, const int64_t counts[4],
    bool inactive) {
  int64_t assignCounts[4] = {counts[0], counts[1], 2, counts[3]};
  int32_t position = static_cast<int32_t>(procedure->GetLineCount());
  ZenProcLine *assign = ZenProcLine::CreateForOperatorWithCounts(
      "assign_at", assignCounts, procedure, position);
  if (!assign)
    throw ZbException(__FILE__, __LINE__, 20030, "creation of proc line failed");
  assign->SetActive(!inactive, false);
  assign->ReplaceAssistantRecord(insert->TakeAssistantRecord());
  assign->SetParamText(2, 0, insert->GetParamText(2, 2), false, false, true);
  assign->SetParamText(2, 1, insert->GetParamText(2, 1), false, false, true);
  assign->SetParamText(3, 0, insert->GetParamText(3, 0), false, false, true);
  return assign;
}

void ZenLegacyFormReader::ReadLineParams(ZenProcLine *line, int64_t count,
                                         int group) {
  for (int64_t i = 0; i < count; ++i) {
    ReadLine();
    std::string text = line->IsComment() ? m_line : TrimString(m_line);
    text = ReplaceChar(DropSeparators(FromFileText(text)), '\x11', "\n");
    line->SetParamText(group, static_cast<uint64_t>(i), text, false, false,
                       true);
  }
}

void ZenLegacyFormReader::ReadProtectedBody(ZenProcedure *procedure) {
  // Digest, salt and enciphered data run to the documentation or the end.
  const size_t header = 16 + 8;
  off_t start = ftello(m_file);
  ZbBinDataBuffer blob;
  if (start < 0 || ReadFileRest(m_file, blob) != 0)
    throw ZenException(__FILE__, __LINE__, 21022, std::string());
  if (blob.length > header) {
    const char *data = reinterpret_cast<const char *>(blob.data) + header;
    size_t size = blob.length - header;
    static const char close[] = "</proc_docu>";
    if (size >= 13 && std::memcmp(data + size - 13, close, 12) == 0) {
      static const char open[] = "<proc_docu";
      const char *found = std::search(data, data + size, open, open + 10);
      if (found != data + size) {
        size_t k = static_cast<size_t>(found - data);
        if (fseeko(m_file, start + static_cast<off_t>(header + k), SEEK_SET) !=
            0)
          throw ZenException(__FILE__, __LINE__, 21022, std::string());
        blob.length = header + k;
      }
    }
  }
  uint8_t digest[16], salt[8];
  ZbBinDataBuffer plain;
  ZenUnprotectContent(blob.data, blob.length,
                      ZenKeySchemeFromLegacyFormat(m_version), digest, salt,
                      plain);
  procedure->SetPasswordData(digest, salt);
  m_data.assign(reinterpret_cast<const char *>(plain.data), plain.length);
  m_readPos = 0;
  m_fromData = true;
}

void ZenLegacyFormReader::ReadDocuTrailer(ZenProgram *program,
                                          ZenProcedure *single) {
  if (program)
    ZenLegacyReadProgramDocus(m_file, program, m_renamedProcs);
  else
    ReadProcDocuFromFile(m_file, single);
}
