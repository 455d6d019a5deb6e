/* Zarvik vision library: error numbers, their texts and the per-thread
 * extended error information of the last failed operator. */
#ifndef ZARVIK_ZERROR_H
#define ZARVIK_ZERROR_H

#include "ztypes.h"

ZARVIK_BEGIN_C

/* Error numbers with a fixed meaning (callers rely on them). */
#define Z_ERR_WRONG_TYPE_BASE 1200   /* + k: wrong type of control input k (1-based) */
#define Z_ERR_WRONG_VALUE_BASE 1300  /* + k: wrong value of control input k */
#define Z_ERR_WRONG_COUNT_BASE 1400  /* + k: wrong number of values of control input k */
#define Z_ERR_ICONIC_BASE 1500       /* + k: wrong iconic input k */
#define Z_ERR_CTRL_EXPECTED 2460
#define Z_ERR_ICONIC_EXPECTED 2461
#define Z_ERR_MISSING_OBJECT 4051
#define Z_ERR_WRONG_OPERATOR 8000
#define Z_ERR_BAD_VECTOR 9580
#define Z_ERR_NO_MEMORY 6001
#define Z_ERR_BAD_HANDLE 2454
#define Z_ERR_WRONG_HANDLE_TYPE 2455
#define Z_ERR_HANDLE_CYCLE 2456
#define Z_ERR_INDEX_RANGE 6040
#define Z_ERR_THREAD 5900
#define Z_ERR_MUTEX 5901
#define Z_ERR_SYSINFO 5902 /* unknown or cleared system-information handle, pop without push */
#define Z_ERR_ENCODING 5280
#define Z_ERR_HANDLE_KIND_UNSUPPORTED 5290 /* no writer for this handle kind; file untouched */
#define Z_ERR_FILE_OPEN 5200
#define Z_ERR_FILE_READ 5201
#define Z_ERR_FILE_WRITE 5202
#define Z_ERR_NOT_FOUND 5203
#define Z_ERR_DYNLIB 5210
#define Z_ERR_STOPPED 5100     /* the operator was stopped by the IDE */
#define Z_ERR_STOPPED_DRAW 5101 /* a drawing operator was cancelled */
#define Z_ERR_MOUSE_OUTSIDE 5110 /* get_mposition: the pointer is not over the window */

/* Text of an error number in UTF-8 (plain ASCII); unknown numbers get
 * "Unknown error number <n>". The result is owned by the library and stays
 * valid, except for texts of unknown numbers once many different ones were
 * asked for: those are then kept per thread until the thread's next call. */
ZARVIK_API const char* ZErrText(Zerror err);

/* Low-level errors: conditions inside the library that no operator returns
 * as its code. An application callback receives every such message (on the
 * thread that met the condition, the message without a line end); the
 * system parameter "do_low_error" only decides whether the library also
 * prints it to standard error. A null callback removes it. */
typedef void (*ZLowLevelErrorProc)(const char* message);
ZARVIK_API void ZSetLowLevelErrorCallbackProc(ZLowLevelErrorProc proc);
/* Copies the text of `err` into `text` (at most 1024 bytes with the zero). */
ZARVIK_API Zerror ZErrorMessage(Zerror err, char* text);
/* Tuple form: err_tuple holds one integer (a real with an integral value is
 * taken too); out gets one string. Any other input: 1201 (wrong type) or
 * 1401 (wrong number of values), and `out` is left as it was. */
ZARVIK_API Zerror T_get_error_text(Zctuple err_tuple, Zctuple* out);

/* Extended error information of the calling thread: the operator that
 * failed last, its extended code and message. When something is recorded the
 * three outputs hold one string, one integer and one string; otherwise all
 * three are empty tuples. The information is kept in the thread's procedure
 * context (ZTSProcHandle) until it is cleared or replaced. */
ZARVIK_API Zerror T_get_extended_error_info(Zctuple* operator_name, Zctuple* error_code, Zctuple* message);
ZARVIK_API Zerror ZSetExtendedErrorInfo(Zproc_handle ph, Zlong code, const char* message);
ZARVIK_API Zerror ZClearExtendedErrorInfo(Zproc_handle ph);
/* Records the failing operator's name along with code and message; used by
 * the operator call path. */
ZARVIK_API Zerror ZSetExtendedErrorOperator(Zproc_handle ph, const char* operator_name, Zlong code,
                                            const char* message);
/* A handle on which extended error information can be set for a line that
 * another thread ran on behalf of the calling thread. It is the calling
 * thread's own context, so whatever is set on it is what the calling thread
 * reads afterwards with T_get_extended_error_info. The operator number is
 * remembered: ZSetExtendedErrorInfo on the handle records that operator's
 * name (when the number names an operator), as the other thread's capture
 * had it. */
ZARVIK_API Zproc_handle ZTSHProcIndepend(Zlong operator_number);

/* Non-zero (the default): low-level errors are printed to standard error. */
ZARVIK_API extern int ZDoLowError;

ZARVIK_END_C

#endif
