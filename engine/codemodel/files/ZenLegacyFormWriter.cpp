//===- ZenLegacyFormWriter.cpp - Writing line-oriented program files ------===//

#include "codemodel/files/ZenLegacyFormWriter.h"

#include "codemodel/lines/ZenAssistantRecord.h"
#include "codemodel/files/ZenLegacyFormChecksum.h"
#include "codemodel/files/ZenLegacyFormCodeset.h"
#include "codemodel/files/ZenLegacyFormDocu.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "codemodel/lines/operations/ZenProcLineExportDefOp.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/files/ZenProtectedContent.h"
#include "infra/ZbBinDataBuffer.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenNumber.h"
#include "utilities/text/ZenString.h"

#include <vector>

namespace {

/// The line's state flag that marks lines stored as comments.
constexpr uint32_t StoredAsComment = ZenProcLine::NotInitialized;

std::string ParamText(const ZenProcLine *line, int group, uint64_t index) {
  ZenProcLineParam *param = line->GetParam(group, index);
  return param ? param->GetText(false) : std::string();
}

/// " id 'name' [members] order", or "" without assistant record.
std::string AssistantPart(const ZenProcLine *line) {
  const ZenAssistantRecord *record = line->GetAssistantRecord();
  if (!record || record->key.empty())
    return std::string();
  std::string name = record->groupText;
  if (!name.empty() && name[0] == '#')
    name.erase(0, 1);
  std::string members;
  record->members.ToString(members, 0, ZenTuple::TextUtf8, "[", ",", "]",
                           '\'');
  return FormatString(" %s '%s' %s %ld", record->key.c_str(), name.c_str(),
                      members.c_str(), static_cast<long>(record->value));
}

} // namespace

ZenLegacyFormWriter::ZenLegacyFormWriter(FILE *file,
                                         const std::string &fileName,
                                         bool utf8)
    : m_file(file), m_fileName(fileName), m_utf8(utf8) {}

void ZenLegacyFormWriter::Put(const std::string &text) {
  if (!m_file)
    throw ZbException(__FILE__, __LINE__, 20019, "no file to write");
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), m_file) !=
                           text.size())
    Finish();
}

void ZenLegacyFormWriter::Finish() {
  if (std::fflush(m_file) != 0 || std::ferror(m_file))
    throw ZenException(
        __FILE__, __LINE__, 21040,
        FormatString(ZbTranslate("Unable to write file '%s'").c_str(),
                     m_fileName.c_str()));
}

std::string ZenLegacyFormWriter::ToFileText(const std::string &text,
                                            bool convert) const {
  std::string escaped = ReplaceChar(text, '\n', "\x11");
  return convert && !m_utf8 ? ZenLegacyUtf8ToLocal(escaped) : escaped;
}

void ZenLegacyFormWriter::WriteProgram(ZenProgram *program) {
  std::vector<int32_t> reasons;
  program->CheckLegacySave(reasons, true);
  size_t procCount = program->GetProcedureCount();
  ZenProcedure *main = procCount ? program->GetProcedureAt(0) : nullptr;
  m_version = procCount < 2 ? 3 : 4;
  for (size_t i = 0; i < procCount && m_version == 4; ++i)
    if (!program->GetProcedureAt(i)->GetChapter().empty())
      m_version = 5;
  long count = m_version == 3
                   ? static_cast<long>(main ? main->GetLineCount() : 0)
                   : static_cast<long>(procCount);
  ZenNameChecksum checksum;
  AddBodyToNameChecksum(checksum, main);
  Put(FormatString("%ld %ld\n", count, static_cast<long>(m_version)));
  Put(FormatString("%lu\n", static_cast<unsigned long>(checksum.GetValue())));
  for (size_t i = 1; i < procCount; ++i)
    WriteInterface(program->GetProcedureAt(i));
  for (size_t i = 0; i < procCount; ++i)
    WriteBody(program->GetProcedureAt(i));
  // The main procedure's documentation has no place in this form.
  bool anyDocu = false;
  for (size_t i = 1; i < procCount; ++i)
    anyDocu = anyDocu || ZenLegacyHasDocu(program->GetProcedureAt(i));
  if (anyDocu) {
    Put("<docu>\n");
    for (size_t i = 1; i < procCount; ++i)
      AppendDocu(program->GetProcedureAt(i));
    Put("</docu>\n");
  }
  Finish();
}

void ZenLegacyFormWriter::WriteProcedureFile(ZenProcedure *procedure) {
  std::vector<int32_t> reasons;
  procedure->CheckLegacySave(reasons, true, false);
  m_version = procedure->GetProtectionState() != 0 ? 8 : 6;
  ZenNameChecksum checksum;
  AddBodyToNameChecksum(checksum, procedure);
  Put(FormatString("%ld %ld\n", 2L, static_cast<long>(m_version)));
  Put(FormatString("%lu\n", static_cast<unsigned long>(checksum.GetValue())));
  WriteInterface(procedure);
  Put("0\n");
  if (m_version == 6) {
    WriteBody(procedure);
  } else {
    std::string text = BuildBodyText(procedure);
    ZbBinDataBuffer plain(text.data(), text.size(), ZbBinDataBuffer::View);
    ZbBinDataBuffer blob;
    ZenProtectContent(plain, procedure->GetPasswordDigest(),
                      procedure->GetPasswordSalt(), blob);
    Put(std::string(reinterpret_cast<const char *>(blob.data), blob.length));
  }
  AppendDocu(procedure);
  Finish();
}

