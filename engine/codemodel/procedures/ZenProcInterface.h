//===- ZenProcInterface.h - The signature of a procedure --------*- C++ -*-===//
//
// A procedure's signature is an operation description of kind procedure,
// so that everything working on descriptions treats a procedure call like
// an operator call. Short description and chapters live here; the rest of
// the documentation comes from the procedure's documentation object. Every
// parameter put in is bound to the procedure's variable of that name.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCINTERFACE_H
#define ZENGINE_CODEMODEL_ZENPROCINTERFACE_H

#include "operatordb/ZenOperatorDescr.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class ZenProcDocu;
class ZenProcedure;
class ZenValueContainer;

class ZenProcInterface : public ZenOperatorDescr {
public:
  explicit ZenProcInterface(ZenProcedure *procedure);
  ~ZenProcInterface() override;

  /// Loads the body of a library or external procedure first; counts 0
  /// and the load's error code (1 without descriptor) when that fails.
  int GetParamCounts(int64_t counts[4]) const override;
  std::string GetKindName() const override;
  std::string GetShortDescription() const override;
  void GetInfoTuple(const std::string &slot, ZenTuple &out) const override;
  std::string GetInfoText(const std::string &slot) const override;
  ZenTuple GetParamInfo(const ZenParamDescr &param,
                        const std::string &slot) const override;
  /// Places the description and binds it to the procedure's variable of
  /// that name, made when missing.
  ZenParamDescr *SetParam(int group, int64_t position,
                          ZenParamDescr *param) override;
  bool GetOwnChapters(std::list<std::string> &out) const override;
  /// The variables of the replaced parameters lose their binding first.
  void SetParams(const std::vector<ZenParamDescr *> params[4]) override;
  /// The parameters leave unbound from their variables.
  void TakeParams(std::vector<ZenParamDescr *> params[4]) override;
  /// Unbinds the variable of `param` (may be null) before it goes.
  static void UnbindParam(ZenParamDescr *param);

  ZenProcedure *GetProcedure() const { return m_procedure; }
  void SetShortDescription(const std::string &text) { m_short = text; }
  void SetChapters(const std::list<std::string> &chapters);
  /// Splits at "/" (items trimmed, empty ones dropped, brackets kept).
  void SetChaptersFromText(const std::string &text);
  /// The documentation object consulted for info slots; not owned.
  void SetDocu(ZenProcDocu *docu) { m_docu = docu; }

  void AssignIconicInputs(const std::vector<const ZenValueContainer *> &values,
                          uint64_t callIndex);
  void AssignControlInputs(const std::vector<const ZenValueContainer *> &values,
                           const std::vector<int32_t> &semTypes,
                           uint64_t callIndex);

private:
  void AssignInputs(int group,
                    const std::vector<const ZenValueContainer *> &values,
                    const std::vector<int32_t> *semTypes, uint64_t callIndex);

  ZenProcedure *m_procedure;
  std::string m_short;
  std::list<std::string> m_chapters;
  ZenProcDocu *m_docu = nullptr;
};

#endif
