#include "widgets/ZuiLibraryRootFile.h"

#include "utilities/library/ZenZarvik.h"
#include "utilities/text/ZenPath.h"

#include <QDir>

QString LibraryRootFilePath(const char *fileName) {
  try {
    ZenPath root = ZenZarvik::GetRootPath();
    if (!root.GetPath().empty())
      return QString::fromStdString(root.Append(ZenPath(std::string("/") + fileName, 0)).GetPath());
  } catch (...) {
    // Only a suggestion for a dialog: any directory will do.
  }
  return QDir::home().filePath(QLatin1String(fileName));
}
