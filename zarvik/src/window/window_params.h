// Parameter descriptions shared by the window operators.
#ifndef ZARVIK_WINDOW_WINDOW_PARAMS_H
#define ZARVIK_WINDOW_WINDOW_PARAMS_H

#include "iconic/iconic_ops.h"

namespace zarvik {

inline ParamSpec InWindow(const char* desc = "Window handle.") {
  return {ParamClass::InputControl, "WindowHandle", "window", "handle", "", "", desc, false, ""};
}

inline const char* const kColorValues =
    "black,white,red,green,blue,dim gray,gray,light gray,cyan,magenta,yellow,medium slate blue,coral,slate "
    "blue,spring green,orange red,orange,dark olive green,pink,cadet blue,goldenrod,firebrick,dark "
    "turquoise,forest green,indian red,khaki,lime green,maroon,navy,orchid,salmon,sienna,violet,turquoise,lime,"
    "light blue";

}  // namespace zarvik

#endif