void ZenLegacyFormWriter::WriteInterface(ZenProcedure *procedure) {
  // The interface as it stands; writing never loads anything.
  int64_t counts[4];
  for (int group = 0; group < 4; ++group)
    counts[group] = static_cast<int64_t>(procedure->GetParamCount(group));
  std::string out = FormatString(
      "%s %ld %ld %ld %ld\n", procedure->GetName().c_str(),
      static_cast<long>(counts[0]), static_cast<long>(counts[1]),
      static_cast<long>(counts[2]), static_cast<long>(counts[3]));
  std::string description =
      ReplaceAll(procedure->GetShortDescription(), "\n", "\\n");
  out += (m_utf8 ? description : ZenLegacyUtf8ToLocal(description)) + "\n";
  if (m_version >= 5) {
    std::string chapter = procedure->GetChapter();
    out += (m_utf8 ? chapter : ZenLegacyUtf8ToLocal(chapter)) + "\n";
  }
  for (int group = 0; group < 4; ++group)
    for (int64_t i = 0; i < counts[group]; ++i) {
      ZenParamDescr *param =
          procedure->GetParamDescr(group, static_cast<uint64_t>(i));
      if (!param)
        throw ZbException(__FILE__, __LINE__, 20019, "proc interface");
      out += param->GetName() + " " + param->GetDefaultType() + " " +
             param->GetSemType() + "\n";
    }
  Put(out);
}

void ZenLegacyFormWriter::WriteBody(ZenProcedure *procedure) {
  std::string out;
  AppendBody(procedure, out, false);
  Put(out);
}

std::string ZenLegacyFormWriter::BuildBodyText(ZenProcedure *procedure) {
  std::string out;
  out.reserve(262145);
  AppendBody(procedure, out, true);
  return out;
}

void ZenLegacyFormWriter::AppendBody(ZenProcedure *procedure,
                                     std::string &out, bool protectedForm) {
  ZenProcBody *body = procedure->GetBody();
  if (protectedForm || m_version >= 4)
    out += FormatString("%ld\n", static_cast<long>(
                                     body ? body->GetLineCount() : 0));
  if (!body)
    return;
  for (ZenProcLine *line = body->GetFirstLine(); line; line = line->GetNext())
    AppendRecord(line, out, protectedForm);
}

void ZenLegacyFormWriter::AppendRecord(ZenProcLine *line, std::string &out,
                                       bool protectedForm) {
  std::string prefix, text;
  if (!m_renderLineText && !line->GetText().empty()) {
    prefix = "`";
    text = line->GetText();
  } else {
    line->BuildText(text, false);
  }
  auto *forLine = dynamic_cast<ZenProcLineForOp *>(line);
  if (!protectedForm && forLine && forLine->IsCompatibilityMode())
    text = ReplaceAll(text, "__use_internal_index__", "");
  text = ToFileText(text, true);

  int indent = line->GetOwnIndent();
  int inactive = line->IsActive() ? 0 : 1;
  bool commentRecord =
      !line->IsComment() && (line->GetFlags() & StoredAsComment) != 0;
  bool exportRecord =
      !commentRecord && dynamic_cast<ZenProcLineExportDefOp *>(line);
  if (commentRecord || exportRecord) {
    out += FormatString("comment 0 0 1 0 %d %d 0 %d", indent,
                        commentRecord ? 6 : 7, inactive);
    out += AssistantPart(line);
    out += "\n" + prefix + (exportRecord ? "* " : "") + text + "\n";
    out += text + "\n";
    return;
  }

  std::string name = ZenLegacyOperationName(line);
  long partner = 0;
  if (line->IsBlockOp()) {
    if (!dynamic_cast<ZenProcLineBlockOp *>(line))
      throw ZbException(__FILE__, __LINE__, 20019, "access to block proc line");
    if (line->IsBlockMid() || line->IsBlockEnd())
      if (ZenProcLine *next = line->NextBlockPart())
        partner = static_cast<long>(next->GetLineIndex(true)) + 1;
  }
  int displayClass = line->GetDisplayClass();
  if (displayClass == 6 && m_renderLineText)
    displayClass = 3;
  int64_t counts[4] = {0, 0, 0, 0};
  line->GetParamCounts(counts);
  bool insertForm = !protectedForm && name == "assign_at" &&
                    counts[2] >= 2 && counts[3] >= 1;
  if (insertForm)
    out += FormatString("insert 0 0 3 1 %d 3 0 %d", indent, inactive);
  else
    out += FormatString("%s %ld %ld %ld %ld %d %d %ld %d", name.c_str(),
                        static_cast<long>(counts[0]),
                        static_cast<long>(counts[1]),
                        static_cast<long>(counts[2]),
                        static_cast<long>(counts[3]), indent, displayClass,
                        partner, inactive);
  out += AssistantPart(line);
  out += "\n" + prefix + text + "\n";

  bool convert = !protectedForm;
  for (int group = 0; group < 4; ++group) {
    if (insertForm && group == 2) {
      for (auto [g, i] : {std::pair<int, uint64_t>{3, 0}, {2, 1}, {2, 0}})
        out += ToFileText(ParamText(line, g, i), convert) + "\n";
      continue;
    }
    for (int64_t i = 0; i < counts[group]; ++i)
      out += ToFileText(ParamText(line, group, static_cast<uint64_t>(i)),
                        convert) +
             "\n";
  }
}

void ZenLegacyFormWriter::AppendDocu(ZenProcedure *procedure) {
  Put(ZenLegacyDocuText(procedure));
}
