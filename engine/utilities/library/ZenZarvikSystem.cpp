//===- ZenZarvikSystem.cpp - Encoding, paths and system parameters -------===//

#include "utilities/library/ZenZarvik.h"

#include "utilities/text/ZenString.h"
#include "utilities/library/ZenZarvikTuple.h"

#include <zarvik/zoperators.h>
#include <zarvik/ztext.h>

namespace {

/// Takes over a text the library allocated: copies it and frees it.
std::string TakeLibraryText(char *text) {
  std::string copy = text ? text : "";
  if (text)
    ZGetEnvFree(text);
  return copy;
}

} // namespace

// String encoding ------------------------------------------------------------

int ZenZarvik::GetLibraryEncoding() { return ZGetZarlibEncoding(); }

int ZenZarvik::SetLibraryEncoding(int encoding) {
  return ZSetZarlibEncoding(encoding);
}

ZenZarvik::SetUtf8EncodingGuard::SetUtf8EncodingGuard(bool switchNow)
    : m_savedEncoding(GetLibraryEncoding()) {
  if (switchNow)
    SetLibraryEncoding(Z_ENCODING_UTF8);
}

ZenZarvik::SetUtf8EncodingGuard::~SetUtf8EncodingGuard() {
  SetLibraryEncoding(m_savedEncoding);
}

// Paths and system information ----------------------------------------------

ZenPath ZenZarvik::GetRootPath() {
  std::string root = TakeLibraryText(ZGetZarvikRoot());
  Local8BitToUtf8(&root);
  return ZenPath(root, 1);
}

ZenPath ZenZarvik::GetSourceRoot() {
  std::string root = TakeLibraryText(ZGetEnv("ZARVIK_SOURCE_DIR"));
  if (root.empty())
    root = TakeLibraryText(ZGetZarvikRootPh());
  Local8BitToUtf8(&root);
  return ZenPath(root, 1);
}

std::string ZenZarvik::GetSystemInfo(const std::string &name) {
  ZenScopedTuple query(name);
  ZenScopedTuple answer;
  if (T_get_system_info(query.Get(), answer.Ptr()) != Z_MSG_TRUE ||
      answer.Length() != 1)
    return std::string();
  std::string text;
  if (!ZenTupleString(answer.Get(), 0, &text) || text.empty())
    return std::string();
  for (char &c : text)
    if (c == '\\')
      c = '/';
  if (!text.empty() && (text.front() == '"' || text.front() == '\''))
    text.erase(0, 1);
  if (!text.empty() && (text.back() == '"' || text.back() == '\''))
    text.pop_back();
  if (!text.empty() && text.back() == '/')
    text.pop_back();
  return text;
}

std::string ZenZarvik::GetExampleDir() { return GetSystemInfo("example_dir"); }

void ZenZarvik::GetHelpDir(std::string &out) { out = GetSystemInfo("help_dir"); }

// System parameters ----------------------------------------------------------

int ZenZarvik::GetSystem(const Zctuple &name, Zctuple &out) {
  F_destroy_tuple(&out);
  return T_get_system(name, &out);
}

int ZenZarvik::SetSystem(const Zctuple &name, const Zctuple &value) {
  return T_set_system(name, value);
}

int ZenZarvik::ExchangeSystem(const Zctuple &name, const Zctuple &newValue,
                              Zctuple &oldValue) {
  F_destroy_tuple(&oldValue);
  T_get_system(name, &oldValue);
  return T_set_system(name, newValue);
}

ZenZarvik::SetSystemGuard::SetSystemGuard(const char *name, const char *value) {
  ZenResetTuple(m_name);
  ZenResetTuple(m_saved);
  F_init_s(&m_name, name);
  ZenScopedTuple newValue(value);
  ExchangeSystem(m_name, newValue.Get(), m_saved);
}

ZenZarvik::SetSystemGuard::SetSystemGuard(const char *name, Zlong value) {
  ZenResetTuple(m_name);
  ZenResetTuple(m_saved);
  F_init_s(&m_name, name);
  ZenScopedTuple newValue(value);
  ExchangeSystem(m_name, newValue.Get(), m_saved);
}

ZenZarvik::SetSystemGuard::~SetSystemGuard() {
  SetSystem(m_name, m_saved);
  F_destroy_tuple(&m_saved);
  F_destroy_tuple(&m_name);
}
