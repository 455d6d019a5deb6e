//===- ZbEnvironment.h - Process-level services of the engine ---*- C++ -*-===//
//
// Environment variables read as paths, the vision library's current
// directory, the shared "C" locale for number conversions, and the check for
// engine calls that arrive on a thread other than the one that created the
// engine.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZBENVIRONMENT_H
#define ZENGINE_UTILITIES_ZBENVIRONMENT_H

#include <clocale>
#include <cstdint>
#include <locale.h>
#include <string>

/// The variable's value as a path: UTF-8, "/" separators, without enclosing
/// quotes or trailing "/" (a lone "/" stays). Empty when unset.
std::string GetEnvString(const char *name);

/// Sets the library's current directory to `path` (UTF-8); returns the
/// library's result code. The process's working directory stays unchanged.
int SetLibraryCurrentDir(const char *path);

/// The process's "C" locale, created on first use and kept to the end. Number
/// conversions pass it so that they write and read "." in every user locale.
locale_t GetCLocale();

/// Prints the wrong-thread warning naming `method`, then pauses one second
/// so that such calls stand out in timings. The call goes on afterwards.
void WarnCallOutsideGuiThread(const char *method);

/// The engine thread: the thread that created the engine, -1 until recorded.
int64_t GetEngineThreadId();
void SetEngineThreadId(int64_t id);
/// Records the calling thread as the engine thread.
void RecordEngineThread();
/// True when an engine thread is recorded and the caller is another thread.
bool IsOutsideEngineThread();

#endif
