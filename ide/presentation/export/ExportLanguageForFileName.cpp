#include "presentation/export/ZuiExportOptions.h"

namespace {

bool EndsWith(const std::string &text, const char *end) {
  const std::string tail(end);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

int ExportLanguageForFileName(const std::string &fileName, bool comInterface) {
  // Plain end-of-name tests in this order, with regard to case, as the
  // batch conversion has always chosen; anything else is a text listing.
  if (EndsWith(fileName, "txt"))
    return ExportText;
  if (EndsWith(fileName, "bas"))
    return ExportVB6Com;
  if (EndsWith(fileName, "cpp"))
    return ExportCpp;
  if (EndsWith(fileName, "vb"))
    return comInterface ? ExportVBNetCom : ExportVBNetDotNet;
  if (EndsWith(fileName, "cs"))
    return comInterface ? ExportCSharpCom : ExportCSharpDotNet;
  if (EndsWith(fileName, "c"))
    return ExportC;
  return ExportText;
}
