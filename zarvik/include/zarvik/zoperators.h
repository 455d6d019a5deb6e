/* Zarvik vision library: the operator table, operator information, calling
 * operators and the system operators.
 *
 * Operators are numbered 0..ZGVGet_NumOp()-1 in byte order of their names;
 * the numbering is fixed once the table is first queried. Every operator of
 * the library is a system operator (ZGVGet_NumSysOp() == ZGVGet_NumOp()).
 *
 * Tuple mode (T_<operator>): input control parameters are tuples passed by
 * value, output control parameters are caller-owned valid tuples. Outputs
 * are written only on success: the old contents of an out tuple are then
 * released and replaced. On failure the outputs are left untouched.
 *
 * Operator documentation (T_get_operator_info, T_get_param_info,
 * get_param_info, T_get_param_names) is served only while the help files of
 * the current language are installed (see ZWriteHelpFiles); without them
 * these queries fail with Z_ERR_NOT_FOUND. Parameter counts, types, the
 * parameter-number query and the name search work without help files.
 * Unknown operator: 1301; unknown parameter: 1302; unknown slot: the slot
 * argument's wrong-value number.
 */
#ifndef ZARVIK_ZOPERATORS_H
#define ZARVIK_ZOPERATORS_H

#include "ztypes.h"

ZARVIK_BEGIN_C

/* ---- Library state and the operator table ---- */

/* Non-zero once a procedure context was created (ZCreateHProc). */
ZARVIK_API int IsInitZarlib(void);
ZARVIK_API int ZGVGet_NumOp(void);
ZARVIK_API int ZGVGet_NumSysOp(void);
/* Language of the operator documentation, "en_US" by default. The result is
 * owned by the library and stays valid for the life of the process. */
ZARVIK_API const char* ZGVGet_Language(void);
/* Accepts a code of the form "xx_YY"; anything else: 1301. */
ZARVIK_API Zerror ZSetLanguage(const char* language);
/* Name of operator `index` (library-owned, stays valid), or null. */
ZARVIK_API const char* ZLILogicalName(int index);
/* Number of the operator, -1 when unknown. */
ZARVIK_API int ZFindProcNumber(const char* name);
ZARVIK_API int get_operator_id(const char* name);
/* Parameter counts; 0 for an unknown operator. */
ZARVIK_API int ZOIGet_NumInpObjPar(int index);
ZARVIK_API int ZOIGet_NumOutpObjPar(int index);
ZARVIK_API int ZOIGet_NumInpCtrlPar(int index);
ZARVIK_API int ZOIGet_NumOutpCtrlPar(int index);
ZARVIK_API int ZLINumInpObjPar(int op);
ZARVIK_API int ZLINumOutpObjPar(int op);
ZARVIK_API int ZLINumInpCtrlPar(int op);
ZARVIK_API int ZLINumOutpCtrlPar(int op);

/* ---- Procedure contexts and calling operators ---- */

/* An operator-call context; the first creation initialises the library
 * (freezes the operator table). `reserved` is 0. */
ZARVIK_API Zerror ZCreateHProc(int reserved, Zproc_handle* ph);
/* Deletes a context of ZCreateHProc at once (`reserved` 0, `mode` 2). */
ZARVIK_API Zerror ZDeleteHProc(Zproc_handle ph, int reserved, int mode);

/* Calls operator `op` with arrays sized by its parameter counts. The output
 * arrays need no initialisation. Afterwards every output key the operator
 * did not produce is Z_KEY_NOT_PRODUCED and every output tuple it did not
 * produce has the capacity Z_CAPACITY_NOT_PRODUCED and holds nothing; this
 * holds on success and on error, where all outputs are released. A produced
 * output tuple is a valid tuple owned by the caller. On error the calling
 * thread's extended error information names the operator. Unknown `op`:
 * Z_ERR_WRONG_OPERATOR. */
ZARVIK_API Zerror T_call_zarvik_by_id(int op, const Zkey* in_obj, Zkey* out_obj, const Zctuple* in_ctrl,
                                      Zctuple* out_ctrl);

/* Step-by-step calls for compiled code. Object indices are 1-based, tuple
 * indices 0-based. Input tuples are copied (CLIStoreICTEnc), so the caller's
 * records may change afterwards. After a successful ZLICallProcedure:
 * ZLIGetOutputObject hands over the output key (Z_KEY_NOT_PRODUCED when the
 * operator produced none); ZLIGetOutputTupleEnc gives the library's record of
 * the output (null when none was produced), whose contents the caller may
 * move out, leaving an empty record for ZLIClearAllIOCT to free. Keys and
 * tuples not taken are released by ZLIClearAllIOCT/ZLIDestroyProcedure.
 * Index out of range: Z_ERR_INDEX_RANGE. The `flags`/`reserved` arguments
 * are accepted and ignored. */
