#include "system/system_params.h"

#include "ops/image_dirs.h"
#include "proc_internal.h"

#include <zarvik/zerror.h>
#include <zarvik/zmemory.h>
#include <zarvik/ztext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace zarvik {
namespace {

constexpr const char* kVersion = "23.05";
constexpr const char* kLastUpdate = "2023-05-31";
constexpr const char* kRevision = "0";

// Largest pixel memory of one new image (all channels), checked before the
// pixels are allocated.
constexpr Zlong kDefaultMaxImageBytes = Zlong{1} << 32;

constexpr Zerror kWrongName = Z_ERR_WRONG_VALUE_BASE + 1;
constexpr Zerror kWrongValueType = Z_ERR_WRONG_TYPE_BASE + 2;
constexpr Zerror kWrongValue = Z_ERR_WRONG_VALUE_BASE + 2;
constexpr Zerror kWrongValueCount = Z_ERR_WRONG_COUNT_BASE + 2;

using Getter = std::function<SysValue()>;
using Setter = std::function<Zerror(const SysValue&)>;

struct ParamDef {
  Getter get;
  Setter set;  // empty: read-only
};

std::recursive_mutex g_mutex;  // guards every stored value below
std::map<std::string, SysValue>& Stored() {
  static auto* stored = new std::map<std::string, SysValue>;
  return *stored;
}
DefaultImage g_default_image;

std::string QueryRoot() {
  char* root = ZGetZarvikRoot();
  std::string r = root ? root : ".";
  ZGetEnvFree(root);
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r;
}

// The installation root. Without ZARVIKROOT it is found from the library's
// own file, which cannot change while the process runs, so it is asked once:
// the documentation queries need it every time.
std::string Root() {
  const char* env = std::getenv("ZARVIKROOT");
  if (env && *env) return QueryRoot();
  static const std::string* library_root = new std::string(QueryRoot());
  return *library_root;
}

std::string LibraryPath() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&GetSystemParam), &info) && info.dli_fname) return info.dli_fname;
  return "";
}

// A directory parameter: its set value, else the computed default.
std::string DirParam(const char* name, const std::function<std::string()>& fallback) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    auto it = Stored().find(name);
    if (it != Stored().end() && !it->second.empty()) return it->second[0].s;
  }
  return fallback();
}

// ZARVIKIMAGES, else the directories read_image searches by default.
std::string ImageDirDefault() { return DefaultImageDirectoriesText(); }

Zerror OneText(const SysValue& v, std::string* s) {
  if (v.size() != 1) return kWrongValueCount;
  if (v[0].type != Z_TYPE_STRING) return kWrongValueType;
  *s = v[0].s;
  return Z_MSG_TRUE;
}

Zerror OneInt(const SysValue& v, Zlong* l) {
  if (v.size() != 1) return kWrongValueCount;
  if (v[0].type == Z_TYPE_INT) {
    *l = v[0].l;
    return Z_MSG_TRUE;
  }
  // Numbers given as text ("512") are accepted as well.
  if (v[0].type == Z_TYPE_STRING && !v[0].s.empty()) {
    char* end = nullptr;
    long long n = std::strtoll(v[0].s.c_str(), &end, 10);
    if (*end == '\0') {
      *l = n;
      return Z_MSG_TRUE;
    }
  }
  return kWrongValueType;
}

SysValue StoredOr(const std::string& name, const SysValue& fallback) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  auto it = Stored().find(name);
  return it == Stored().end() ? fallback : it->second;
}

void Store(const std::string& name, SysValue v) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  Stored()[name] = std::move(v);
}

// A stored text parameter that accepts one of `choices`.
ParamDef Choice(const std::string& name, std::vector<std::string> choices, const std::string& initial) {
  return {[name, initial] { return StoredOr(name, SysText(initial)); },
          [name, choices](const SysValue& v) {
            std::string s;
            Zerror err = OneText(v, &s);
            if (err != Z_MSG_TRUE) return err;
            if (std::find(choices.begin(), choices.end(), s) == choices.end()) return kWrongValue;
            Store(name, SysText(s));
            return Z_MSG_TRUE;
          }};
}

ParamDef Flag(const std::string& name, bool initial) { return Choice(name, {"true", "false"}, initial ? "true" : "false"); }

ParamDef IntParam(const std::string& name, Zlong lo, Zlong hi, Zlong initial) {
  return {[name, initial] { return StoredOr(name, SysInt(initial)); },
          [name, lo, hi](const SysValue& v) {
            Zlong l = 0;
            Zerror err = OneInt(v, &l);
            if (err != Z_MSG_TRUE) return err;
            if (l < lo || l > hi) return kWrongValue;
            Store(name, SysInt(l));
            return Z_MSG_TRUE;
          }};
}

ParamDef Fixed(SysValue value) { return {[value] { return value; }, nullptr}; }

