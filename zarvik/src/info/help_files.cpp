#include "info/help_files.h"
#include "core/library_state.h"
#include "core/operator_registry.h"
#include "info/param_text.h"
#include "system/system_params.h"

#include <zarvik/zerror.h>
#include <zarvik/zoperators.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace zarvik {
namespace {

std::string Field(const char* text) {
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    switch (*p) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      default: out += *p;
    }
  }
  return out;
}

Zerror MakeDirs(const std::string& dir) {
  std::string partial;
  std::stringstream ss(dir);
  std::string part;
  if (!dir.empty() && dir[0] == '/') partial = "/";
  while (std::getline(ss, part, '/')) {
    if (part.empty()) continue;
    partial += part + "/";
    if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return Z_ERR_FILE_WRITE;
  }
  return Z_MSG_TRUE;
}

// Written to a temporary name and renamed, so a reader never sees half a file.
Zerror WriteFile(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return Z_ERR_FILE_OPEN;
    f << text;
    if (!f.flush()) return Z_ERR_FILE_WRITE;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return Z_ERR_FILE_WRITE;
  }
  return Z_MSG_TRUE;
}

}  // namespace

std::string HelpFilePath(const std::string& language, const std::string& kind) {
  return HelpDir() + "/operators_" + language + "." + kind;
}

bool HelpFilesInstalled() { return access(HelpFilePath(CurrentLanguage(), "ref").c_str(), R_OK) == 0; }

Zerror WriteHelpFiles(const std::string& directory, const std::string& language) {
  if (directory.empty() || language.empty() || language.find('/') != std::string::npos)
    return Z_ERR_WRONG_VALUE_BASE + 1;
  Zerror err = MakeDirs(directory);
  if (err != Z_MSG_TRUE) return err;

  std::string num, idx, ref, key;
  int count = OperatorCount();
  for (int i = 0; i < count; ++i) {
    const OperatorSpec& op = *OperatorByIndex(i);
    num += std::to_string(i) + "\t" + op.name + "\n";
    idx += std::string(op.name) + "\t" + std::to_string(i) + "\t" + Field(op.chapter) + "\t" +
           Field(op.sub_chapter) + "\n";
    key += std::string(op.name) + "\t\n";
    ref += "op\t" + std::string(op.name) + "\t" + Field(op.chapter) + "\t" + Field(op.sub_chapter) + "\t" +
           Field(op.module) + "\t" + Field(op.short_description) + "\n";
    for (const auto& p : op.params)
      ref += "par\t" + std::string(ParamClassName(p.cls)) + "\t" + Field(p.name) + "\t" + Field(p.sem_type) + "\t" +
             Field(p.default_type) + "\t" + Field(p.default_value) + "\t" + Field(p.value_list) + "\t" +
             (p.modified ? "true" : "false") + "\t" + Field(p.file_ext) + "\t" + Field(p.description) + "\n";
  }
  std::string sta = "format\t1\nversion\t23.05\nlanguage\t" + language + "\noperators\t" + std::to_string(count) + "\n";

  const std::string prefix = directory + "/operators_" + language + ".";
  // The count file last: a complete set is recognised by it.
  const std::pair<const char*, const std::string*> files[] = {
      {"ref", &ref}, {"idx", &idx}, {"key", &key}, {"sta", &sta}, {"num", &num}};
  for (const auto& f : files) {
    err = WriteFile(prefix + f.first, *f.second);
    if (err != Z_MSG_TRUE) return err;
  }
  return Z_MSG_TRUE;
}

}  // namespace zarvik

extern "C" Zerror ZWriteHelpFiles(const char* directory, const char* language) {
  if (!directory || !language) return Z_ERR_WRONG_VALUE_BASE + 1;
  return zarvik::WriteHelpFiles(directory, language);
}
