//===- ZbEnvironment.cpp - Process-level services of the engine -----------===//

#include "utilities/ZbEnvironment.h"

#include "utilities/text/ZenString.h"

#include "zarvik/ztext.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<int64_t> s_engineThreadId{-1};

int64_t CurrentThreadId() { return static_cast<int64_t>(gettid()); }

bool IsQuote(char c) { return c == '"' || c == '\''; }

} // namespace

std::string GetEnvString(const char *name) {
  char *raw = ZGetEnv(name);
  if (!raw)
    return std::string();
  std::string value(raw);
  ZGetEnvFree(raw);
  if (value.empty())
    return value;
  if (ZGetZarlibEncoding() != Z_ENCODING_UTF8)
    value = Local8BitToUtf8(static_cast<const std::string &>(value));
  value = ReplaceChar(value, '\\', "/");
  if (!value.empty() && IsQuote(value.front()))
    value.erase(0, 1);
  if (!value.empty() && IsQuote(value.back()))
    value.pop_back();
  while (value.size() > 1 && value.back() == '/')
    value.pop_back();
  return value;
}

int SetLibraryCurrentDir(const char *path) {
  return ZSetCurDir(nullptr, path, Z_ENCODING_UTF8);
}

locale_t GetCLocale() {
  // Never freed: other threads may still be formatting at process exit.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return locale;
}

void WarnCallOutsideGuiThread(const char *method) {
  std::printf("Zephrel warning: called method %s unexpectedly in other thread "
              "than GUI thread\n",
              method ? method : "");
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}

int64_t GetEngineThreadId() { return s_engineThreadId.load(); }

void SetEngineThreadId(int64_t id) { s_engineThreadId.store(id); }

void RecordEngineThread() { s_engineThreadId.store(CurrentThreadId()); }

bool IsOutsideEngineThread() {
  int64_t engine = s_engineThreadId.load();
  return engine != -1 && engine != CurrentThreadId();
}
