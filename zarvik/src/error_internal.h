// Error texts and low-level error output inside the library.
#ifndef ZARVIK_SRC_ERROR_INTERNAL_H
#define ZARVIK_SRC_ERROR_INTERNAL_H

#include <zarvik/ztypes.h>

#include <string>

namespace zarvik {

// Text of a number with a text of its own, or null.
const char* FixedErrorText(Zerror err);

// Text of any number: a fixed text, a parameter-range text ("Wrong value of
// control parameter 3") or "Unknown error number <n>".
std::string ErrorText(Zerror err);

// True when ErrorText(err) is not the unknown-number text.
bool IsKnownError(Zerror err);

// Prints "zarvik: <message>" to standard error while ZDoLowError is set.
void LowError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zarvik

#endif
