//===- ZenProcLineImportOp.cpp - Making procedures of a path callable -----===//

#include "codemodel/lines/operations/ZenProcLineImportOp.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenPathUtils.h"
#include "utilities/text/ZenString.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

/// The kind of source record an import asks for.
constexpr int ImportSourceKind = 4;

ZenExternProcMngr *Manager() {
  ZenExternProcMngr::CreateInstance();
  return ZenExternProcMngr::Instance();
}

} // namespace

ZenProcLineImportOp::ZenProcLineImportOp(const ZenProcLineImportOp &other)
    : ZenProcLineDeclareOp(other), path(other.path) {
  positions[0] = other.positions[0];
  positions[1] = other.positions[1];
}

ZenProcLineImportOp::~ZenProcLineImportOp() {
  if (declared)
    SetDeclared(false);
  ReleaseSource();
}

ZenProcLine *ZenProcLineImportOp::Clone() const {
  return new ZenProcLineImportOp(*this);
}

std::string ZenProcLineImportOp::ExpandEnvironmentVariables(
    const std::string &text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t open = text.find('%', pos);
    if (open == std::string::npos)
      break;
    size_t close = text.find('%', open + 1);
    if (close == std::string::npos)
      break;
    out.append(text, pos, open - pos);
    if (close == open + 1) {
      out += '%';
    } else {
      std::string name = text.substr(open + 1, close - open - 1);
      std::string value = GetEnvString(name.c_str());
      out += value.empty() ? text.substr(open, close - open + 1) : value;
    }
    pos = close + 1;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

bool ZenProcLineImportOp::SetParamText(ZenProcLineParam *param,
                                       const std::string &text, bool, bool,
                                       bool keepParseResult) {
  if (!StoreParamText(param, text, keepParseResult))
    return false;
  param->DropErrors();
  path.clear();
  positions[0] = positions[1] = 0;
  thirdValue = 0;
  // The text is read anew: its earlier errors no longer apply.
  SetFlags(ParamSyntaxError, false, true);

  auto fail = [&](int code, int32_t start, int32_t end, const char *message) {
    const int32_t range[4] = {start, start, end, end};
    AddParamError(param, code, range, 1, ZbTranslate(message), ParamSyntaxError);
  };
  size_t pos = 0;
  while (pos < text.size() && IsSeparator(text[pos]))
    ++pos;
  bool readable = true;
  if (pos >= text.size()) {
    fail(21070, 0, -1, "empty import statement");
    readable = false;
  }
  std::string written;
  if (readable && (text[pos] == '"' || text[pos] == '\'')) {
    size_t close = text.find(text[pos], pos + 1);
    if (close == std::string::npos) {
      fail(21139, 0, -1, "unmatched quote in path");
      readable = false;
    } else {
      written = text.substr(pos + 1, close - pos - 1);
      pos = close + 1;
    }
  } else if (readable) {
    size_t first = pos;
    while (pos < text.size() && !IsSeparator(text[pos]))
      ++pos;
    written = text.substr(first, pos - first);
  }
  if (readable) {
    std::string cleaned = written.empty() ? std::string() : NormalizePath(written);
    if (!written.empty() && (cleaned.empty() || cleaned == "."))
      path = "./";
    else
      path = ExpandEnvironmentVariables(cleaned);
    while (true) {
      while (pos < text.size() && IsSeparator(text[pos]))
        ++pos;
      if (pos >= text.size() || text.compare(pos, 2, "//") == 0)
        break;
      size_t first = pos;
      while (pos < text.size() && !IsSeparator(text[pos]))
        ++pos;
      fail(21064, static_cast<int32_t>(first),
           pos < text.size() ? static_cast<int32_t>(pos) : -1,
           "unknown optional parameter");
    }
  }
  ZenExternProcMngr *manager = Manager();
  manager->ClearStateFlag();
  SetDeclared(IsActive());
  manager->ClearStateFlag();
  return true;
}

void ZenProcLineImportOp::BuildText(std::string &out, bool) {
  out = BuildLinePrefix(true) + "import " + TrimString(GetDeclarationText()) +
        BuildTrailingComment();
}

std::string ZenProcLineImportOp::ResolvePath(const std::string &importPath,
                                             const std::string &origin) {
  // Absolute: empty, rooted ("/", "//") or with a drive.
  if (importPath.empty() || importPath[0] == '/' ||
      (importPath.size() > 1 && importPath[1] == ':'))
    return importPath;
  ZenProcLineParam *param = GetParamCount(2) > 0 ? GetParam(2, 0) : nullptr;
  auto fail = [&](const char *message) {
    const int32_t range[4] = {7, 7, -1, -1};
    AddParamError(param, 21064, range, 2, ZbTranslate(message),
                  ImportPathUnresolved);
    return std::string();
  };
  if (origin.empty())
    return fail("relative import path can't be resolved without absolute origin");
  if (!HasNoFlag(ImportPathUnresolved))
    SetFlags(ImportPathUnresolved, false, true);
  std::list<std::string> parts = SplitString(importPath, '/');
  std::list<std::string> base = SplitString(origin, '/');
  parts.remove(std::string());
  base.remove(std::string());
  if (!base.empty())
    base.pop_back();
  while (!parts.empty() && (parts.front() == "." || parts.front() == "..")) {
    const bool up = parts.front() == "..";
    parts.pop_front();
    if (!up)
      continue;
    if (base.empty())
      return fail("relative import path is incompatible with absolute origin "
                  "and can't be resolved");
    base.pop_back();
  }
  std::string resolved = JoinStrings(base, "/") + "/" + JoinStrings(parts, "/");
  // The origin's root stays: "//" of a share and, on POSIX, the single "/"
  // that makes it absolute.
  if (origin.compare(0, 2, "//") == 0)
    resolved = "//" + resolved;
  else if (origin[0] == '/')
    resolved = "/" + resolved;
  return resolved;
}

bool ZenProcLineImportOp::ResolveImport() {
  ZenProcedure *procedure = GetProcedure();
  if (!procedure)
    return false;
  std::string resolved = ResolvePath(path, procedure->GetFilePath());
  if (resolved == resolvedPath && (resolved.empty() || source))
    return false;
  resolvedPath = resolved;
  ReleaseSource();
  if (IsActive()) {
    if (!resolvedPath.empty())
      source = Manager()->GetSourceData(resolvedPath, ImportSourceKind, false,
                                        procedure, this);
    declared = true;
  } else {
    declared = false;
  }
  return true;
}

void ZenProcLineImportOp::SetDeclared(bool on) {
  on = on && IsActive();
  if (on == declared)
    return;
  if (!on) {
    resolvedPath.clear();
    if (source) {
      ReleaseSource();
      ReresolveCalls();
    }
    declared = false;
    return;
  }
  if (ResolveImport())
    ReresolveCalls();
}

ZenProcedure *ZenProcLineImportOp::FindProcedure(const std::string &name,
                                                 bool includeInactive,
                                                 bool includePrivate) const {
  return source ? source->FindProcedure(name, includeInactive, includePrivate)
                : nullptr;
}

int ZenProcLineImportOp::GetSourceState() const {
  return source ? source->kind : -1;
}

void ZenProcLineImportOp::DetachSource(ZenProcSourceData *record) {
  if (!record || record != source)
    return;
  source = nullptr;
  if (record->ownerLine == this)
    record->ownerLine = nullptr;
  declared = false;
}

void ZenProcLineImportOp::ReleaseSource() {
  ZenProcSourceData *held = source;
  if (!held)
    return;
  DetachSource(held);
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
    manager->ReleaseSourceData(held, true, false);
}

void ZenProcLineImportOp::ReresolveCalls() {
  // The call lines after this one may now find, or lose, their procedure.
  if (ZenProcedure *procedure = GetProcedure())
    procedure->RebindCallLinesFrom(GetNext());
}
