/* Zarvik vision library: dynamic libraries (plug-ins, acquisition
 * interfaces) over the system loader. */
#ifndef ZARVIK_ZDYNLIB_H
#define ZARVIK_ZDYNLIB_H

#include "ztypes.h"

ZARVIK_BEGIN_C

typedef void* ZDynLibHandle;
/* Opens the shared object at `path` (UTF-8). */
ZARVIK_API Zerror ZDynLibOpen(const char* path, ZDynLibHandle* handle, int flags);
ZARVIK_API Zerror ZDynLibLookup(ZDynLibHandle handle, const char* symbol, void** function, int flags);
ZARVIK_API Zerror ZDynLibClose(ZDynLibHandle handle);
/* Text of the last loader failure of the calling thread ("" when none). */
ZARVIK_API const char* ZDynLibLastError(void);

ZARVIK_END_C

#endif
