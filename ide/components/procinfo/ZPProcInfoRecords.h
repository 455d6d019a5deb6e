//===- ZPProcInfoRecords.h - Procedure and parameter records -------*- C++ -*-===//

#ifndef ZP_PROCINFO_ZPPROCINFORECORDS_H
#define ZP_PROCINFO_ZPPROCINFORECORDS_H

#include "common/core/ZPPropertyMap.h"

#include <string>
#include <vector>

namespace ZPProcInfo {

enum ParamGroup { Input = 0, Output = 1 };
enum ParamType { Iconic = 0, Control = 1, IconicVector = 2, ControlVector = 3 };

/// One parameter of a procedure's signature (tag 146).
class Parameter : public ZPCommon::PropertyMap {
public:
  static constexpr int TypeTag = 146;
  Parameter();
  Parameter(const std::string &name, ParamGroup group, ParamType type, int dimension);
  Parameter(const Parameter &other) : ZPCommon::PropertyMap(other.GetTypeTag()) { *this = other; }
  Parameter &operator=(const Parameter &other) = default;
  std::unique_ptr<ZPCommon::PropertyMap> Clone() const override;
};

/// One procedure of a program or procedure library (tag 145); its
/// children are its parameters in signature order.
class Procedure : public ZPCommon::PropertyMap {
public:
  static constexpr int TypeTag = 145;
  Procedure();
  Procedure(const std::string &programFile, const std::string &name,
            const std::vector<Parameter> &parameters);
  Procedure(const Procedure &other) : ZPCommon::PropertyMap(other.GetTypeTag()) { *this = other; }
  Procedure &operator=(const Procedure &other) = default;
  std::unique_ptr<ZPCommon::PropertyMap> Clone() const override;

  void SetParameters(const std::vector<Parameter> &parameters);
  std::vector<Parameter> GetParameters() const;
};

} // namespace ZPProcInfo

#endif
