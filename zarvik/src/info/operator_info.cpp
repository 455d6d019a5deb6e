// Operator and parameter information from the operator table.
#include "info/operator_info.h"
#include "core/operator_registry.h"
#include "info/help_files.h"
#include "info/param_text.h"

#include <zarvik/zerror.h>

#include <cstring>

namespace zarvik {
namespace {

constexpr Zerror kUnknownOperator = Z_ERR_WRONG_VALUE_BASE + 1;

const ParamSpec* FindParam(const OperatorSpec& op, const std::string& name) {
  for (const auto& p : op.params)
    if (name == p.name) return &p;
  return nullptr;
}

}  // namespace

Zerror OperatorInfo(const std::string& name, const std::string& slot, SysValue* out) {
  const OperatorSpec* op = OperatorByIndex(OperatorIndex(name.c_str()));
  if (!op) return kUnknownOperator;
  if (!HelpFilesInstalled()) return Z_ERR_NOT_FOUND;
  out->clear();
  if (slot == "short" || slot == "abstract") {
    *out = SysText(op->short_description);
  } else if (slot == "chapter") {
    *out = SysText(op->chapter ? op->chapter : "");
    if (op->sub_chapter && *op->sub_chapter) out->push_back(SysText(op->sub_chapter)[0]);
  } else if (slot == "module") {
    *out = SysText(std::string("1 ") + (op->module ? op->module : ""));
  } else if (slot == "parameters") {
    for (const auto& p : op->params) out->push_back(SysText(p.name)[0]);
  } else if (slot == "warning" || slot == "keywords" || slot == "predecessor" || slot == "successor" ||
             slot == "alternatives" || slot == "see_also") {
    // Nothing recorded for these: the empty answer.
  } else {
    return Z_ERR_WRONG_VALUE_BASE + 2;
  }
  return Z_MSG_TRUE;
}

Zerror ParamInfo(const std::string& name, const std::string& param, const std::string& slot, SysValue* out) {
  const OperatorSpec* op = OperatorByIndex(OperatorIndex(name.c_str()));
  if (!op) return kUnknownOperator;
  const ParamSpec* p = FindParam(*op, param);
  if (!p) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (!HelpFilesInstalled()) return Z_ERR_NOT_FOUND;
  out->clear();
  if (slot == "description") {
    *out = SysText(p->description);
  } else if (slot == "default_value") {
    *out = TypedList(p->default_value, p->default_type);
  } else if (slot == "value_list" || slot == "values") {
    *out = TypedList(p->value_list, p->default_type);
  } else if (slot == "modified") {
    *out = SysText(p->modified ? "true" : "false");
  } else if (slot == "sem_type") {
    *out = SysText(p->sem_type);
  } else if (slot == "default_type") {
    *out = SysText(p->default_type);
  } else if (slot == "file_ext") {
    *out = SysTexts(SplitList(p->file_ext));
  } else if (slot == "type_list") {
    *out = SysTexts(TypeList(p->default_type));
  } else if (slot == "parameter_class") {
    *out = SysText(ParamClassName(p->cls));
  } else {
    return Z_ERR_WRONG_VALUE_BASE + 3;
  }
  return Z_MSG_TRUE;
}

}  // namespace zarvik
