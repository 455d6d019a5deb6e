//===- ZenOperatorInfoHelper.h - Documentation source of operations -*- C++ -*-===//
//
// Operation descriptions keep no documentation of their own: they ask a
// documentation source. The base answers every query with an empty result;
// the library-backed source asks the vision library through the proxy.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENOPERATORINFOHELPER_H
#define ZENGINE_UTILITIES_ZENOPERATORINFOHELPER_H

#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <list>
#include <string>

class ZenOperatorDescr;
class ZenParamDescr;

class ZenOperatorInfoHelper {
public:
  virtual ~ZenOperatorInfoHelper();
  virtual std::string GetParamDescription(const ZenParamDescr &param);
  virtual std::string GetShortDescription(const ZenOperatorDescr &op);
  /// Chapter, then sub-chapters, as strings; the base empties `out`.
  virtual bool GetChapter(const ZenOperatorDescr &op, ZenTuple &out);
  /// False tells the caller to ask GetChapter instead.
  virtual bool GetChapters(const ZenOperatorDescr &op,
                           std::list<std::string> &out);
  virtual void GetInfo(const ZenOperatorDescr &op, const std::string &slot,
                       ZenTuple &out);
  virtual std::string GetInfoText(const ZenOperatorDescr &op,
                                  const std::string &slot);
  virtual ZenTuple GetParamInfo(const ZenParamDescr &param,
                                const std::string &slot);
  /// Writes an HTML reference page into `directory`; the page's path.
  virtual std::string WriteHtmlReference(const std::string &directory,
                                         const std::string &text,
                                         unsigned flags);
};

/// The documentation source of the vision library's operators; one per
/// proxy, shared by all library operator descriptions.
class ZenZarvik::ZenZarvikOpInfoHelper : public ZenOperatorInfoHelper {
public:
  explicit ZenZarvikOpInfoHelper(ZenZarvik *proxy) : m_proxy(proxy) {}

  std::string GetParamDescription(const ZenParamDescr &param) override;
  std::string GetShortDescription(const ZenOperatorDescr &op) override;
  bool GetChapter(const ZenOperatorDescr &op, ZenTuple &out) override;
  void GetInfo(const ZenOperatorDescr &op, const std::string &slot,
               ZenTuple &out) override;
  std::string GetInfoText(const ZenOperatorDescr &op,
                          const std::string &slot) override;
  ZenTuple GetParamInfo(const ZenParamDescr &param,
                        const std::string &slot) override;

  ZenZarvik *GetProxy() const { return m_proxy; }

private:
  ZenZarvik *m_proxy;
};

#endif
