// Declarative registration of the library's operators.
//
// Each operator is registered once, next to its implementation:
//
//   static const zarvik::OperatorRegistrar reg_threshold({
//       "threshold", "Segmentation", "Threshold",
//       "Select pixels whose gray values lie within a range.", "foundation",
//       {
//           {zarvik::ParamClass::InputObject, "Image", "image", "object", "", "", "Input image.", false, ""},
//           {zarvik::ParamClass::OutputObject, "Region", "region", "object", "", "", "Segmented region.", false, ""},
//           {zarvik::ParamClass::InputControl, "MinGray", "number", "real", "128.0", "0.0,10.0,128.0", "Lower limit.", false, ""},
//           ...
//       },
//       &ThresholdImpl});
//
// Operators are numbered by name order once the table is first queried, so
// the numbers do not depend on link order and stay stable between runs.
// The table is frozen at that moment; registrations come from static
// initialisers (of the library, or of a program linked against it, which run
// before its main function). A registration after the freeze, a duplicate
// name or an empty short description is reported on stderr and dropped.
//
// The C++ interface below is exported so that programs linked against the
// library (its tests) can register and call operators too.
#ifndef ZARVIK_CORE_OPERATOR_REGISTRY_H
#define ZARVIK_CORE_OPERATOR_REGISTRY_H

#include <zarvik/ztypes.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zarvik {

enum class ParamClass { InputObject, OutputObject, InputControl, OutputControl };

struct ParamSpec {
  ParamClass cls;
  const char* name;
  const char* sem_type;       // "image", "region", "xld_cont", "number", "filename.read", "dict", ...
  const char* default_type;   // "integer", "real", "string", "handle", "object" (iconic)
  const char* default_value;  // text of the default ("" = none); lists separated by ','
  const char* value_list;     // suggested values separated by ',' ("" = none)
  const char* description;    // one or more sentences
  bool modified;              // the operator changes this input in place
  const char* file_ext;       // file extensions separated by ',' for filename parameters
};

class OpCall;
using OperatorFunction = Zerror (*)(OpCall& call);

struct OperatorSpec {
  const char* name;
  const char* chapter;
  const char* sub_chapter;
  const char* short_description;  // never empty
  const char* module;
  std::vector<ParamSpec> params;  // in class order: input objects, output objects, input control, output control
  OperatorFunction function;
};

// Registers an operator at static-initialisation time.
class ZARVIK_API OperatorRegistrar {
 public:
  explicit OperatorRegistrar(OperatorSpec spec);
};

// One operator call: the arrays are sized by the operator's parameter
// counts. The call machinery prepares every output as "not produced";
// writing an output through the setters below marks it produced. On an error
// result, every output is released and marked "not produced" again.
class ZARVIK_API OpCall {
 public:
  OpCall(const OperatorSpec& spec, Zproc_handle ph, const Zkey* in_obj, Zkey* out_obj,
         const Zctuple* in_ctrl, Zctuple* out_ctrl);

  const OperatorSpec& spec() const { return spec_; }
  Zproc_handle proc() const { return ph_; }

  // Inputs (0-based indices within their class).
  Zkey InObj(int i) const { return in_obj_[i]; }
  const Zctuple& InCtrl(int i) const { return in_ctrl_[i]; }

  // Typed readers of control inputs. They return Z_MSG_TRUE or the library's
  // error number for parameter i (1200+k wrong type, 1300+k wrong value,
  // 1400+k wrong number of values; k = i + 1).
  Zerror GetInt(int i, Zlong* value) const;          // exactly one integer (a real with integral value is accepted)
  Zerror GetReal(int i, double* value) const;        // exactly one number
  Zerror GetString(int i, std::string* value) const; // exactly one string
  Zerror GetInts(int i, std::vector<Zlong>* values) const;
  Zerror GetReals(int i, std::vector<double>* values) const;
  Zerror GetStrings(int i, std::vector<std::string>* values) const;
  Zerror GetHandle(int i, Zphandle* value) const;    // exactly one handle
  static Zerror WrongType(int i) { return 1201 + i; }
  static Zerror WrongValue(int i) { return 1301 + i; }
  static Zerror WrongCount(int i) { return 1401 + i; }

