// Display colours: named colours, "#rrggbb[aa]" values and the cycles of
// set_colored.
#ifndef ZARVIK_WINDOW_COLORS_H
#define ZARVIK_WINDOW_COLORS_H

#include <cstdint>
#include <string>
#include <vector>

namespace zarvik {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// A colour name of ColorNames() or "#rrggbb" / "#rrggbbaa" (hex digits in
// either case). False for anything else.
bool ParseColor(const std::string& text, Rgba* color);
// "#rrggbbaa" form of a colour.
std::string ColorHex(const Rgba& c);
// The named colours in the order query_color reports them.
const std::vector<std::string>& ColorNames();
// The colour counts set_colored accepts (3, 6, 12).
const std::vector<int>& ColoredCounts();
// The first n colours of the set_colored cycle (n from ColoredCounts):
// red, green, blue; then cyan, magenta, yellow; then medium slate blue,
// coral, slate blue, spring green, orange red, orange.
std::vector<std::string> ColoredCycle(int n);
// Hue in radians, saturation and intensity 0..255, as red, green, blue.
Rgba HsiToRgb(double hue, double saturation, double intensity);
void RgbToHsi(const Rgba& c, double* hue, double* saturation, double* intensity);

}  // namespace zarvik

#endif
