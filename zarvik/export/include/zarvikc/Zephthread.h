/* Thread run-time of exported programs: a par_start line runs one call of a
 * procedure or operator on its own thread. The call record takes copies of
 * the inputs and the addresses of the variables that receive the outputs;
 * par_join waits for the threads and writes their outputs into those
 * variables. A thread handle is an integer. */
#ifndef ZARVIKC_ZEPHTHREAD_H
#define ZARVIKC_ZEPHTHREAD_H

#include <zarvik/ztypes.h>

ZARVIK_BEGIN_C

typedef struct ZcThreadCall ZcThreadCall;
/* The function a thread runs: calls the procedure or operator with the
 * record's values (zc_thread_iobj ... zc_thread_octrl). */
typedef void (*ZcThreadStub)(ZcThreadCall* call);

ZARVIK_API ZcThreadCall* zc_thread_create(ZcThreadStub stub, int in_obj, int out_obj, int in_ctrl, int out_ctrl);
ZARVIK_API Zerror zc_thread_set_iobj(ZcThreadCall* call, int index, Zobject value);
ZARVIK_API Zerror zc_thread_set_ictrl(ZcThreadCall* call, int index, Ztuple value);
ZARVIK_API void zc_thread_bind_oobj(ZcThreadCall* call, int index, Zobject* target);
ZARVIK_API void zc_thread_bind_octrl(ZcThreadCall* call, int index, Ztuple* target);
/* Starts the thread; `handle` receives its number. */
ZARVIK_API Zerror zc_thread_start(ZcThreadCall* call, Ztuple* handle);

/* Inside a stub: the values of the call and the slots of its outputs. */
ZARVIK_API Zobject zc_thread_iobj(ZcThreadCall* call, int index);
ZARVIK_API Ztuple zc_thread_ictrl(ZcThreadCall* call, int index);
ZARVIK_API Zobject* zc_thread_oobj(ZcThreadCall* call, int index);
ZARVIK_API Ztuple* zc_thread_octrl(ZcThreadCall* call, int index);

/* Waits for every thread of `handles` and writes their outputs. A thread
 * that failed makes par_join fail with its error (a thrown value is
 * pending as thrown). Unknown handles: Z_ERR_WRONG_VALUE_BASE + 1. */
ZARVIK_API Zerror zc_par_join(Ztuple handles);

ZARVIK_END_C

#endif