typedef struct Zli_call_rec Zli_call_rec;
typedef Zli_call_rec* Zli_proc_handle;
ZARVIK_API Zerror ZLICreateProcedure(int op, Zli_proc_handle* proc);
ZARVIK_API Zerror ZLISetInputObject(Zli_proc_handle proc, int index, Zkey key);
ZARVIK_API Zerror CLIStoreICTEnc(Zli_proc_handle proc, int index, const Zctuple* tuple, int flags);
ZARVIK_API Zerror ZLIInitOCT(Zli_proc_handle proc, int index);
ZARVIK_API Zerror ZLICallProcedure(Zli_proc_handle proc);
ZARVIK_API Zerror ZLIGetOutputObject(Zli_proc_handle proc, int index, Zkey* key);
ZARVIK_API Zerror ZLIGetOutputTupleEnc(Zli_proc_handle proc, int index, int reserved, Zctuple** record, int flags);
ZARVIK_API Zerror ZLIClearAllIOCT(Zli_proc_handle proc);
ZARVIK_API Zerror ZLIDestroyProcedure(Zli_proc_handle proc);
/* A new key for the same objects as `key`, written into `slot`. */
ZARVIK_API Zerror ZLICopyObject(Zkey key, Zkey* slot);
/* Reads (mode 1) a library global; variable 174 (handles returned as
 * integers) is always 0. Unknown variable: 1302. */
ZARVIK_API Zerror ZAccessGlVar(Zli_proc_handle proc, int variable, int mode, Zlong* value, Zlong reserved1,
                               Zlong reserved2);
/* Marks that a protected procedure is running (1) or ended (0); nests. The
 * library does not change its behaviour for it. */
ZARVIK_API void __sS_t_dA(int on);

/* ---- Operator information ---- */

/* Slots: "short", "abstract" (both the one-line description), "chapter"
 * (chapter, then sub-chapter), "warning", "module" ("1 " + module name),
 * "keywords", "predecessor", "successor", "alternatives", "see_also"
 * (empty), "parameters" (all parameter names in class order). */
ZARVIK_API Zerror T_get_operator_info(Zctuple operator_name, Zctuple slot, Zctuple* information);
/* Slots: "description", "default_value", "value_list", "values" (suggested
 * values, typed by the default type), "modified" ("true"/"false"),
 * "sem_type", "default_type", "file_ext", "type_list", "parameter_class"
 * ("input_object", "output_object", "input_control", "output_control"). */
ZARVIK_API Zerror T_get_param_info(Zctuple operator_name, Zctuple param_name, Zctuple slot, Zctuple* information);
/* Single-text form: writes the answer's elements, joined by line feeds,
 * into `value`, a buffer of ZARVIK_PARAM_INFO_BUFFER bytes; a longer answer
 * is cut at a character boundary and always zero-terminated. On failure
 * `value` becomes the empty text. */
#define ZARVIK_PARAM_INFO_BUFFER 1024
ZARVIK_API Zerror get_param_info(const char* operator_name, const char* param_name, const char* slot, char* value);
ZARVIK_API Zerror T_get_param_names(Zctuple operator_name, Zctuple* inp_obj_par, Zctuple* outp_obj_par,
                                    Zctuple* inp_ctrl_par, Zctuple* outp_ctrl_par);
/* C function name, the four parameter counts and the type ("system"). */
ZARVIK_API Zerror T_get_param_num(Zctuple operator_name, Zctuple* c_name, Zctuple* inp_obj_par,
                                  Zctuple* outp_obj_par, Zctuple* inp_ctrl_par, Zctuple* outp_ctrl_par,
                                  Zctuple* type);
/* Default types of the input and of the output control parameters. */
ZARVIK_API Zerror T_get_param_types(Zctuple operator_name, Zctuple* inp_ctrl_par_type, Zctuple* outp_ctrl_par_type);
/* Names containing `pattern` (the empty pattern: all), in table order. */
ZARVIK_API Zerror T_get_operator_name(Zctuple pattern, Zctuple* operator_names);

/* Writes operators_<language>.{ref,idx,key,sta,num} for the current table
 * into `directory` (created when missing). Formats (UTF-8, one record per
 * line, fields separated by TAB; TAB, LF and backslash inside a field are
 * written as \t, \n and \\):
 *   .num  one line per operator, in table order: number, name
 *   .idx  one line per operator: name, number, chapter, sub-chapter
 *   .ref  per operator a line "op", name, chapter, sub-chapter, module,
 *         short description; then per parameter a line "par", class
 *         (input_object ...), name, sem type, default type, default value,
 *         value list, modified ("true"/"false"), file extensions, description
 *   .key  one line per operator: name, keywords (comma-separated)
 *   .sta  "key<TAB>value" lines: format, version, language, operators */
ZARVIK_API Zerror ZWriteHelpFiles(const char* directory, const char* language);

/* ---- System parameters, system information, checks ---- */

ZARVIK_API Zerror T_get_system(Zctuple query, Zctuple* information);
ZARVIK_API Zerror T_set_system(Zctuple system_parameter, Zctuple value);
ZARVIK_API Zerror T_get_system_info(Zctuple query, Zctuple* information);
ZARVIK_API Zerror T_set_check(Zctuple check);
ZARVIK_API Zerror T_get_check(Zctuple* check);
ZARVIK_API Zerror T_reset_obj_db(Zctuple default_image_width, Zctuple default_image_height, Zctuple default_channels);

ZARVIK_END_C

#endif /* ZARVIK_ZOPERATORS_H */
