// The operator-information operators and their C entry points.
#include "core/operator_registry.h"
#include "info/help_files.h"
#include "info/operator_info.h"
#include "info/param_text.h"

#include <zarvik/zerror.h>
#include <zarvik/zoperators.h>

#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>

namespace zarvik {
namespace {

constexpr ParamClass kIC = ParamClass::InputControl;
constexpr ParamClass kOC = ParamClass::OutputControl;

// The operator named by input 0; 1301 when unknown.
Zerror ReadOperator(const OpCall& call, const OperatorSpec** op) {
  std::string name;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  *op = OperatorByIndex(OperatorIndex(name.c_str()));
  return *op ? Z_MSG_TRUE : OpCall::WrongValue(0);
}

std::vector<std::string> ParamNames(const OperatorSpec& op, ParamClass cls) {
  std::vector<std::string> names;
  for (const auto& p : op.params)
    if (p.cls == cls) names.push_back(p.name);
  return names;
}

Zerror GetOperatorInfoOp(OpCall& call) {
  std::string name, slot;
  Zerror err = call.GetString(0, &name);
  if (err == Z_MSG_TRUE) err = call.GetString(1, &slot);
  if (err != Z_MSG_TRUE) return err;
  SysValue v;
  err = OperatorInfo(name, slot, &v);
  return err == Z_MSG_TRUE ? SysValueToTuple(call.proc(), v, call.OutCtrl(0)) : err;
}

Zerror GetParamInfoOp(OpCall& call) {
  std::string name, param, slot;
  Zerror err = call.GetString(0, &name);
  if (err == Z_MSG_TRUE) err = call.GetString(1, &param);
  if (err == Z_MSG_TRUE) err = call.GetString(2, &slot);
  if (err != Z_MSG_TRUE) return err;
  SysValue v;
  err = ParamInfo(name, param, slot, &v);
  return err == Z_MSG_TRUE ? SysValueToTuple(call.proc(), v, call.OutCtrl(0)) : err;
}

Zerror GetParamNamesOp(OpCall& call) {
  const OperatorSpec* op = nullptr;
  Zerror err = ReadOperator(call, &op);
  if (err != Z_MSG_TRUE) return err;
  if (!HelpFilesInstalled()) return Z_ERR_NOT_FOUND;
  const ParamClass classes[] = {ParamClass::InputObject, ParamClass::OutputObject, kIC, kOC};
  for (int i = 0; i < 4; ++i) call.SetOutStrings(i, ParamNames(*op, classes[i]));
  return Z_MSG_TRUE;
}

Zerror GetParamNumOp(OpCall& call) {
  const OperatorSpec* op = nullptr;
  Zerror err = ReadOperator(call, &op);
  if (err != Z_MSG_TRUE) return err;
  call.SetOutString(0, op->name);
  const ParamClass classes[] = {ParamClass::InputObject, ParamClass::OutputObject, kIC, kOC};
  for (int i = 0; i < 4; ++i) call.SetOutInt(i + 1, ParamCount(*op, classes[i]));
  call.SetOutString(5, "system");
  return Z_MSG_TRUE;
}

Zerror GetParamTypesOp(OpCall& call) {
  const OperatorSpec* op = nullptr;
  Zerror err = ReadOperator(call, &op);
  if (err != Z_MSG_TRUE) return err;
  std::vector<std::string> in, out;
  for (const auto& p : op->params) {
    if (p.cls == kIC) in.push_back(p.default_type);
    if (p.cls == kOC) out.push_back(p.default_type);
  }
  call.SetOutStrings(0, in);
  call.SetOutStrings(1, out);
  return Z_MSG_TRUE;
}

Zerror GetOperatorNameOp(OpCall& call) {
  std::string pattern;
  Zerror err = call.GetString(0, &pattern);
  if (err != Z_MSG_TRUE) return err;
  std::vector<std::string> names;
  for (int i = 0, n = OperatorCount(); i < n; ++i) {
    const char* name = OperatorByIndex(i)->name;
    if (std::strstr(name, pattern.c_str())) names.push_back(name);
  }
  call.SetOutStrings(0, names);
  return Z_MSG_TRUE;
}

ParamSpec In(const char* name, const char* sem, const char* def, const char* values, const char* description) {
  return {kIC, name, sem, "string", def, values, description, false, ""};
}

ParamSpec Out(const char* name, const char* sem, const char* type, const char* description) {
  return {kOC, name, sem, type, "", "", description, false, ""};
}

const ParamSpec kOperatorName = In("OperatorName", "proc_name", "get_operator_info", "", "Name of the operator.");

const OperatorRegistrar reg_get_operator_info({
    "get_operator_info", "System", "Operator Information", "Query documentation of an operator.", "foundation",
    {kOperatorName,
     In("Slot", "string", "short",
        "short,abstract,chapter,module,warning,keywords,predecessor,successor,alternatives,see_also,parameters",
        "Information to query."),
     Out("Information", "string", "string", "The information, one element per entry.")},
    &GetOperatorInfoOp});

const OperatorRegistrar reg_get_param_info({
    "get_param_info", "System", "Operator Information", "Query documentation of an operator's parameter.",
    "foundation",
    {kOperatorName, In("ParamName", "string", "OperatorName", "", "Name of the parameter."),
     In("Slot", "string", "description",
        "description,default_value,value_list,values,modified,sem_type,default_type,file_ext,type_list,"
        "parameter_class",
        "Information to query."),
     Out("Information", "any", "string", "The information, one element per entry.")},
    &GetParamInfoOp});

const OperatorRegistrar reg_get_param_names({
    "get_param_names", "System", "Operator Information", "Query the names of an operator's parameters.",
    "foundation",
    {kOperatorName, Out("InpObjPar", "string", "string", "Input iconic parameters."),
     Out("OutpObjPar", "string", "string", "Output iconic parameters."),
     Out("InpCtrlPar", "string", "string", "Input control parameters."),
     Out("OutpCtrlPar", "string", "string", "Output control parameters.")},
    &GetParamNamesOp});

const OperatorRegistrar reg_get_param_num({
    "get_param_num", "System", "Operator Information", "Query the number of parameters of an operator.",
    "foundation",
    {kOperatorName, Out("CName", "string", "string", "Name of the operator's function."),
     Out("InpObjPar", "integer", "integer", "Number of input iconic parameters."),
     Out("OutpObjPar", "integer", "integer", "Number of output iconic parameters."),
     Out("InpCtrlPar", "integer", "integer", "Number of input control parameters."),
     Out("OutpCtrlPar", "integer", "integer", "Number of output control parameters."),
     Out("Type", "string", "string", "Kind of operator: \"system\" for the library's own.")},
    &GetParamNumOp});

const OperatorRegistrar reg_get_param_types({
    "get_param_types", "System", "Operator Information", "Query the default types of an operator's control parameters.",
    "foundation",
    {kOperatorName, Out("InpCtrlParType", "string", "string", "Default types of the input control parameters."),
     Out("OutpCtrlParType", "string", "string", "Default types of the output control parameters.")},
    &GetParamTypesOp});

const OperatorRegistrar reg_get_operator_name({
    "get_operator_name", "System", "Operator Information", "Find operators whose names contain a text.",
    "foundation",
    {In("Pattern", "string", "", "", "Text the names contain; the empty text matches every operator."),
     Out("OperatorNames", "proc_name", "string", "Matching operator names in table order.")},
    &GetOperatorNameOp});

}  // namespace
}  // namespace zarvik