  // Outputs. The tuple setters replace whatever the output held.
  void SetOutObj(int i, Zkey key);
  Zctuple* OutCtrl(int i);  // marks output i produced; starts as an empty tuple
  void SetOutInt(int i, Zlong value);
  void SetOutReal(int i, double value);
  void SetOutString(int i, const std::string& value);
  void SetOutInts(int i, const std::vector<Zlong>& values);
  void SetOutReals(int i, const std::vector<double>& values);
  void SetOutStrings(int i, const std::vector<std::string>& values);
  void SetOutHandle(int i, Zphandle handle);  // takes over the caller's reference

  bool OutObjProduced(int i) const;
  bool OutCtrlProduced(int i) const;

  // Used by the call machinery: marks every output not produced (before the
  // call) / releases what was produced and marks it so (after an error).
  void PrepareOutputs();
  void ReleaseOutputs();

  // Long loops poll this; a stop request makes the operator return it.
  static Zerror CheckStop();
  // Drawing operators waiting for input poll this: only a hard stop
  // cancels them (Z_ERR_STOPPED_DRAW).
  static Zerror CheckDrawStop();

  // Parameter spec of input/output control parameter i (0-based in class).
  const ParamSpec& InCtrlSpec(int i) const;
  int NumInCtrl() const;
  int NumOutCtrl() const;

 private:
  const OperatorSpec& spec_;
  Zproc_handle ph_;
  const Zkey* in_obj_;
  Zkey* out_obj_;
  const Zctuple* in_ctrl_;
  Zctuple* out_ctrl_;
  std::vector<bool> obj_produced_;
  std::vector<bool> ctrl_produced_;
};

// The frozen table (numbered by name).
ZARVIK_API int OperatorCount();
ZARVIK_API const OperatorSpec* OperatorByIndex(int index);
ZARVIK_API int OperatorIndex(const char* name);  // -1 when unknown
ZARVIK_API int ParamCount(const OperatorSpec& spec, ParamClass cls);
// Parameter k (0-based) of class `cls`, or null.
ZARVIK_API const ParamSpec* ParamOfClass(const OperatorSpec& spec, ParamClass cls, int k);

// Calls operator `index` with arrays sized by its parameter counts;
// implements the output protocol described at OpCall: every output the
// operator did not produce is Z_KEY_NOT_PRODUCED / has the capacity
// Z_CAPACITY_NOT_PRODUCED (holding nothing to release), on success and on
// error alike. Failures record the operator's name as the calling thread's
// extended error information. Unknown index: Z_ERR_WRONG_OPERATOR.
ZARVIK_API Zerror CallOperator(int index, const Zkey* in_obj, Zkey* out_obj, const Zctuple* in_ctrl,
                               Zctuple* out_ctrl);

// Convenience for library-internal callers and tuple-mode wrappers: call
// by name with std::vectors (outputs resized to the operator's counts).
// Unknown name or input counts that do not match: Z_ERR_WRONG_OPERATOR.
ZARVIK_API Zerror CallOperatorByName(const char* name, const std::vector<Zkey>& in_obj, std::vector<Zkey>* out_obj,
                                     const std::vector<const Zctuple*>& in_ctrl, std::vector<Zctuple>* out_ctrl);

// The whole body of a tuple-mode wrapper `T_<name>`: calls the operator and,
// only on success, writes every output into the caller's slot. A caller's
// out tuple must be a valid tuple; its old contents are released and it
// receives the produced value, or the empty tuple when the operator produced
// none. Output keys the operator did not produce become Z_NO_OBJECT. On
// failure the caller's outputs are left untouched.
//
//   Zerror T_get_system(Zctuple query, Zctuple* value) {
//     return zarvik::CallTupleMode("get_system", {}, {}, {&query}, {value});
//   }
ZARVIK_API Zerror CallTupleMode(const char* name, std::initializer_list<Zkey> in_obj,
                                std::initializer_list<Zkey*> out_obj, std::initializer_list<const Zctuple*> in_ctrl,
                                std::initializer_list<Zctuple*> out_ctrl);
/// The same for an operator index from OperatorIndex, for callers on hot
/// paths that look the name up once.
ZARVIK_API Zerror CallTupleMode(int index, std::initializer_list<Zkey> in_obj,
                                std::initializer_list<Zkey*> out_obj, std::initializer_list<const Zctuple*> in_ctrl,
                                std::initializer_list<Zctuple*> out_ctrl);

}  // namespace zarvik

#endif
