// Copying: the payload writer and the choice of procedures and paths that
// go with the copied lines.
#include "clipboard/ZuiClipboard.h"

#include "clipboard/ZuiPayload.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenParamDescr.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include <algorithm>
#include <set>

namespace {

enum Tag : uint8_t { LineRecord = 0, ProcedureRecord = 1, PathList = 2, SkipMarker = 3,
                     Header = 4 };

const char *const kParStartBegin = "__par_start__begin__";
const char *const kParStartEnd = "__par_start__end__";

/// The text lines of a copy: split at line feeds, a last empty part dropped.
QStringList TextLines(const QString &text) {
  QStringList lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

/// Whether the call named `name` stands complete in the copied text; only
/// the first and the last line of a selection may be cut.
bool IsCallComplete(const QStringList &text, size_t i, size_t n, const std::string &name) {
  QString qname = QString::fromStdString(name);
  if (i == 0) {
    for (int t = 0; t < text.size(); ++t) {
      if (text[t].contains(qname))
        return true;
      if (!text[t].trimmed().endsWith('\\'))
        return false;
    }
    return false;
  }
  if (i == n - 1 && n > 1) {
    for (int t = text.size() - 1; t > 0; --t) {
      if (text[t].contains(qname))
        return true;
      if (!text[t - 1].trimmed().endsWith('\\'))
        return false;
    }
    return false;
  }
  return true;
}

void AddOnce(std::vector<ZenProcedure *> &set, ZenProcedure *procedure) {
  if (std::find(set.begin(), set.end(), procedure) == set.end())
    set.push_back(procedure);
}

void AddOnce(std::list<std::string> &paths, const std::string &path) {
  if (std::find(paths.begin(), paths.end(), path) == paths.end())
    paths.push_back(path);
}

std::string DirectoryOf(const std::string &filePath) {
  size_t slash = filePath.rfind('/');
  if (slash == std::string::npos)
    return "./";
  return slash == 0 ? "/" : filePath.substr(0, slash);
}

/// The parameter name with the marker of its vector dimension.
std::string NameWithVectorMarker(const ZenParamDescr &param) {
  const ZenVarType &type = param.GetType();
  if (type.dimension == 0)
    return param.GetName();
  std::string marker;
  if (type.kind >= ZenVarType::KindControl && type.kind <= ZenVarType::KindHandle)
    marker = "?ctrl_vector" + std::to_string(type.dimension);
  else if (type.kind == ZenVarType::KindIconic)
    marker = "?iconic_vector" + std::to_string(type.dimension);
  else
    marker = "?invalid";
  return param.GetName() + marker;
}

bool IsInvalid(ZenProcLine *line) {
  return !line->IsComment() && !line->HasNoFlag(ZenProcLine::LineOrConnectionMask);
}

} // namespace

ZuiClipboard *ZuiClipboard::Instance() {
  static ZuiClipboard *instance = new ZuiClipboard;
  return instance;
}

ZuiClipboard::ZuiClipboard() : m_clipboard(QGuiApplication::clipboard()) {}

ZuiClipboard::~ZuiClipboard() { ClearReadState(); }

void ZuiClipboard::ClearReadState() {
  m_version = 0;
  for (ZenProcLine *line : m_lines)
    delete line;
  m_lines.clear();
  for (ZenProcedure *procedure : m_procedures)
    delete procedure;
  m_procedures.clear();
  m_paths.clear();
}

void ZuiClipboard::Copy(const std::vector<ZenProcLine *> &lines, const QString &text) {
  if (std::none_of(lines.begin(), lines.end(), [](ZenProcLine *line) { return line; }))
    return;
  QByteArray payload = WritePayload(lines, text);
  auto *mime = new QMimeData;
  mime->setText(m_copiedText);
  mime->setData(MimeType, payload);
  m_clipboard->setMimeData(mime, QClipboard::Clipboard);
}

QByteArray ZuiClipboard::WritePayload(const std::vector<ZenProcLine *> &lines,
                                      const QString &text) {
  m_copiedText = text;
  if (m_copiedText.isEmpty())
    for (ZenProcLine *line : lines)
      if (line)
        m_copiedText += QString::fromStdString(line->GetText()) + '\n';
  QStringList textLines = TextLines(m_copiedText);

  ZuiPayloadWriter out;
  out.BeginRecord(Header);
  out.Int(FormatVersion);
  out.EndRecord();

  std::vector<ZenProcedure *> pasteSet, referenceSet;
  std::list<std::string> paths;
  size_t n = lines.size();
  for (size_t i = 0; i < n; ++i) {
    ZenProcLine *line = lines[i];
    if (!line)
      continue;
    if (ZenProcedure *called = line->GetCalledProcedure()) {
      if (called->IsLocal(false)) {
        if (called->GetProtectionState() == 0) {
          bool complete = IsCallComplete(textLines, i, n, line->GetOperatorName());
          std::vector<ZenProcedure *> &set = complete ? pasteSet : referenceSet;
          AddOnce(set, called);
          std::set<ZenProcedure *> more;
          called->CollectCalledProcedureSet(more, true);
          for (ZenProcedure *procedure : more)
            AddOnce(set, procedure);
        }
      } else if (called->IsExternal()) {
        AddOnce(paths, DirectoryOf(called->GetFilePath()));
      } else if (ZenProcLibrary *library = called->GetLibrary()) {
        AddOnce(paths, library->GetFilePath());
      }
    }
    out.BeginRecord(LineRecord);
    WriteLine(out, line);
    out.EndRecord();
  }
  if (!paths.empty()) {
    out.BeginRecord(PathList);
    out.Int(static_cast<int32_t>(paths.size()));
    for (const std::string &path : paths)
      out.String(path);
    out.EndRecord();
  }
  for (ZenProcedure *procedure : referenceSet) {
    if (std::find(pasteSet.begin(), pasteSet.end(), procedure) != pasteSet.end())
      continue;
    out.BeginRecord(SkipMarker);
    out.EndRecord();
    out.BeginRecord(ProcedureRecord);
    WriteProcedure(out, procedure);
    out.EndRecord();
  }
  for (ZenProcedure *procedure : pasteSet) {
    out.BeginRecord(ProcedureRecord);
    WriteProcedure(out, procedure);
    out.EndRecord();
  }
  return out.Data();
}

void ZuiClipboard::WriteLine(ZuiPayloadWriter &out, ZenProcLine *line) {
  uint8_t active = line->IsActive() ? 1 : 0;
  if (IsInvalid(line)) {
    // Kept as its text, so that it comes back as the user left it.
    out.String("comment");
    out.Byte(active);
    for (int32_t count : {0, 0, 1, 0})
      out.Int(count);
    out.String("\xC2\xA0" + line->GetText());
    return;
  }
  std::string name = line->GetOperatorName();
  if (line->IsParStart())
    name = kParStartBegin + line->GetThreadParamText() + kParStartEnd + name;
  out.String(name);
  out.Byte(active);
  int64_t counts[4];
  line->GetParamCounts(counts);
  for (int64_t count : counts)
    out.Int(static_cast<int32_t>(count));
  for (int group = 0; group < 4; ++group)
    for (int64_t i = 0; i < counts[group]; ++i)
      out.String(line->GetParamText(group, static_cast<uint64_t>(i)));
}

void ZuiClipboard::WriteProcedure(ZuiPayloadWriter &out, ZenProcedure *procedure) {
  out.String(procedure->GetName());
  int64_t counts[4] = {0, 0, 0, 0};
  procedure->GetParamCounts(counts);
  for (int64_t count : counts)
    out.Int(static_cast<int32_t>(count));
  for (int group = 0; group < 4; ++group)
    for (int64_t i = 0; i < counts[group]; ++i) {
      ZenParamDescr *param = procedure->GetParamDescr(group, static_cast<uint64_t>(i));
      out.String(param ? NameWithVectorMarker(*param) : std::string());
      out.String(param ? param->GetDefaultType() : std::string());
      out.String(param ? param->GetSemType() : std::string());
    }
  uint64_t lineCount = procedure->GetLineCount();
  out.Int(static_cast<int32_t>(lineCount));
  for (uint64_t i = 0; i < lineCount; ++i)
    WriteLine(out, procedure->GetLine(i));
  out.String(procedure->GetShortDescription());
  out.String(procedure->GetChapter());
  if (ZenProcDocu *docu = procedure->GetDocu()) {
    std::string xml;
    docu->WriteXml(xml);
    out.String(xml);
  }
}