using zarvik::CallTupleMode;

extern "C" {

Zerror T_get_operator_info(Zctuple operator_name, Zctuple slot, Zctuple* information) {
  return CallTupleMode("get_operator_info", {}, {}, {&operator_name, &slot}, {information});
}

Zerror T_get_param_info(Zctuple operator_name, Zctuple param_name, Zctuple slot, Zctuple* information) {
  return CallTupleMode("get_param_info", {}, {}, {&operator_name, &param_name, &slot}, {information});
}

Zerror T_get_param_names(Zctuple operator_name, Zctuple* inp_obj_par, Zctuple* outp_obj_par, Zctuple* inp_ctrl_par,
                         Zctuple* outp_ctrl_par) {
  return CallTupleMode("get_param_names", {}, {}, {&operator_name},
                       {inp_obj_par, outp_obj_par, inp_ctrl_par, outp_ctrl_par});
}

Zerror T_get_param_num(Zctuple operator_name, Zctuple* c_name, Zctuple* inp_obj_par, Zctuple* outp_obj_par,
                       Zctuple* inp_ctrl_par, Zctuple* outp_ctrl_par, Zctuple* type) {
  return CallTupleMode("get_param_num", {}, {}, {&operator_name},
                       {c_name, inp_obj_par, outp_obj_par, inp_ctrl_par, outp_ctrl_par, type});
}

Zerror T_get_param_types(Zctuple operator_name, Zctuple* inp_ctrl_par_type, Zctuple* outp_ctrl_par_type) {
  return CallTupleMode("get_param_types", {}, {}, {&operator_name}, {inp_ctrl_par_type, outp_ctrl_par_type});
}

Zerror T_get_operator_name(Zctuple pattern, Zctuple* operator_names) {
  return CallTupleMode("get_operator_name", {}, {}, {&pattern}, {operator_names});
}

Zerror get_param_info(const char* operator_name, const char* param_name, const char* slot, char* value) {
  if (!value) return Z_ERR_WRONG_VALUE_BASE + 4;
  value[0] = '\0';
  if (!operator_name) return Z_ERR_WRONG_VALUE_BASE + 1;
  if (!param_name) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (!slot) return Z_ERR_WRONG_VALUE_BASE + 3;
  zarvik::SysValue v;
  Zerror err = zarvik::ParamInfo(operator_name, param_name, slot, &v);
  if (err != Z_MSG_TRUE) return err;
  std::string text;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) text += '\n';
    const auto& e = v[i];
    if (e.type == Z_TYPE_STRING) {
      text += e.s;
    } else {
      std::ostringstream number;  // "C" formatting whatever the process locale
      number.imbue(std::locale::classic());
      if (e.type == Z_TYPE_INT)
        number << e.l;
      else
        number << std::setprecision(17) << e.d;
      text += number.str();
    }
  }
  size_t n = text.size();
  if (n > ZARVIK_PARAM_INFO_BUFFER - 1) {
    n = ZARVIK_PARAM_INFO_BUFFER - 1;
    // Never cut a UTF-8 sequence: back up over continuation bytes.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(value, text.data(), n);
  value[n] = '\0';
  return Z_MSG_TRUE;
}

}  // extern "C"
