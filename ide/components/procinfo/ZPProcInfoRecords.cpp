#include "procinfo/ZPProcInfoRecords.h"

#include <boost/algorithm/string/predicate.hpp>

namespace ZPProcInfo {

using ZPCommon::Property;

Parameter::Parameter() : ZPCommon::PropertyMap(TypeTag) {
  DefineProperty("Group", ZP_PROPERTY_ID("Parameter", "Group"), Input, Property::NoValidation());
  DefineProperty("Type", ZP_PROPERTY_ID("Parameter", "Type"), Control, Property::NoValidation());
  DefineProperty("Name", ZP_PROPERTY_ID("Parameter", "Name"), "", Property::NoValidation());
  DefineProperty("Dimension", ZP_PROPERTY_ID("Parameter", "Dimension"), 0,
                 Property::NoValidation());
}

Parameter::Parameter(const std::string &name, ParamGroup group, ParamType type, int dimension)
    : Parameter() {
  SetValue("Group", group);
  SetValue("Type", type);
  SetValue("Name", name);
  SetValue("Dimension", dimension);
}

std::unique_ptr<ZPCommon::PropertyMap> Parameter::Clone() const {
  return std::make_unique<Parameter>(*this);
}

Procedure::Procedure() : ZPCommon::PropertyMap(TypeTag) {
  DefineProperty("Name", ZP_PROPERTY_ID("Procedure", "Name"), "", Property::NoValidation());
  DefineProperty("ProgramFile", ZP_PROPERTY_ID("Procedure", "ProgramFile"), "",
                 Property::NoValidation());
  DefineProperty("IsLocal", ZP_PROPERTY_ID("Procedure", "IsLocal"), false,
                 Property::NoValidation());
  // A procedure of a program file is reached through that file.
  FindProperty("ProgramFile")->SetOnChange([](ZPCommon::PropertyMap &map, boost::any &value) {
    const std::string *file = boost::any_cast<std::string>(&value);
    map.SetValue("IsLocal", file && boost::algorithm::ends_with(*file, ".zeph"));
  });
}

Procedure::Procedure(const std::string &programFile, const std::string &name,
                     const std::vector<Parameter> &parameters)
    : Procedure() {
  SetValue("ProgramFile", programFile);
  SetValue("Name", name);
  SetParameters(parameters);
}

std::unique_ptr<ZPCommon::PropertyMap> Procedure::Clone() const {
  return std::make_unique<Procedure>(*this);
}

void Procedure::SetParameters(const std::vector<Parameter> &parameters) {
  SetChildrenOfType(Parameter::TypeTag, parameters);
}

std::vector<Parameter> Procedure::GetParameters() const {
  std::vector<Parameter> out;
  for (Parameter *parameter : GetChildrenOfType<Parameter>(Parameter::TypeTag))
    out.push_back(*parameter);
  return out;
}

} // namespace ZPProcInfo
