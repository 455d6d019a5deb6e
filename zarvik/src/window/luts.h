// Look-up tables that map the gray values of one-channel images to display
// colours (set_lut).
#ifndef ZARVIK_WINDOW_LUTS_H
#define ZARVIK_WINDOW_LUTS_H

#include "window/colors.h"

#include <array>
#include <string>
#include <vector>

namespace zarvik {

using LutTable = std::array<Rgba, 256>;

// Names in the order query_lut reports them.
const std::vector<std::string>& LutNames();
// False for an unknown name.
bool MakeLut(const std::string& name, LutTable* table);

}  // namespace zarvik

#endif
