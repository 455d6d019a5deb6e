//===- ZPExportCmdLineViewRep.h - The settings of a command-line export -*- C++ -*-===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTCMDLINEVIEWREP_H
#define ZP_PROJECT_EXPORT_ZPEXPORTCMDLINEVIEWREP_H

#include "common/core/ZPPropertyMap.h"

#include <memory>
#include <string>

namespace ZPExportApp {

class ProjectExportCmdLineViewRep : public ZPCommon::PropertyMap {
public:
  static constexpr int TypeTag = 647582;
  ProjectExportCmdLineViewRep();
  /// Language 0 checks the namespace as an identifier, 1 as a dotted one.
  ProjectExportCmdLineViewRep(const std::string &inputFile, const std::string &projectName,
                              const std::string &namespaceName, const std::string &outputFolder,
                              bool nativeEncoding, int languageIndex);
  ProjectExportCmdLineViewRep(const ProjectExportCmdLineViewRep &other)
      : PropertyMap(other.GetTypeTag()) {
    *this = other;
  }
  ProjectExportCmdLineViewRep &operator=(const ProjectExportCmdLineViewRep &other) = default;
  std::unique_ptr<ZPCommon::PropertyMap> Clone() const override;

  void SetInputFile(const std::string &value) { SetValue("InputFile", value); }
  void SetProjectName(const std::string &value) { SetValue("ProjectName", value); }
  void SetNamespaceName(const std::string &value) { SetValue("NamespaceName", value); }
  void SetOutputFolder(const std::string &value) { SetValue("OutputFolder", value); }
  void SetNativeEncoding(bool value) { SetValue("NativeEncoding", value); }
  void SetLanguage(int id);
};

} // namespace ZPExportApp

#endif
