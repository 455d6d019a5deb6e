#include "window/window_defaults.h"

#include "window/colors.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace zarvik {
namespace {

std::mutex g_mutex;
std::string g_type = "X-Window";
std::map<std::string, std::string> g_attrs = {
    {"background_color", "black"}, {"border_color", "white"}, {"window_title", ""}};

}  // namespace

const std::vector<std::string>& WindowTypeNames() {
  static const std::vector<std::string> names = {"X-Window", "WIN32-Window", "pixmap", "buffer"};
  return names;
}

std::string DefaultWindowType() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_type;
}

bool SetDefaultWindowType(const std::string& type) {
  const auto& names = WindowTypeNames();
  if (std::find(names.begin(), names.end(), type) == names.end()) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_type = type;
  return true;
}

const std::vector<std::string>& WindowAttrNames() {
  static const std::vector<std::string> names = {"background_color", "border_color", "window_title"};
  return names;
}

bool GetWindowAttr(const std::string& name, std::string* value) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_attrs.find(name);
  if (it == g_attrs.end()) return false;
  *value = it->second;
  return true;
}

int SetWindowAttr(const std::string& name, const std::string& value) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_attrs.find(name);
  if (it == g_attrs.end()) return 1;
  Rgba unused;
  if (name != "window_title" && !ParseColor(value, &unused)) return 2;
  it->second = value;
  return 0;
}

}  // namespace zarvik
