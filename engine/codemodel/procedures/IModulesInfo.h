//===- IModulesInfo.h - Which library modules code needs --------*- C++ -*-===//

#ifndef ZENGINE_CODEMODEL_IMODULESINFO_H
#define ZENGINE_CODEMODEL_IMODULESINFO_H

#include <list>
#include <string>

class IModulesInfo {
public:
  virtual ~IModulesInfo() = default;
  /// Replaces `out` by the texts of the vision-library modules needed.
  virtual void GetModules(std::list<std::string> &out) = 0;
};

#endif
