// The settings registry with the program-wide settings and one settings
// file in a temporary directory for the whole test binary, so that windows
// can register, read and write their settings without touching the user's.
#ifndef ZEPH_TESTS_IDE_WINDOWS_WINDOW_TEST_SUPPORT_H
#define ZEPH_TESTS_IDE_WINDOWS_WINDOW_TEST_SUPPORT_H

#include <QString>

namespace window_test {

/// The program's settings file of this test binary.
QString SettingsFile();
/// Empties the settings file and drops every cached value.
void ClearSettings();

} // namespace window_test

#endif
