// Reading a payload back into detached lines and procedures. The payload
// may come from another process: every count is bounded by the bytes
// left, unknown records and trailing fields are skipped by their length.
#include "clipboard/ZuiClipboard.h"

#include "clipboard/ZuiPayload.h"

#include "codemodel/docu/ZenProcDocuXml.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "utilities/values/ZenVarType.h"

#include <QMimeData>

#include <cstdlib>
#include <memory>

namespace {

const std::string kParStartBegin = "__par_start__begin__";
const std::string kParStartEnd = "__par_start__end__";
const std::string kNoBreakSpace = "\xC2\xA0";

/// Smallest encoded sizes: a counted string, a line body, a parameter.
constexpr int kStringSize = 4;
constexpr int kLineSize = kStringSize + 1 + 16;
constexpr int kParamSize = 3 * kStringSize;

/// The dimension written after a vector marker word, read as a decimal.
int DimensionAfter(std::string text, const std::string &word) {
  for (size_t at; (at = text.find(word)) != std::string::npos;)
    text.erase(at, word.size());
  return std::atoi(text.c_str());
}

/// Lines of a deleted clipboard state may be in use nowhere else.
void DeleteLine(ZenProcLine *line) { delete line; }

} // namespace

void ZuiClipboard::ReadMimeData(const QMimeData *mime) {
  ClearReadState();
  if (!mime)
    return;
  for (const char *type : {MimeType, OlderMimeType})
    if (mime->hasFormat(type)) {
      ReadPayload(mime->data(type));
      return;
    }
}

void ZuiClipboard::ReadPayload(const QByteArray &payload) {
  ZuiPayloadRecords records(payload);
  bool skipNext = false;
  while (records.Next()) {
    ZuiPayloadReader body = records.Body();
    switch (records.Tag()) {
    case 4:
      m_version = records.Length() == 8 ? body.Int() : 0;
      break;
    case 0:
      if (ZenProcLine *line = ReadLine(body, false))
        m_lines.push_back(line);
      break;
    case 2: {
      int32_t count = body.Count(kStringSize);
      for (int32_t i = 0; i < count; ++i)
        m_paths.push_back(body.String());
      break;
    }
    case 3:
      skipNext = true;
      break;
    case 1:
      try {
        if (ZenProcedure *procedure = ReadProcedure(body, !skipNext))
          m_procedures.push_back(procedure);
      } catch (const ZbException &) {
        // A procedure the model refuses (a damaged interface) is left out.
      }
      skipNext = false;
      break;
    default:
      break;
    }
  }
}

ZenProcLine *ZuiClipboard::ReadLine(ZuiPayloadReader &in, bool inBody) {
  std::string name = in.String();
  std::string threadText;
  bool parStart = false;
  if (name.compare(0, kParStartBegin.size(), kParStartBegin) == 0) {
    size_t end = name.find(kParStartEnd, kParStartBegin.size());
    if (end != std::string::npos) {
      threadText = name.substr(kParStartBegin.size(), end - kParStartBegin.size());
      name = name.substr(end + kParStartEnd.size());
      parStart = true;
    }
  }
  bool active = in.Byte() != 0;
  int64_t counts[4];
  for (int64_t &count : counts)
    count = in.Int();
  std::vector<std::string> texts[4];
  for (int group = 0; group < 4; ++group)
    for (int64_t i = 0; i < counts[group] && in.Left() >= kStringSize; ++i)
      texts[group].push_back(in.String());
  for (int group = 0; group < 4; ++group)
    counts[group] = static_cast<int64_t>(texts[group].size());

  std::unique_ptr<ZenProcLine, void (*)(ZenProcLine *)> line(nullptr, DeleteLine);
  const std::string firstInput = texts[2].empty() ? std::string() : texts[2][0];
  try {
    if (name == "comment" && firstInput.compare(0, kNoBreakSpace.size(), kNoBreakSpace) == 0) {
      // An invalid line travels as its text and is parsed again here.
      line.reset(ZenProcLine::CreateFromText(firstInput.substr(kNoBreakSpace.size()), nullptr,
                                             -1, true));
    } else if (inBody && name == "comment" && firstInput.empty()) {
      line.reset(ZenProcLine::CreateCommentLine(""));
    } else {
      line.reset(ZenProcLine::CreateForOperatorWithCounts(name, counts, nullptr, -1));
      if (!line)
        return nullptr;
      for (int group = 0; group < 4; ++group)
        for (size_t i = 0; i < texts[group].size() && i < line->GetParamCount(group); ++i)
          line->SetParamText(group, i, texts[group][i], false, false, false);
      if (parStart) {
        line->SetParStart(true);
        line->SetThreadParam(true);
        if (ZenProcLineParam *param = line->GetThreadParam())
          param->SetText(threadText, false, false);
      }
    }
  } catch (const ZbException &) {
    return nullptr;
  }
  if (!line)
    return nullptr;
  line->SetActive(active, true);
  return line.release();
}

ZenProcedure *ZuiClipboard::ReadProcedure(ZuiPayloadReader &in, bool create) {
  std::unique_ptr<ZenProcedure> procedure;
  std::string name = in.String();
  if (create) {
    procedure = std::make_unique<ZenProcedure>(ZenProcedure::KindLocal, nullptr, name);
    procedure->SetName(name);
  }
  uint64_t counts[4];
  for (uint64_t &count : counts)
    count = static_cast<uint64_t>(std::max(0, in.Count(kParamSize)));
  if (procedure)
    procedure->SetParamCounts(counts);
  for (int group = 0; group < 4; ++group)
    for (uint64_t i = 0; i < counts[group]; ++i)
      ReadParameter(in, procedure.get(), group, static_cast<int>(i));
  int32_t lineCount = in.Count(kLineSize);
  for (int32_t i = 0; i < lineCount; ++i) {
    ZenProcLine *line = ReadLine(in, true);
    if (line && procedure)
      procedure->InsertLine(line, static_cast<uint64_t>(procedure->GetLineCount()), false);
    else
      delete line;
  }
  std::string shortDescription = in.String();
  std::string chapter = in.String();
  if (!procedure)
    return nullptr;
  procedure->SetShortDescription(shortDescription, true);
  procedure->SetChapters(chapter, true);
  if (!in.AtEnd()) {
    std::string docu = in.String();
    try {
      if (!docu.empty())
        ReadProcDocuFromString(docu, procedure.get());
    } catch (const ZbException &) {
      // Damaged documentation: the procedure comes without it.
    }
  }
  return procedure.release();
}

void ZuiClipboard::ReadParameter(ZuiPayloadReader &in, ZenProcedure *procedure, int group,
                                 int index) {
  std::string nameField = in.String();
  std::string typeText = in.String();
  std::string semType = in.String();
  if (!procedure)
    return;
  size_t mark = nameField.find('?');
  std::string name = nameField.substr(0, mark);
  if (mark != std::string::npos) {
    std::string marker = nameField.substr(mark + 1);
    int kind = 0;
    if (marker.find("ctrl_vector") != std::string::npos)
      kind = ZenVarType::KindControl;
    else if (marker.find("iconic_vector") != std::string::npos)
      kind = ZenVarType::KindIconic;
    if (kind) {
      ZenVarType type(kind, DimensionAfter(marker, kind == ZenVarType::KindControl
                                                       ? "ctrl_vector"
                                                       : "iconic_vector"));
      procedure->SetParamDescr(group, static_cast<uint64_t>(index), name, type, typeText,
                               semType);
      return;
    }
  }
  procedure->SetParamDescr(group, static_cast<uint64_t>(index), name, typeText, semType);
}
