// The operators of system parameters, system information, checks and the
// object-store reset, with their tuple-mode entry points.
#include "core/object_hooks.h"
#include "core/operator_registry.h"
#include "system/system_params.h"

#include <zarvik/zerror.h>
#include <zarvik/zoperators.h>

namespace zarvik {
namespace {

constexpr ParamClass kIC = ParamClass::InputControl;
constexpr ParamClass kOC = ParamClass::OutputControl;

Zerror WriteValue(OpCall& call, int i, const SysValue& v) {
  return SysValueToTuple(call.proc(), v, call.OutCtrl(i));
}

Zerror GetSystemOp(OpCall& call) {
  std::string name;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  SysValue v;
  err = GetSystemParam(name, &v);
  return err == Z_MSG_TRUE ? WriteValue(call, 0, v) : err;
}

Zerror SetSystemOp(OpCall& call) {
  std::string name;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  return SetSystemParam(name, SysValueFromTuple(call.InCtrl(1)));
}

Zerror GetSystemInfoOp(OpCall& call) {
  std::string item;
  Zerror err = call.GetString(0, &item);
  if (err != Z_MSG_TRUE) return err;
  SysValue v;
  err = GetSystemInfo(item, &v);
  return err == Z_MSG_TRUE ? WriteValue(call, 0, v) : err;
}

Zerror SetCheckOp(OpCall& call) {
  std::vector<std::string> checks;
  Zerror err = call.GetStrings(0, &checks);
  if (err != Z_MSG_TRUE) return err;
  return SetChecks(checks);
}

Zerror GetCheckOp(OpCall& call) {
  call.SetOutStrings(0, GetChecks());
  return Z_MSG_TRUE;
}

Zerror ResetObjDbOp(OpCall& call) {
  DefaultImage image;
  Zerror err = call.GetInt(0, &image.width);
  if (err == Z_MSG_TRUE) err = call.GetInt(1, &image.height);
  if (err == Z_MSG_TRUE) err = call.GetInt(2, &image.type);
  if (err != Z_MSG_TRUE) return err;
  if (image.width < 1) return OpCall::WrongValue(0);
  if (image.height < 1) return OpCall::WrongValue(1);
  if (image.type < 0) return OpCall::WrongValue(2);
  err = ResetObjectStore(image.width, image.height, image.type);
  if (err == Z_MSG_TRUE) SetDefaultImage(image);
  return err;
}

ParamSpec In(const char* name, const char* sem, const char* type, const char* def, const char* values,
             const char* description) {
  return {kIC, name, sem, type, def, values, description, false, ""};
}

ParamSpec Out(const char* name, const char* sem, const char* type, const char* description) {
  return {kOC, name, sem, type, "", "", description, false, ""};
}

const OperatorRegistrar reg_get_system({
    "get_system", "System", "Information", "Query the value of a system parameter.", "foundation",
    {In("Query", "string", "string", "width", "width,height,file_version,version,help_dir,trace_memory",
        "Name of the system parameter."),
     Out("Information", "any", "string", "Current value of the system parameter.")},
    &GetSystemOp});

const OperatorRegistrar reg_set_system({
    "set_system", "System", "Parameters", "Set the value of a system parameter.", "foundation",
    {In("SystemParameter", "string", "string", "width", "width,height,do_low_error,trace_memory,use_window_thread",
        "Name of the system parameter."),
     In("Value", "any", "string", "512", "", "New value of the system parameter.")},
    &SetSystemOp});

const OperatorRegistrar reg_get_system_info({
    "get_system_info", "System", "Information", "Query information about the library's installation.",
    "foundation",
    {In("Query", "string", "string", "help_dir", "help_dir,example_dir,image_dir,version,file_version,last_update",
        "Name of the information item."),
     Out("Information", "any", "string", "Value of the information item.")},
    &GetSystemInfoOp});

const OperatorRegistrar reg_set_check({
    "set_check", "System", "Parameters", "Switch checks on (name) or off (~name).", "foundation",
    {In("Check", "string", "string", "default",
        "all,~all,default,give_error,~give_error,clear,~clear,father,~father",
        "Checks to switch; a leading tilde switches a check off.")},
    &SetCheckOp});

const OperatorRegistrar reg_get_check({
    "get_check", "System", "Parameters", "Query the state of every check.", "foundation",
    {Out("Check", "string", "string", "Every check, preceded by a tilde when it is switched off.")},
    &GetCheckOp});

const OperatorRegistrar reg_reset_obj_db({
    "reset_obj_db", "System", "Database", "Clear the object store and set the default image size and type.",
    "foundation",
    {In("DefaultImageWidth", "extent.x", "integer", "512", "64,128,256,512,1024", "Default image width."),
     In("DefaultImageHeight", "extent.y", "integer", "512", "64,128,256,512,1024", "Default image height."),
     In("DefaultChannels", "integer", "integer", "0", "0,1,3", "Default image type (0 = byte).")},
    &ResetObjDbOp});

}  // namespace
}  // namespace zarvik

using zarvik::CallTupleMode;

extern "C" {

Zerror T_get_system(Zctuple query, Zctuple* information) {
  return CallTupleMode("get_system", {}, {}, {&query}, {information});
}

Zerror T_set_system(Zctuple system_parameter, Zctuple value) {
  return CallTupleMode("set_system", {}, {}, {&system_parameter, &value}, {});
}

Zerror T_get_system_info(Zctuple query, Zctuple* information) {
  return CallTupleMode("get_system_info", {}, {}, {&query}, {information});
}

Zerror T_set_check(Zctuple check) { return CallTupleMode("set_check", {}, {}, {&check}, {}); }

Zerror T_get_check(Zctuple* check) { return CallTupleMode("get_check", {}, {}, {}, {check}); }

Zerror T_reset_obj_db(Zctuple default_image_width, Zctuple default_image_height, Zctuple default_channels) {
  return CallTupleMode("reset_obj_db", {}, {}, {&default_image_width, &default_image_height, &default_channels},
                       {});
}

}  // extern "C"
