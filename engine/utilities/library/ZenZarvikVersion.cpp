//===- ZenZarvikVersion.cpp - The library's version texts ----------------===//

#include "utilities/library/ZenZarvik.h"

#include "utilities/library/ZenZarvikTuple.h"

#include <zarvik/zoperators.h>

namespace {

// Written once at library start-up, before other engine threads exist.
bool g_versionLoaded = false;
std::string g_fileVersion;
std::string g_lastUpdate;

void ReadVersionText(const char *name, std::string &value) {
  ZenScopedTuple query(name);
  ZenScopedTuple answer;
  if (T_get_system(query.Get(), answer.Ptr()) != Z_MSG_TRUE)
    return;
  if (!ZenTupleString(answer.Get(), 0, &value))
    value.clear();
}

} // namespace

void ZenZarvik::LoadVersionInfo() {
  g_versionLoaded = true;
  ReadVersionText("file_version", g_fileVersion);
  ReadVersionText("last_update", g_lastUpdate);
}

std::string ZenZarvik::GetFileVersion() {
  if (!g_versionLoaded)
    LoadVersionInfo();
  return g_fileVersion;
}

std::string ZenZarvik::GetLastUpdate() {
  if (!g_versionLoaded)
    LoadVersionInfo();
  return g_lastUpdate;
}
