// Library-internal additions to handles.
#ifndef ZARVIK_SRC_HANDLE_INTERNAL_H
#define ZARVIK_SRC_HANDLE_INTERNAL_H

#include <zarvik/zhandle.h>

namespace zarvik {

// For kinds whose payload can be closed while references remain (a closed
// window): `is_open(payload)` returning 0 makes ZHandleIsValid answer 0.
// Register once, before handles of the kind exist.
void SetHandleOpenCheck(const Zhandle_type* type, int (*is_open)(void* payload));

}  // namespace zarvik

#endif
