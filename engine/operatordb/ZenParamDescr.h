//===- ZenParamDescr.h - One parameter of an operation ----------*- C++ -*-===//
//
// A parameter has a group (input/output, iconic/control), a name, a value
// type, a default type, a semantic type with its registry id, a default
// value and suggested values. It belongs to at most one operation
// description, which sets owner and position when it places it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENPARAMDESCR_H
#define ZENGINE_OPERATORDB_ZENPARAMDESCR_H

#include "utilities/ZenTuple.h"
#include "utilities/values/ZenVarType.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

class ZenOperatorDescr;
class ZenVariable;

namespace Zen {
/// Parameter groups, in the order in which parameters are listed.
enum ParGroupEnum : int {
  ParInputIconic = 0,
  ParOutputIconic = 1,
  ParInputControl = 2,
  ParOutputControl = 3,
};
constexpr int ParGroupCount = 4;
} // namespace Zen

/// Input control parameter of a table row; plug-ins are compiled against
/// this layout. Text arrays end with a null pointer.
struct ZenCtrlInParamDef {
  const char *name;
  const char *defaultType;
  const char *semType;
  const char *defaultValue;
  const char *const *values;
};

/// Output control parameter of a table row.
struct ZenCtrlOutParamDef {
  const char *name;
  const char *defaultType;
  const char *semType;
};

static_assert(sizeof(ZenCtrlInParamDef) == 40, "40-byte input record");
static_assert(offsetof(ZenCtrlInParamDef, values) == 32, "values at 32");
static_assert(sizeof(ZenCtrlOutParamDef) == 24, "24-byte output record");
static_assert(offsetof(ZenCtrlOutParamDef, semType) == 16, "sem type at 16");

class ZenParamDescr {
public:
  /// A detached parameter; its semantic-type id comes from the registry of
  /// its group's family.
  ZenParamDescr(int group, const std::string &name, const ZenVarType &type,
                const std::string &defaultType, const std::string &semType);
  ZenParamDescr(int group, const char *name, const ZenVarType &type,
                const char *defaultType, const char *semType);
  /// An iconic parameter of a table row (group 0 or 1).
  ZenParamDescr(ZenOperatorDescr *owner, int position, int group,
                const char *name);
  ZenParamDescr(ZenOperatorDescr *owner, int position,
                const ZenCtrlInParamDef &row);
  ZenParamDescr(ZenOperatorDescr *owner, int position,
                const ZenCtrlOutParamDef &row);
  virtual ~ZenParamDescr();
  ZenParamDescr(const ZenParamDescr &) = delete;
  ZenParamDescr &operator=(const ZenParamDescr &) = delete;

  /// The owner's information of `slot` for this parameter, copied into
  /// `out`; empty without an owner.
  virtual void GetInfo(const std::string &slot, Zctuple &out) const;

  /// The description text from the owner's documentation source.
  std::string GetDescription() const;
  /// Marks that the operator changes this input in place; the owner learns
  /// that it modifies an input.
  void MarkModified();

  /// Null array: empties the list; otherwise one element per text, read as
  /// the default type.
  void SetValueList(const char *const *values);
  void SetValueList(const std::list<std::string> &values);
  /// Appends one display text per suggested value.
  void GetValueTexts(std::list<std::string> &out) const;
  std::string DefaultValueText() const;
  /// Null empties the default; "[...]" is kept as one string; other texts
  /// are parsed.
  void SetDefaultValueText(const char *text);

  ZenOperatorDescr *GetOwner() const { return m_owner; }
  int GetPosition() const { return m_position; }
  int GetGroup() const { return m_group; }
  const std::string &GetName() const { return m_name; }
  void SetName(const std::string &name) { m_name = name; }
  const ZenVarType &GetType() const { return m_type; }
  void SetType(const ZenVarType &type) { m_type = type; }
  const std::string &GetDefaultType() const { return m_defaultType; }
  void SetDefaultType(const std::string &type) { m_defaultType = type; }
  /// Also takes the id from the registry of the group's family.
  void SetSemType(const std::string &semType);
  const std::string &GetSemType() const { return m_semType; }
  int GetSemTypeId() const { return m_semTypeId; }
  ZenTuple &GetDefaultValue() { return m_defaultValue; }
  const ZenTuple &GetDefaultValue() const { return m_defaultValue; }
  ZenTuple &GetValueList() { return m_valueList; }
  const ZenTuple &GetValueList() const { return m_valueList; }
  bool IsModified() const { return m_modified; }
  ZenVariable *GetParamVariable() const { return m_paramVariable; }
  void SetParamVariable(ZenVariable *variable) { m_paramVariable = variable; }

private:
  friend class ZenOperatorDescr;
  void Attach(ZenOperatorDescr *owner, int position) {
    m_owner = owner;
    m_position = position;
  }

  ZenOperatorDescr *m_owner = nullptr;
  int m_position = -1;
  int m_group;
  std::string m_name;
  ZenVarType m_type;
  std::string m_defaultType;
  std::string m_semType;
  int m_semTypeId;
  ZenTuple m_defaultValue;
  ZenTuple m_valueList;
  bool m_modified = false;
  ZenVariable *m_paramVariable = nullptr;
};

#endif
