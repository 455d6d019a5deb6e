#include "window/colors.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace zarvik {
namespace {

struct NamedColor {
  const char* name;
  uint8_t r, g, b;
};

// Common X11 colour values.
constexpr NamedColor kNamed[] = {
    {"black", 0, 0, 0},
    {"white", 255, 255, 255},
    {"red", 255, 0, 0},
    {"green", 0, 255, 0},
    {"blue", 0, 0, 255},
    {"dim gray", 105, 105, 105},
    {"gray", 190, 190, 190},
    {"light gray", 211, 211, 211},
    {"cyan", 0, 255, 255},
    {"magenta", 255, 0, 255},
    {"yellow", 255, 255, 0},
    {"medium slate blue", 123, 104, 238},
    {"coral", 255, 127, 80},
    {"slate blue", 106, 90, 205},
    {"spring green", 0, 255, 127},
    {"orange red", 255, 69, 0},
    {"orange", 255, 165, 0},
    {"dark olive green", 85, 107, 47},
    {"pink", 255, 192, 203},
    {"cadet blue", 95, 158, 160},
    {"goldenrod", 218, 165, 32},
    {"firebrick", 178, 34, 34},
    {"dark turquoise", 0, 206, 209},
    {"forest green", 34, 139, 34},
    {"indian red", 205, 92, 92},
    {"khaki", 240, 230, 140},
    {"lime green", 50, 205, 50},
    {"maroon", 176, 48, 96},
    {"navy", 0, 0, 128},
    {"orchid", 218, 112, 214},
    {"salmon", 250, 128, 114},
    {"sienna", 160, 82, 45},
    {"violet", 238, 130, 238},
    {"turquoise", 64, 224, 208},
    {"lime", 0, 255, 0},
    {"light blue", 173, 216, 230},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseHex(const std::string& text, Rgba* color) {
  if (text.size() != 7 && text.size() != 9) return false;
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t k = 0; k < (text.size() - 1) / 2; ++k) {
    const int hi = HexDigit(text[1 + 2 * k]), lo = HexDigit(text[2 + 2 * k]);
    if (hi < 0 || lo < 0) return false;
    v[k] = static_cast<uint8_t>(hi * 16 + lo);
  }
  *color = Rgba{v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace

bool ParseColor(const std::string& text, Rgba* color) {
  if (!text.empty() && text[0] == '#') return ParseHex(text, color);
  for (const NamedColor& c : kNamed)
    if (text == c.name) {
      *color = Rgba{c.r, c.g, c.b, 255};
      return true;
    }
  return false;
}

std::string ColorHex(const Rgba& c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return buf;
}

const std::vector<std::string>& ColorNames() {
  static const auto* names = [] {
    auto* v = new std::vector<std::string>;
    for (const NamedColor& c : kNamed) v->push_back(c.name);
    return v;
  }();
  return *names;
}

const std::vector<int>& ColoredCounts() {
  static const std::vector<int> counts = {3, 6, 12};
  return counts;
}

std::vector<std::string> ColoredCycle(int n) {
  static const char* const kCycle[] = {"red",  "green",       "blue",        "cyan",
                                       "magenta", "yellow",   "medium slate blue", "coral",
                                       "slate blue", "spring green", "orange red", "orange"};
  std::vector<std::string> out;
  for (int i = 0; i < n && i < 12; ++i) out.push_back(kCycle[i]);
  return out;
}

Rgba HsiToRgb(double hue, double saturation, double intensity) {
  // Intensity is the mean of the three channels; saturation scales the
  // distance from gray along the hue direction.
  const double i = intensity / 255.0, s = std::clamp(saturation / 255.0, 0.0, 1.0);
  const double x = s * std::cos(hue), y = s * std::sin(hue);
  double r = i + (2.0 / 3.0) * x;
  double g = i - x / 3.0 + y / std::sqrt(3.0);
  double b = i - x / 3.0 - y / std::sqrt(3.0);
  auto to8 = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return Rgba{to8(r), to8(g), to8(b), 255};
}

void RgbToHsi(const Rgba& c, double* hue, double* saturation, double* intensity) {
  const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  const double i = (r + g + b) / 3.0;
  const double x = r - i;                            // = 2/3 * s cos(h)
  const double y = (g - b) * std::sqrt(3.0) / 2.0;   // = s sin(h)
  const double sx = x * 1.5;
  *hue = std::atan2(y, sx);
  if (*hue < 0) *hue += 2 * M_PI;
  *saturation = std::hypot(sx, y) * 255.0;
  *intensity = i * 255.0;
}

}  // namespace zarvik
