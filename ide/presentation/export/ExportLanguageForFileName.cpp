#include "presentation/export/ExportOptions.h"

#include <algorithm>
#include <cctype>

int ExportLanguageForFileName(const std::string &fileName, bool comInterface) {
  size_t dot = fileName.find_last_of('.');
  size_t slash = fileName.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return -1;
  std::string ext = fileName.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "txt")
    return ExportText;
  if (ext == "bas")
    return ExportVB6Com;
  if (ext == "cpp")
    return ExportCpp;
  if (ext == "vb")
    return comInterface ? ExportVBNetCom : ExportVBNetDotNet;
  if (ext == "cs")
    return comInterface ? ExportCSharpCom : ExportCSharpDotNet;
  if (ext == "c")
    return ExportC;
  return -1;
}
