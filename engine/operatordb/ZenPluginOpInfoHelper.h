//===- ZenPluginOpInfoHelper.h - Documentation of a user operator -*- C++ -*-===//
//
// The documentation source of one user operator, answered from the
// documentation its plug-in description carried.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENPLUGINOPINFOHELPER_H
#define ZENGINE_OPERATORDB_ZENPLUGINOPINFOHELPER_H

#include "utilities/library/ZenOperatorInfoHelper.h"

#include <memory>

class ZenProcDocu;

class ZenPluginOpInfoHelper : public ZenOperatorInfoHelper {
public:
  /// Takes ownership of `docu` (may be null).
  explicit ZenPluginOpInfoHelper(ZenProcDocu *docu);
  ~ZenPluginOpInfoHelper() override;

  std::string GetParamDescription(const ZenParamDescr &param) override;
  std::string GetShortDescription(const ZenOperatorDescr &op) override;
  /// Always available, possibly empty.
  bool GetChapters(const ZenOperatorDescr &op,
                   std::list<std::string> &out) override;
  void GetInfo(const ZenOperatorDescr &op, const std::string &slot,
               ZenTuple &out) override;
  std::string GetInfoText(const ZenOperatorDescr &op,
                          const std::string &slot) override;
  ZenTuple GetParamInfo(const ZenParamDescr &param,
                        const std::string &slot) override;
  std::string WriteHtmlReference(const std::string &directory,
                                 const std::string &text,
                                 unsigned flags) override;

  ZenProcDocu *GetDocu() const { return m_docu.get(); }

private:
  std::unique_ptr<ZenProcDocu> m_docu;
};

#endif
