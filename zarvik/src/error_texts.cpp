// The table of error texts. Numbers 1201..1599 name the control or iconic
// parameter at fault (1-based) and are formed from their range.
#include "error_internal.h"

#include <zarvik/zerror.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace zarvik {
namespace {

struct ErrorEntry {
  Zerror number;
  const char* text;
};

// Sorted by number.
constexpr ErrorEntry kErrorTexts[] = {
    {Z_MSG_TRUE, "No error"},
    {Z_MSG_FALSE, "Result is false"},
    {Z_MSG_VOID, "No result"},
    {Z_MSG_FAIL, "Operation failed or not supported"},
    {Z_ERR_BAD_HANDLE, "Invalid handle"},
    {Z_ERR_WRONG_HANDLE_TYPE, "Wrong handle type"},
    {Z_ERR_HANDLE_CYCLE, "Handles cannot be cleared: they reference each other in a cycle"},
    {Z_ERR_CTRL_EXPECTED, "Wrong kind of value: a control value was expected"},
    {Z_ERR_ICONIC_EXPECTED, "Wrong kind of value: an iconic object was expected"},
    {Z_ERR_MISSING_OBJECT, "Missing iconic object"},
    {Z_ERR_STOPPED, "Operator stopped"},
    {Z_ERR_STOPPED_DRAW, "Drawing cancelled"},
    {Z_ERR_MOUSE_OUTSIDE, "Mouse pointer is not inside the window"},
    {Z_ERR_FILE_OPEN, "Cannot open file"},
    {Z_ERR_FILE_READ, "Error while reading a file"},
    {Z_ERR_FILE_WRITE, "Error while writing a file"},
    {Z_ERR_NOT_FOUND, "File or directory not found"},
    {Z_ERR_DYNLIB, "Cannot load dynamic library or find one of its symbols"},
    {Z_ERR_ENCODING, "Invalid text encoding, code set or character sequence"},
    {Z_ERR_HANDLE_KIND_UNSUPPORTED, "Handle kind not supported yet"},
    {Z_ERR_THREAD, "Thread error: cannot create, join or release a thread"},
    {Z_ERR_MUTEX, "Lock error: mutex, condition or read-write mutex not initialised, not owned or in use"},
    {Z_ERR_SYSINFO, "Unknown or cleared system information handle"},
    {Z_ERR_NO_MEMORY, "Not enough memory"},
    {Z_ERR_INDEX_RANGE, "Index out of range"},
    {Z_ERR_WRONG_OPERATOR, "Wrong operator number"},
    {Z_TIMEOUT, "Timeout"},
    {Z_ERR_BAD_VECTOR, "Malformed serialized vector"},
};

constexpr bool TextsAreSorted() {
  for (size_t i = 1; i < std::size(kErrorTexts); ++i)
    if (kErrorTexts[i - 1].number >= kErrorTexts[i].number) return false;
  return true;
}
static_assert(TextsAreSorted(), "error texts are looked up by binary search");

struct ErrorRange {
  Zerror base;  // base + 1 is parameter 1
  const char* format;
};

constexpr ErrorRange kErrorRanges[] = {
    {Z_ERR_WRONG_TYPE_BASE, "Wrong type of control parameter %d"},
    {Z_ERR_WRONG_VALUE_BASE, "Wrong value of control parameter %d"},
    {Z_ERR_WRONG_COUNT_BASE, "Wrong number of values of control parameter %d"},
    {Z_ERR_ICONIC_BASE, "Wrong or missing object in iconic parameter %d"},
};

const ErrorRange* RangeOf(Zerror err) {
  for (const ErrorRange& range : kErrorRanges)
    if (err > range.base && err < range.base + 100) return &range;
  return nullptr;
}

std::string Format(const char* format, int value) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

const char* FixedErrorText(Zerror err) {
  auto it = std::lower_bound(std::begin(kErrorTexts), std::end(kErrorTexts), err,
                             [](const ErrorEntry& e, Zerror n) { return e.number < n; });
  return it != std::end(kErrorTexts) && it->number == err ? it->text : nullptr;
}

bool IsKnownError(Zerror err) { return FixedErrorText(err) || RangeOf(err); }

std::string ErrorText(Zerror err) {
  if (const char* text = FixedErrorText(err)) return text;
  if (const ErrorRange* range = RangeOf(err)) return Format(range->format, err - range->base);
  return Format("Unknown error number %d", err);
}

}  // namespace zarvik
