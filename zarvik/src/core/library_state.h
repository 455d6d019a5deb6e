// Process-wide library state kept by the core.
#ifndef ZARVIK_CORE_LIBRARY_STATE_H
#define ZARVIK_CORE_LIBRARY_STATE_H

#include <string>

namespace zarvik {

// Freezes the operator table and marks the library initialised.
void InitialiseLibrary();
// The documentation language ("en_US" unless set).
std::string CurrentLanguage();

}  // namespace zarvik

#endif
