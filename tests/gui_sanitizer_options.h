// Included once into each user-interface test binary. Qt's offscreen
// platform plug-in keeps its screen objects until the process ends; under
// AddressSanitizer they are not reported as leaks. Full stacks are needed
// to see the plug-in in them (Qt is built without frame pointers). Options
// given in ASAN_OPTIONS still come after these.
#ifndef ZEPH_TESTS_GUI_SANITIZER_OPTIONS_H
#define ZEPH_TESTS_GUI_SANITIZER_OPTIONS_H

extern "C" const char *__asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char *__lsan_default_suppressions() { return "leak:libqoffscreen.so\n"; }

#endif
