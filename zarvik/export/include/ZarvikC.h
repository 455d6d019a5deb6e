/* The C interface that exported programs include: the library's own C
 * interface, the operators in tuple mode (T_<operator>, tuple records passed
 * by value, outputs through pointers) and in simple mode (<operator>, plain
 * C values), and the small helpers the exported statements use. */
#ifndef ZARVIKC_H
#define ZARVIKC_H

#include <stdlib.h>

#include <zarvik/zarvik.h>
#include <zarvik/zdict_ops.h>
#include <zarvik/zimage_ops.h>
#include <zarvik/zobject_ops.h>
#include <zarvik/zserial.h>
#include <zarvik/ztuple_ops.h>

#include "zarvikc/ZarvikC_ops.h"
#include "zarvikc/Zvector.h"

ZARVIK_BEGIN_C

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif
typedef int ZBOOL;

/* A tuple that holds nothing; every tuple variable starts as this. */
#define ZTUPLE_INITIALIZER {{0}, 0, 0, 0, 0, 0, 0, 0}
#define UNDEF_PAR Z_TYPE_UNDEF
#define ZARVIKC_ZNULL ((Zphandle)0)


/* ---- Tuples ---- */
/* Releases what the tuple holds; it is then empty and reusable. */
ZARVIK_API void zc_clear(Ztuple* t);
/* dst becomes a deep copy of src (dst may be src). */
ZARVIK_API Zerror zc_copy(Ztuple src, Ztuple* dst);
/* Replaces what t holds by one value. */
ZARVIK_API void zc_set_i(Ztuple* t, Zlong value);
ZARVIK_API void zc_set_d(Ztuple* t, double value);
ZARVIK_API void zc_set_s(Ztuple* t, const char* value);
/* The null handle is the only handle a program can name. */
ZARVIK_API void zc_set_h(Ztuple* t, Zphandle value);
/* Truth of a condition: one number, non-zero means true. */
ZARVIK_API Zerror zc_truth(Ztuple t, int* result);
/* 1 when the tuple is the single integer 1 (a test verdict), else 0. */
ZARVIK_API int zc_is_one(Ztuple t);
/* The integer a switch selects on. */
ZARVIK_API Zerror zc_case_value(Ztuple t, int* result);

/* Tuple helpers of the generated main routine. */
ZARVIK_API Zerror create_tuple(Ztuple* t, Zlong length);
ZARVIK_API Zerror destroy_tuple(Ztuple t);
ZARVIK_API Zerror zc_set_system_i(const char* name, Zlong value);
ZARVIK_API void SetZcInterfaceStringEncodingIsUtf8(ZBOOL utf8);

/* ---- Objects ---- */
ZARVIK_API void zc_obj_clear(Zobject* o);
/* *dst takes over *src (which becomes empty); its old object is released. */
ZARVIK_API void zc_obj_move(Zobject* dst, Zobject* src);
ZARVIK_API Zerror zc_obj_copy(Zobject src, Zobject* dst);

/* ---- for loops: end and step are read once, the index on every test ---- */
typedef struct ZcFor {
  Ztuple end;
  Ztuple step;
  int descending;
} ZcFor;
#define ZCFOR_INITIALIZER {ZTUPLE_INITIALIZER, ZTUPLE_INITIALIZER, 0}
/* Starts a loop (releasing what an earlier run left, e.g. after a break). */
ZARVIK_API Zerror zc_for_init(ZcFor* loop, Ztuple end, Ztuple step);
/* Releases what a loop holds; for the end of the procedure. */
ZARVIK_API void zc_for_clear(ZcFor* loop);
ZARVIK_API int zc_for_test(ZcFor* loop, Ztuple index);
ZARVIK_API void zc_for_step(ZcFor* loop, Ztuple* index);

/* ---- Errors ----
 * A failed call is recorded for the calling thread and control goes to the
 * catch section or to the procedure's end; a caller tests
 * zc_error_pending() after every procedure call. */
ZARVIK_API int zc_failed(Zerror err);
ZARVIK_API int zc_error_pending(void);
/* A catch section takes the pending error: [code, text] or what was thrown. */
ZARVIK_API void zc_catch_error(Ztuple* exception);
ZARVIK_API void zc_throw(Ztuple value);
/* Takes the pending error away: 1 when a value was thrown (then in
 * *thrown), else 0 with the error number in *code. */
ZARVIK_API int zc_take_pending(Ztuple* thrown, Zerror* code);
/* At the program's end: reports a pending error on stderr; 1 when there
 * was one, else 0. */
ZARVIK_API int zc_report_pending_error(void);
/* Takes the pending error away and answers its code (2 when none; a thrown
 * value gives its first element when that is an integer, else 5): the
 * result of an exported procedure called as a plug-in operator. */
ZARVIK_API Zerror zc_take_error_code(void);
/* dev_set_check: "give_error" and "~give_error" switch for the calling
 * thread whether failing operators fail the program (as the environment
 * switches its own run, not the library); other modes go to set_check. */
ZARVIK_API Zerror zc_set_check(Ztuple mode);
/* The error variable of dev_error_var: *variable becomes the call's result
 * code (2 for success); answers err. */
ZARVIK_API Zerror zc_store_error(Ztuple* variable, Zerror err);

/* ---- The graphics windows a program opened, the last one on top. The
 * active window is the top one; set_active moves a window of the stack to
 * the top. The library's windows are drawn into memory, so programs run
 * without a display. ---- */
ZARVIK_API int zeph_window_stack_is_open(void);
/* A copy of the handle goes on top. */
ZARVIK_API void zeph_window_stack_push(Ztuple window);
/* *window becomes the top window, which leaves the stack (empty when none). */
ZARVIK_API void zeph_window_stack_pop(Ztuple* window);
/* *window becomes a copy of the active window (empty when none). */
ZARVIK_API void zeph_window_stack_get_active(Ztuple* window);
ZARVIK_API void zeph_window_stack_set_active(Ztuple window);

ZARVIK_END_C

#endif
