// Answers of the operator-information queries, shared by the operators and
// the single-text C function.
#ifndef ZARVIK_INFO_OPERATOR_INFO_H
#define ZARVIK_INFO_OPERATOR_INFO_H

#include "system/system_values.h"

#include <string>

namespace zarvik {

// 1301 unknown operator, Z_ERR_NOT_FOUND without help files, 1302 unknown slot.
Zerror OperatorInfo(const std::string& op, const std::string& slot, SysValue* out);
// 1301 unknown operator, 1302 unknown parameter, 1303 unknown slot,
// Z_ERR_NOT_FOUND without help files.
Zerror ParamInfo(const std::string& op, const std::string& param, const std::string& slot, SysValue* out);

}  // namespace zarvik

#endif
