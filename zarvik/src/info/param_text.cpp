#include "info/param_text.h"

#include <cstdlib>
#include <cstring>

namespace zarvik {
namespace {

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool ParseInt(const std::string& s, Zlong* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end != '\0') return false;
  *out = v;
  return true;
}

bool ParseReal(const std::string& s, double* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (*end != '\0') return false;
  *out = v;
  return true;
}

}  // namespace

const char* ParamClassName(ParamClass cls) {
  switch (cls) {
    case ParamClass::InputObject: return "input_object";
    case ParamClass::OutputObject: return "output_object";
    case ParamClass::InputControl: return "input_control";
    case ParamClass::OutputControl: return "output_control";
  }
  return "";
}

std::vector<std::string> SplitList(const char* text) {
  std::vector<std::string> out;
  if (!text || !*text) return out;
  const char* start = text;
  for (const char* p = text;; ++p) {
    if (*p == ',' || *p == '\0') {
      out.emplace_back(start, p);
      if (*p == '\0') break;
      start = p + 1;
    }
  }
  return out;
}

SysValue TypedList(const char* text, const char* default_type) {
  const std::string type = default_type ? default_type : "";
  const bool integer = type == "integer", real = type == "real" || type == "number";
  SysValue v;
  for (const auto& item : SplitList(text)) {
    SysElem e;
    std::string t = Trimmed(item);
    if (integer && ParseInt(t, &e.l))
      e.type = Z_TYPE_INT;
    else if ((integer || real) && ParseReal(t, &e.d))
      e.type = Z_TYPE_REAL;
    else
      e.s = item;
    v.push_back(std::move(e));
  }
  return v;
}

std::vector<std::string> TypeList(const char* default_type) {
  const std::string type = default_type ? default_type : "";
  if (type == "integer") return {"integer"};
  if (type == "real" || type == "number") return {"real", "integer"};
  if (type == "handle") return {"handle"};
  if (type == "object") return {"object"};
  if (type == "string") return {"string"};
  return {"integer", "real", "string"};
}

}  // namespace zarvik
