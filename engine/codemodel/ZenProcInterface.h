//===- ZenProcInterface.h - The signature of a procedure --------*- C++ -*-===//
//
// A procedure's signature is an operation description of kind procedure.
// It names the procedure's type instead of the kind and keeps the short
// description and chapters of the procedure itself.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCINTERFACE_H
#define ZENGINE_CODEMODEL_ZENPROCINTERFACE_H

#include "operatordb/ZenOperatorDescr.h"

#include <list>
#include <string>

class ZenProcedure;

class ZenProcInterface : public ZenOperatorDescr {
public:
  explicit ZenProcInterface(ZenProcedure *procedure);
  ~ZenProcInterface() override;

  ZenProcedure *GetProcedure() const { return m_procedure; }
  /// The translated type of the procedure (main, local, library ...).
  std::string GetKindName() const override;
  std::string GetShortDescription() const override;
  bool GetOwnChapters(std::list<std::string> &out) const override;

  void SetShortDescription(const std::string &text) { m_short = text; }
  void SetChapters(const std::list<std::string> &chapters) {
    m_chapters = chapters;
  }

private:
  ZenProcedure *m_procedure;
  std::string m_short;
  std::list<std::string> m_chapters;
};

#endif
