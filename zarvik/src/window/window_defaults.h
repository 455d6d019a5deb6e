// Library-wide defaults for windows opened later: the window type
// (set_window_type) and the window attributes (set_window_attr).
#ifndef ZARVIK_WINDOW_WINDOW_DEFAULTS_H
#define ZARVIK_WINDOW_WINDOW_DEFAULTS_H

#include <string>
#include <vector>

namespace zarvik {

// Every type is accepted and remembered; windows are always opened as
// "buffer" windows, whatever type was asked for.
const std::vector<std::string>& WindowTypeNames();
std::string DefaultWindowType();
bool SetDefaultWindowType(const std::string& type);  // false: unknown type

// "background_color" (a colour, "black"), "border_color" (a colour,
// "white"), "window_title" (any text, "").
const std::vector<std::string>& WindowAttrNames();
bool GetWindowAttr(const std::string& name, std::string* value);
// 1: unknown name, 2: unusable value, 0: set.
int SetWindowAttr(const std::string& name, const std::string& value);

}  // namespace zarvik

#endif
