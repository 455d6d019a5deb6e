#include "presentation/export/dotnet/ZuiExportHelperCPP_DOTNET.h"

#include "presentation/export/ExportCSharpLiterals.h"

ZuiExportHelperCPP_DOTNET::~ZuiExportHelperCPP_DOTNET() = default;

// C++/CLI string literals escape as C# ones do.
std::string ZuiExportHelperCPP_DOTNET::StringLiteral(const std::string &text) const {
  return CSharpStringLiteral(text);
}
