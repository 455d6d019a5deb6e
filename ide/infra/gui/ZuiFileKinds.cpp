#include "gui/ZuiFileKinds.h"

#include "gui/ZuiGuiGlobals.h"
#include "utilities/ZenZobject.h"

#include <QDir>
#include <QDirIterator>
#include <QObject>

#include <algorithm>
#include <cctype>

const std::vector<std::string> ProgramFileExtensions = {".dev", ".zeph", ".zep"};
const std::vector<std::string> LibraryFileExtensions = {".zppl", ".kvtool", ".zpp", ".kvt"};
const std::vector<std::string> FileExtensionSets = {".zpo", ".zphp", ".zppl", ".kvtool",
                                                    ".zph", ".zpp", ".kvt"};

namespace {
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EndsWithAny(const QString &name, std::initializer_list<const char *> endings,
                 Qt::CaseSensitivity cs) {
  for (const char *ending : endings)
    if (name.endsWith(QLatin1String(ending), cs))
      return true;
  return false;
}

bool HasImageExtension(const QString &name) {
  for (const std::string &ext : ImageFileExtensions())
    if (name.endsWith("." + QString::fromStdString(ext), Qt::CaseInsensitive))
      return true;
  return false;
}

enum PixelCode { Byte = 3, Uint2 = 6, Int8 = 8, Real = 9, Complex = 12, VectorField = 13 };
} // namespace

bool FileHasExtensionIn(const std::string &fileName, const std::vector<std::string> &extensions) {
  const std::string name = Lower(fileName);
  for (const std::string &ext : extensions) {
    const std::string lower = Lower(ext);
    if (name.size() >= lower.size() &&
        name.compare(name.size() - lower.size(), lower.size(), lower) == 0)
      return true;
  }
  return false;
}

bool IsDictFileName(const QString &name) {
  return EndsWithAny(name, {".zdict", ".json"}, Qt::CaseSensitive);
}
bool IsDlModelFileName(const QString &name) {
  return EndsWithAny(name, {".zdl"}, Qt::CaseSensitive);
}
bool Is3dModelFileName(const QString &name) {
  return EndsWithAny(name, {".om3", ".dxf", ".off", ".ply", ".obj", ".stl"}, Qt::CaseSensitive);
}
bool IsReadableDataFile(const QString &name) {
  return IsDictFileName(name) || IsDlModelFileName(name) || Is3dModelFileName(name);
}
bool IsOcrTrainingFileName(const QString &name) {
  return EndsWithAny(name, {".trf", ".otr"}, Qt::CaseInsensitive);
}
bool IsImageFileName(const QString &name) { return HasImageExtension(name); }
bool IsProgramFileName(const QString &name) {
  return FileHasExtensionIn(name.toStdString(), ProgramFileExtensions);
}
bool IsLibraryFileName(const QString &name) {
  return FileHasExtensionIn(name.toStdString(), LibraryFileExtensions);
}
bool IsProcedureFileName(const QString &name) {
  return FileHasExtensionIn(name.toStdString(), FileExtensionSets);
}

bool DirContainsImageFiles(const QString &directory) {
  if (!QDir(directory).exists())
    return false;
  // Iterative walk; the iterator does not descend into linked directories.
  QDirIterator it(directory, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                                 QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    if (HasImageExtension(it.fileName()))
      return true;
  }
  return false;
}

const char *GetImageFormatFromFileName(const QString &name) {
  struct Row {
    std::initializer_list<const char *> endings;
    const char *format;
  };
  static const Row rows[] = {
      {{".tif", ".tiff"}, "tiff"}, {{".bmp"}, "bmp"},   {{".jpg", ".jpeg"}, "jpeg"},
      {{".jxr"}, "jpegxr"},        {{".jp2"}, "jp2"},   {{".png"}, "png best"},
      {{".ima"}, "ima"},           {{".zobj"}, "zobj"}, {{".ps"}, "postscript"},
  };
  for (const Row &row : rows)
    if (EndsWithAny(name, row.endings, Qt::CaseInsensitive))
      return row.format;
  return nullptr;
}

QString GetIconicObjectFileFilter(const ZenZobject &value) {
  QString filter = IconicObjectFilterName() + " (*.zobj);;" + "TIFF (*.tif *.tiff);;";
  const bool noKey = value.IsNull();
  const int64_t count = noKey ? 0 : value.CountObj();
  const int64_t channels = noKey ? 0 : value.CountChannels();
  if (noKey || (count == 1 && channels <= 0)) {
    filter += "BMP (*.bmp);;JPEG (*.jpg *.jpeg);;";
    filter += "JPEG2000 (*.jp2);;";
    filter += "JPEG-XR (*.jxr);;";
    filter += "PNG (*.png);;";
    filter += "ZARVIK ima/exp (*.ima *.exp);;";
  } else if (count == 1 && value.IsImage()) {
    bool allByte = true, byteOrUint2 = true, noJp2 = false, hasInt8 = false, complexLike = false;
    for (int64_t c = 1; c <= channels; ++c) {
      ZenZobject channel;
      value.AccessChannel(channel, c);
      int code = channel.GetPixelTypeCode();
      allByte = allByte && code == Byte;
      byteOrUint2 = byteOrUint2 && (code == Byte || code == Uint2);
      noJp2 = noJp2 || code == Int8 || code == Real || code == Complex || code == VectorField;
      hasInt8 = hasInt8 || code == Int8;
      complexLike = complexLike || code == Complex || code == VectorField;
    }
    const bool oneOrThree = channels == 1 || channels == 3;
    if (oneOrThree && allByte)
      filter += "BMP (*.bmp);;JPEG (*.jpg *.jpeg);;";
    if (!noJp2)
      filter += "JPEG2000 (*.jp2);;";
    if (!hasInt8)
      filter += "JPEG-XR (*.jxr);;";
    if (oneOrThree && byteOrUint2)
      filter += "PNG (*.png);;";
    if (channels == 1 && !complexLike)
      filter += "ZARVIK ima/exp (*.ima *.exp);;";
  }
  return filter + QObject::tr("All Files") + " (*)";
}
