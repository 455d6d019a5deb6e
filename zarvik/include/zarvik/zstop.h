/* Zarvik vision library: the IDE's stop hooks. ZephStop raises a process
 * wide flag that long-running operators poll (ZStopRequested); a drawing
 * operator waiting for input returns on code 21. ZephReleaseStop clears it
 * before the next run. */
#ifndef ZARVIK_ZSTOP_H
#define ZARVIK_ZSTOP_H

#include "ztypes.h"

ZARVIK_BEGIN_C

#define Z_STOP_SOFT 20
#define Z_STOP_HARD 21

ZARVIK_API void ZephStop(int code, int flag);
ZARVIK_API void ZephReleaseStop(void);
/* The code of the pending stop (20 or 21), or 0 when none is pending. */
ZARVIK_API int ZStopRequested(void);

ZARVIK_END_C

#endif
