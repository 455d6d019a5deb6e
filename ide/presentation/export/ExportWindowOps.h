//===- ExportWindowOps.h - The environment's operators in exported code -*- C++ -*-===//
//
// Exported programs have no graphics windows of the environment: they keep
// a stack of the library's windows they opened, and the environment's
// display operators (dev_display, dev_set_color, ...) become the library
// operators they stand for, called with the active window of that stack.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_EXPORTWINDOWOPS_H
#define ZEPH_EXPORT_EXPORTWINDOWOPS_H

#include <string>

class ZenProcLine;

/// The library operator an environment operator stands for: "disp_obj" for
/// dev_display, else the name without "dev_"; empty when the library has
/// no operator of that name.
std::string ExportLibraryOperatorFor(const std::string &devName);

/// The library operator an environment operator's line calls, with the
/// window's index among its control inputs in `windowPosition` (-1 when it
/// takes none); empty for a line that calls none.
std::string ExportEnvironmentCall(ZenProcLine *line, int &windowPosition);

/// Whether the line's operator takes a window handle; `position` is then
/// the window's index among the library operator's control inputs.
/// dev_get_window takes one too (position unchanged).
bool ExportWindowOperatorCall(ZenProcLine *line, int &position);

/// The environment's operators that the C and C++ writers write as code:
/// the window stack, dev_clear_obj, dev_error_var, dev_set_check and those
/// that stand for a library operator.
bool IsExportedEnvironmentOperator(ZenProcLine *line);

/// The environment's own operators without counterpart in exported code;
/// they are written as comments. `testMode` 1 drops wait_seconds too.
bool IsSpecialDevOperator(ZenProcLine *line, int testMode);

#endif