// A global int switched by "true"/"false".
ParamDef GlobalFlag(int* global) {
  return {[global] { return SysText(__atomic_load_n(global, __ATOMIC_RELAXED) ? "true" : "false"); },
          [global](const SysValue& v) {
            std::string s;
            Zerror err = OneText(v, &s);
            if (err != Z_MSG_TRUE) return err;
            if (s != "true" && s != "false") return kWrongValue;
            __atomic_store_n(global, s == "true" ? 1 : 0, __ATOMIC_RELAXED);
            return Z_MSG_TRUE;
          }};
}

ParamDef DirectoryParam(const std::string& name, std::function<std::string()> fallback) {
  return {[name, fallback] { return SysText(DirParam(name.c_str(), fallback)); },
          [name](const SysValue& v) {
            std::string s;
            Zerror err = OneText(v, &s);
            if (err != Z_MSG_TRUE) return err;
            if (s.empty())
              Store(name, {});  // back to the default
            else
              Store(name, SysText(s));
            return Z_MSG_TRUE;
          }};
}

ParamDef ImageExtent(Zlong DefaultImage::*field) {
  return {[field] { return SysInt(GetDefaultImage().*field); },
          [field](const SysValue& v) {
            Zlong l = 0;
            Zerror err = OneInt(v, &l);
            if (err != Z_MSG_TRUE) return err;
            if (l < 1 || l > (Zlong{1} << 31)) return kWrongValue;
            DefaultImage image = GetDefaultImage();
            image.*field = l;
            SetDefaultImage(image);
            return Z_MSG_TRUE;
          }};
}

// Where the calling thread keeps its "tsp_clip_region": in the system
// information current on the thread (so an execution instance keeps it
// across the threads it runs on), else in the thread itself.
std::atomic<int>& ThreadClipSlot() {
  thread_local std::atomic<int> own{-1};
  Zsysinfo_handle info = CurrentSysInfo();
  return info ? info->clip_region : own;
}

bool Avx2Supported() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

Zlong ProcessorCount() {
  unsigned n = std::thread::hardware_concurrency();
  return n ? n : 1;
}

const std::map<std::string, ParamDef>& Params() {
  static const auto* params = new std::map<std::string, ParamDef>{
      {"add_progress_callback",
       {[] { return StoredOr("add_progress_callback", SysInt(0)); },
        [](const SysValue& v) {
          if (v.size() > 1) return kWrongValueCount;
          Store("add_progress_callback", v.empty() ? SysInt(0) : v);
          return Z_MSG_TRUE;
        }}},
      {"avx2_supported", Fixed(SysText(Avx2Supported() ? "true" : "false"))},
      {"border_shape_models", Flag("border_shape_models", false)},
      {"border_width", IntParam("border_width", 0, 1000, 2)},
      {"bundle_version", Fixed(SysTexts({kVersion, std::string(kVersion) + "." + kRevision, kLastUpdate}))},
      {"cancel_draw_result", Flag("cancel_draw_result", false)},
      {"clip_region", Flag("clip_region", true)},
      {"do_low_error", GlobalFlag(&ZDoLowError)},
      {"edition", Fixed(SysText("standard"))},
      {"empty_region_result", Choice("empty_region_result", {"exception", "true", "false", "fail", "void"}, "exception")},
      {"example_dir", DirectoryParam("example_dir", [] { return Root() + "/examples"; })},
      {"file_version", Fixed(SysText(kVersion))},
      {"filename_encoding", Choice("filename_encoding", {"utf8", "locale"}, "utf8")},
      {"flush_graphic", Flag("flush_graphic", true)},
      {"height", ImageExtent(&DefaultImage::height)},
      {"help_dir", DirectoryParam("help_dir", [] { return Root() + "/help"; })},
      {"image_dir", DirectoryParam("image_dir", ImageDirDefault)},
      {"int2_bits", IntParam("int2_bits", -1, 16, -1)},
      {"int_zooming", Flag("int_zooming", true)},
      {"last_update", Fixed(SysText(kLastUpdate))},
      {"graphics_stack", Flag("graphics_stack", false)},
      {"library_fullname", {[] { return SysText(LibraryPath()); }, nullptr}},
      {"locale_codeset", {[] { return SysText(ZGetLocal8bitCodesetRaw()); }, nullptr}},
      {"max_image_bytes", IntParam("max_image_bytes", 1, INT64_MAX, kDefaultMaxImageBytes)},
      {"opengl_info", Fixed(SysText("No OpenGL support included."))},
      {"parallel_zarvik", Fixed(SysText("true"))},
      {"processor_num", {[] { return SysInt(ProcessorCount()); }, nullptr}},
      {"product_edition", Fixed(SysText("standard"))},
      {"read_zarvik_files_encoding_fallback",
       Choice("read_zarvik_files_encoding_fallback", {"utf8", "locale"}, "locale")},
      {"revision", Fixed(SysText(kRevision))},
      {"store_empty_region", Flag("store_empty_region", true)},
      {"trace_memory", GlobalFlag(&ZTraceMemory)},
      {"tsp_clip_region",
       {[] { return SysText(ClipRegionEnabled() ? "true" : "false"); },
        [](const SysValue& v) {
          std::string s;
          Zerror err = OneText(v, &s);
          if (err != Z_MSG_TRUE) return err;
          if (s != "true" && s != "false") return kWrongValue;
          ThreadClipSlot().store(s == "true" ? 1 : 0, std::memory_order_relaxed);
          return Z_MSG_TRUE;
        }}},
      {"use_window_thread", Flag("use_window_thread", false)},
      {"version", Fixed(SysText(kVersion))},
      {"width", ImageExtent(&DefaultImage::width)},
      {"zarvik_magna", Fixed(SysText("false"))},
  };
  return *params;
}

