#include "common/ZPQtFileService.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace ZPCommonGUI {

using ZPCommon::FileServiceIOException;
using ZPCommon::I18NString;

void QtFileService::WriteFile(const std::string &path, const std::stringstream &content) {
  WriteFile(path, content.str());
}

void QtFileService::WriteFile(const std::string &path, const std::string &content) {
  QSaveFile file(QString::fromUtf8(path.c_str()));
  if (!file.open(QIODevice::WriteOnly))
    throw FileServiceIOException(
        I18NString("File %1 can not be opened for writing.", "QtFileService").Arg(path));
  if (file.write(content.data(), static_cast<qint64>(content.size())) !=
          static_cast<qint64>(content.size()) ||
      !file.commit())
    throw FileServiceIOException(
        I18NString("File %1 can not be written", "QtFileService").Arg(path));
}

std::string QtFileService::ReadFile(const std::string &path) {
  QFile file(QString::fromUtf8(path.c_str()));
  if (!file.open(QIODevice::ReadOnly))
    throw FileServiceIOException(
        I18NString("File %1 can not be opened for reading.", "QtFileService").Arg(path));
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool QtFileService::Exists(const std::string &path) {
  return QFile::exists(QString::fromUtf8(path.c_str()));
}

bool QtFileService::CreateDirectories(const std::string &path) {
  return QDir().mkpath(QString::fromUtf8(path.c_str()));
}

bool QtFileService::RemoveFile(const std::string &path) {
  return QFile::remove(QString::fromUtf8(path.c_str()));
}

std::string QtStandardLocationsService::GetHomeLocation() {
  return QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toUtf8().toStdString();
}

} // namespace ZPCommonGUI
