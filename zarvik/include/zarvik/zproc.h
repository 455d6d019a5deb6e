/* Zarvik vision library: procedure contexts, per-thread system information
 * and the clock. */
#ifndef ZARVIK_ZPROC_H
#define ZARVIK_ZPROC_H

#include "ztypes.h"

ZARVIK_BEGIN_C

/* The calling thread's procedure context, created on first use and released
 * when the thread ends. Never null. */
ZARVIK_API Zproc_handle ZTSProcHandle(void);

/* Peak allocation (bytes) of the context's previous operator call: the most
 * that the call had allocated beyond what was live when it began. -1 while no
 * call has ended on the context; 0 for a null context. */
ZARVIK_API int64_t ZPHGet_PreviousMaxAlloc(Zproc_handle ph);

/* Per-thread system information of an execution thread: created when an
 * execution loop starts (it becomes current on the creating thread), pushed
 * and popped to run on a foreign thread. A handle cleared while pushed on
 * another thread stays valid there until it is popped. Unknown or cleared
 * handles and a pop without push give Z_ERR_SYSINFO. */
typedef struct Zsysinfo_rec* Zsysinfo_handle;
ZARVIK_API Zerror ZCreateTSPSysInfoHandle(Zsysinfo_handle* handle);
ZARVIK_API Zerror ZClearTSPSysInfoHandle(Zsysinfo_handle handle);
ZARVIK_API Zerror ZPushTSPSysInfoHandle(Zsysinfo_handle handle);
ZARVIK_API Zerror ZPopTSPSysInfoHandle(void);

/* Seconds since an arbitrary fixed start (monotonic). */
ZARVIK_API double ZElapsedSeconds(void);

ZARVIK_API double Zatan2(double a, double b);

ZARVIK_END_C

#endif
