/* Zarvik vision library: dynamic libraries (plug-ins, acquisition
 * interfaces) over the system loader. */
#ifndef ZARVIK_ZDYNLIB_H
#define ZARVIK_ZDYNLIB_H

#include "ztypes.h"

ZARVIK_BEGIN_C

typedef void* ZDynLibHandle;
/* Opens the shared object at `path` (UTF-8) with its own symbol scope, all
 * symbols bound at once. A bare name is searched by the system loader; a
 * relative path with a directory part is resolved against the library's
 * current directory (ZSetCurDir). `flags` is reserved (0). Failures of all
 * three calls give Z_ERR_DYNLIB. */
ZARVIK_API Zerror ZDynLibOpen(const char* path, ZDynLibHandle* handle, int flags);
ZARVIK_API Zerror ZDynLibLookup(ZDynLibHandle handle, const char* symbol, void** function, int flags);
ZARVIK_API Zerror ZDynLibClose(ZDynLibHandle handle);
/* Text of the calling thread's last failed loader call; a successful call
 * clears it (""). */
ZARVIK_API const char* ZDynLibLastError(void);

ZARVIK_END_C

#endif
