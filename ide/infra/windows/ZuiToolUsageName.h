//===- ZuiToolUsageName.h - Tool names for the usage statistics -*- C++ -*-===//
//
// A tool window is registered under an id such as "zoom_window_03"; the
// statistics get the name without the counter, in CamelCase, and the
// counter as the event's value.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUITOOLUSAGENAME_H
#define ZEPH_IDE_WINDOWS_ZUITOOLUSAGENAME_H

#include <QString>

/// Splits an id at "_": a last part ending in a digit is the count (0 when
/// it is no number) and the rest the name; otherwise the whole id with 1.
void SplitToolIdForUsage(const QString &id, QString &name, int &count);
/// "zoom_window" -> "ZoomWindow".
QString ToCamelCase(const QString &text);

#endif
