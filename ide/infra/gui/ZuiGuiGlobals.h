//===- ZuiGuiGlobals.h - Process-wide values of the GUI layer ---*- C++ -*-===//
//
// Set up once: the types queued signals carry, the GUI thread's identity,
// whether the vision library draws with OpenGL, the default item editor,
// and the file-dialog filters and extension list of images.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIGUIGLOBALS_H
#define ZEPH_IDE_GUI_ZUIGUIGLOBALS_H

#include <QString>

#include <string>
#include <thread>
#include <vector>

/// Runs once, on the thread that becomes the GUI thread, after the
/// application object exists; raises 21012 when the library cannot say
/// whether it has OpenGL (then a later call tries again).
void InitGuiGlobals();
bool AreGuiGlobalsInitialised();
/// The thread that ran InitGuiGlobals; a default id before.
std::thread::id GetGuiThreadId();
/// True until InitGuiGlobals asked the library.
bool HasOpenGlSupport();

/// Fills the image filters and extensions; true. Runs once before main.
bool InitImageFileFilters();
const std::vector<std::string> &ImageFileExtensions();
const QString &ImageReadFileFilter();
const QString &ImageWriteFileFilter();
const QString &IconicObjectFilterName();

/// The current local time in a Qt time format (UTF-8 in and out).
std::string CurrentTimeString(const std::string &format);

#endif