// Checks in report order, with their initial state.
const std::vector<std::pair<std::string, bool>>& CheckDefaults() {
  static const auto* checks = new std::vector<std::pair<std::string, bool>>{
      {"give_error", true}, {"ref_give_error", true}, {"clear", true},      {"ref_clear", true},
      {"father", true},     {"data", false},          {"interface", false}, {"memory", false},
      {"color", true},      {"text", true},           {"region", false},    {"operator", false},
  };
  return *checks;
}

std::map<std::string, bool>& Checks() {
  static auto* checks = [] {
    auto* m = new std::map<std::string, bool>;
    for (const auto& c : CheckDefaults()) (*m)[c.first] = c.second;
    return m;
  }();
  return *checks;
}

}  // namespace

Zerror GetSystemParam(const std::string& name, SysValue* value) {
  auto it = Params().find(name);
  if (it == Params().end()) return kWrongName;
  *value = it->second.get();
  return Z_MSG_TRUE;
}

Zerror SetSystemParam(const std::string& name, const SysValue& value) {
  auto it = Params().find(name);
  if (it == Params().end() || !it->second.set) return kWrongName;
  return it->second.set(value);
}

std::vector<std::string> SystemParamNames() {
  std::vector<std::string> names;
  for (const auto& p : Params()) names.push_back(p.first);
  return names;
}

Zerror GetSystemInfo(const std::string& item, SysValue* value) {
  static const char* const kParamItems[] = {"help_dir",    "example_dir",      "image_dir",
                                            "version",     "file_version",     "revision",
                                            "last_update", "library_fullname", "processor_num"};
  for (const char* p : kParamItems)
    if (item == p) return GetSystemParam(item, value);
  if (item == "parameters") {
    *value = SysTexts(SystemParamNames());
    return Z_MSG_TRUE;
  }
  return kWrongName;
}

std::string HelpDir() {
  SysValue v;
  GetSystemParam("help_dir", &v);
  return v.empty() ? std::string() : v[0].s;
}

Zerror SetChecks(const std::vector<std::string>& checks) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  // Validate all first: a rejected list changes nothing.
  std::map<std::string, bool> next = Checks();
  for (size_t i = 0; i < checks.size(); ++i) {
    std::string name = checks[i];
    bool on = true;
    if (!name.empty() && name[0] == '~') {
      on = false;
      name.erase(0, 1);
    }
    if (name == "all") {
      for (auto& c : next) c.second = on;
    } else if (name == "default" && on) {
      for (const auto& c : CheckDefaults()) next[c.first] = c.second;
    } else {
      auto it = next.find(name);
      if (it == next.end()) return kWrongName;
      it->second = on;
    }
  }
  Checks() = std::move(next);
  return Z_MSG_TRUE;
}

std::vector<std::string> GetChecks() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  std::vector<std::string> out;
  for (const auto& c : CheckDefaults()) out.push_back((Checks()[c.first] ? "" : "~") + c.first);
  return out;
}

bool CheckEnabled(const std::string& name) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  auto it = Checks().find(name);
  return it != Checks().end() && it->second;
}

bool ClipRegionEnabled() {
  const int thread_value = ThreadClipSlot().load(std::memory_order_relaxed);
  if (thread_value >= 0) return thread_value == 1;
  SysValue v;
  GetSystemParam("clip_region", &v);
  return !v.empty() && v[0].s == "true";
}

int64_t MaxImageBytes() {
  SysValue v;
  GetSystemParam("max_image_bytes", &v);
  return v.empty() ? kDefaultMaxImageBytes : v[0].l;
}

DefaultImage GetDefaultImage() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  return g_default_image;
}

void GrowDefaultImage(Zlong width, Zlong height) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_default_image.width = std::max(g_default_image.width, width);
  g_default_image.height = std::max(g_default_image.height, height);
}

void SetDefaultImage(const DefaultImage& image) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_default_image = image;
}

}  // namespace zarvik
