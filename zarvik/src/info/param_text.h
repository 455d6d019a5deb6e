// Text forms of the operator table's parameter information.
#ifndef ZARVIK_INFO_PARAM_TEXT_H
#define ZARVIK_INFO_PARAM_TEXT_H

#include "core/operator_registry.h"
#include "system/system_values.h"

#include <string>
#include <vector>

namespace zarvik {

// "input_object", "output_object", "input_control", "output_control".
const char* ParamClassName(ParamClass cls);
// Splits a ','-separated list; the empty text is the empty list.
std::vector<std::string> SplitList(const char* text);
// The list's values typed by the parameter's default type: numbers for
// "integer"/"real"/"number" where the text is one, else texts.
SysValue TypedList(const char* text, const char* default_type);
// Types a value of the parameter may have.
std::vector<std::string> TypeList(const char* default_type);

}  // namespace zarvik

#endif
