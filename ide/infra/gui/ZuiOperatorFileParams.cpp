#include "gui/ZuiOperatorFileParams.h"

#include "gui/ZuiFileDialogs.h"
#include "gui/ZuiGuiGlobals.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <set>
#include <vector>

namespace {
QString Tr(const char *text) { return QCoreApplication::translate("ZuiOperatorFileParams", text); }

bool OneOf(const std::string &op, std::initializer_list<const char *> names) {
  for (const char *name : names)
    if (op == name)
      return true;
  return false;
}

QString WithSlash(QString dir) {
  if (!dir.endsWith('/'))
    dir += '/';
  return dir;
}

QString LibraryRoot() { return WithSlash(QString::fromUtf8(ZenZarvik::GetSourceRoot().GetPath().c_str())); }
QString ExampleDir() { return WithSlash(QString::fromUtf8(ZenZarvik::GetExampleDir().c_str())); }

struct FileKind {
  bool (*test)(const std::string &);
  QString directory;
  std::vector<std::string> extensions;
};

// The kinds in the order they are tested.
std::vector<FileKind> FileKinds() {
  return {{IsImageFileOperator, ExampleDir() + "images/", ImageFileExtensions()},
          {Is3dModelFileOperator, ExampleDir() + "3d_models/", {"stl", "om3", "dxf", "off", "ply", "obj"}},
          {IsCalibFileOperator, LibraryRoot() + "calib/", {"descr"}},
          {IsOcrFileOperator, LibraryRoot() + "ocr/", {"obc", "onc", "omc", "osc", "fnt", "trf", "otr", "ocv"}},
          {IsFilterFileOperator, LibraryRoot() + "filter/", {"fil", "gse"}},
          {IsLutFileOperator, LibraryRoot() + "lut/", {"lut"}}};
}

const FileKind *KindOf(const std::vector<FileKind> &kinds, const std::string &op) {
  if (op.empty())
    return nullptr;
  for (const FileKind &kind : kinds)
    if (kind.test(op))
      return &kind;
  return nullptr;
}

QStringList Parts(const QString &path) { return path.split('/', Qt::SkipEmptyParts); }

QString Quoted(const QString &text, bool quote) { return quote ? "'" + text + "'" : text; }

QString TupleText(const ZenTuple &tuple, Zlong index) {
  if (index >= tuple.length || tuple[index].GetType() != Z_TYPE_STRING)
    return QString();
  return QString::fromUtf8(tuple[index].GetString().c_str());
}
} // namespace

bool IsImageFileOperator(const std::string &op) {
  return OneOf(op, {"!image", "read_contour_xld_arc_info", "read_contour_xld_dxf", "read_image",
                    "read_polygon_xld_arc_info", "read_polygon_xld_dxf", "read_region",
                    "read_sequence", "read_world_file"});
}
bool Is3dModelFileOperator(const std::string &op) { return op == "read_object_model_3d"; }
bool IsCalibFileOperator(const std::string &op) {
  return OneOf(op, {"!calibration", "caltab_points", "disp_caltab", "find_caltab",
                    "find_marks_and_pose", "read_cam_par", "read_pose", "sim_caltab"});
}
bool IsOcrFileOperator(const std::string &op) {
  return OneOf(op, {"!ocr", "append_ocr_trainf", "concat_ocr_trainf", "get_prep_info_ocr_class_mlp",
                    "get_prep_info_ocr_class_svm", "read_ocr", "read_ocr_class_knn",
                    "read_ocr_class_mlp", "read_ocr_class_svm", "read_ocr_trainf",
                    "read_ocr_trainf_names", "read_ocr_trainf_names_protected",
                    "read_ocr_trainf_select", "read_ocv", "trainf_ocr_class_box",
                    "trainf_ocr_class_mlp", "trainf_ocr_class_mlp_protected",
                    "trainf_ocr_class_svm", "trainf_ocr_class_svm_protected"});
}
bool IsFilterFileOperator(const std::string &op) {
  return OneOf(op, {"!filter", "convol_image", "gen_filter_mask", "read_gray_se"});
}
bool IsLutFileOperator(const std::string &op) { return OneOf(op, {"!lut", "set_lut"}); }

QString OperatorFileDirectory(const std::string &op) {
  const std::vector<FileKind> kinds = FileKinds();
  const FileKind *kind = KindOf(kinds, op);
  return kind ? kind->directory : QString();
}

bool ConvertPathForProgramCode(const QString &path, QString &out, bool isDirectory,
                               const std::string &op) {
  const bool quoted = path.size() >= 2 && path.startsWith('\'') && path.endsWith('\'');
  QString body = quoted ? path.mid(1, path.size() - 2) : path;
  body = QDir::fromNativeSeparators(body);
  out = Quoted(body, quoted);
  if (!ZuiSettingsAccess::Current().Read("ExpUserRelFilePaths", false).toBool())
    return false;
  if (body.isEmpty() || body.startsWith('\'') || body.endsWith('\''))
    return false;
  body = body.toLower();
  QString relative;
  bool found = false;
  const std::vector<FileKind> kinds = FileKinds();
  if (const FileKind *kind = KindOf(kinds, op)) {
    const QString dir = kind->directory.toLower();
    if (body.startsWith(dir)) {
      relative = body.mid(dir.size());
      if (isDirectory && (relative.isEmpty() || relative == "/"))
        relative = ".";
      found = !relative.isEmpty();
    }
  }
  if (!found) {
    const QStringList current = Parts(QDir::currentPath().toLower());
    const QStringList target = Parts(body);
    if (current.size() < 2 || target.size() < 2 || current[0] != target[0] ||
        current[1] != target[1])
      return false;
    const int limit = std::min<int>(current.size(), isDirectory ? target.size() : target.size() - 1);
    int shared = 0;
    while (shared < limit && current[shared] == target[shared])
      ++shared;
    for (int i = shared; i < current.size(); ++i)
      relative += "../";
    for (int i = shared; i < target.size(); ++i)
      relative += target[i] + "/";
    if (isDirectory && (relative.isEmpty() || relative == "/"))
      relative = ".";
  }
  while (relative.startsWith('/'))
    relative.remove(0, 1);
  while (relative.endsWith('/'))
    relative.chop(1);
  if (relative.isEmpty())
    return false;
  out = Quoted(relative, quoted);
  return true;
}

int ResolveFileParamPath(const QString &value, QString &out, const std::string &op) {
  out = QDir::fromNativeSeparators(value);
  const bool quoted = value.startsWith('\'');
  QString name = quoted ? value.mid(1) : value;
  if (quoted && name.endsWith('\''))
    name.chop(1);
  if (QFileInfo(name).isAbsolute())
    return 0;
  const QString inCurrent = WithSlash(QDir::currentPath()) + name;
  if (QFileInfo::exists(inCurrent)) {
    out = Quoted(inCurrent, quoted);
    return 1;
  }
  const bool noSuffix = QFileInfo(name).suffix().isEmpty();
  const std::vector<FileKind> kinds = FileKinds();
  const FileKind *kind = KindOf(kinds, op);
  QString kindDirectory;
  std::vector<std::string> defaults;
  if (kind) {
    kindDirectory = kind->directory;
    defaults = kind->extensions;
  } else if (op == "load_par_knowledge") {
    kindDirectory = LibraryRoot();
  }
  std::vector<std::string> extensions;
  if (noSuffix) {
    const std::list<std::string> reported = ZenZarvik::GetOperatorFileExtensions(op);
    extensions.assign(reported.begin(), reported.end());
    if (extensions.empty())
      extensions = defaults;
  }
  QString result = inCurrent;
  if (!kindDirectory.isEmpty()) {
    const QString inKind = kindDirectory + name;
    bool done = false;
    if (QFileInfo::exists(inKind)) {
      result = inKind;
      done = true;
    }
    const QStringList candidates{inCurrent, inKind};
    if (!done && noSuffix)
      for (const QString &candidate : candidates) {
        for (const std::string &extension : extensions) {
          const QString withExtension = candidate + "." + QString::fromUtf8(extension.c_str());
          if (QFileInfo::exists(withExtension)) {
            result = withExtension;
            done = true;
            break;
          }
        }
        if (done)
          break;
      }
    if (!done)
      for (const QString &candidate : candidates)
        if (QFileInfo(candidate).dir().exists()) {
          result = QFileInfo(candidate).dir().path();
          break;
        }
  }
  out = Quoted(result, quoted);
  return 1;
}

QString BuildSuitableFilesFilter(const ZenTuple &extensions, const ZenTuple &descriptions,
                                 const QString &semType, QString &selectedFilter) {
  selectedFilter.clear();
  if (extensions.length == 0 ||
      (descriptions.length != 0 && descriptions.length != extensions.length))
    return QString();
  std::set<QString> allPatterns, entries;
  QString groupDescription, groupPatterns;
  int groups = 0;
  auto close = [&] {
    if (groupPatterns.isEmpty())
      return;
    entries.insert(groupDescription.isEmpty()
                       ? groupPatterns
                       : QString("%1 (%2)").arg(groupDescription, groupPatterns));
    groupPatterns.clear();
  };
  for (Zlong i = 0; i < extensions.length; ++i) {
    const QString extension = TupleText(extensions, i);
    const QString description = TupleText(descriptions, i);
    allPatterns.insert(QString(" *.%1").arg(extension));
    if (!description.isEmpty() && (description == "." || description == groupDescription) &&
        !groupPatterns.isEmpty()) {
      groupPatterns += QString(" *.%1").arg(extension);
      continue;
    }
    close();
    groupDescription = description;
    groupPatterns = QString("*.%1").arg(extension);
    ++groups;
  }
  close();
  QString filter;
  if (groups > 1 && semType.contains("read")) {
    QString joined;
    for (const QString &pattern : allPatterns)
      joined += pattern;
    filter += Tr("Suitable Files (%1)").arg(joined) + ";;";
  }
  for (const QString &entry : entries)
    filter += entry + ";;";
  if (groups > 1 && semType.contains("write"))
    selectedFilter = Tr("All Files (*)");
  return filter;
}

QStringList ChooseFilesForParam(QString &startPath, QString &filter, const QString &kind,
                                QString *selectedFilter, QWidget *parent, bool multiple) {
  if (!filter.isEmpty())
    filter += ";;";
  filter += Tr("All Files (*)");
  if (startPath.size() >= 2 && startPath.startsWith('\'') && startPath.endsWith('\''))
    startPath = startPath.mid(1, startPath.size() - 2);
  if (!parent)
    parent = ZuiMainWndLink::MainWindow();
  QStringList chosen;
  const QFileDialog::Options noLinks = QFileDialog::DontResolveSymlinks;
  if (kind.endsWith(".dir")) {
    chosen << GetExistingDirectory(parent, Tr("Select a directory"), startPath,
                                   QFileDialog::ShowDirsOnly | noLinks);
  } else if (kind.contains(".read")) {
    if (multiple)
      chosen = GetOpenFileNames(parent, Tr("Select one or more files to open"), startPath, filter,
                                selectedFilter, noLinks);
    else
      chosen << GetOpenFileName(parent, Tr("Select a file to open"), startPath, filter,
                                selectedFilter, noLinks);
  } else if (kind.contains(".write")) {
    chosen << GetSaveFileName(parent, Tr("Enter the file name for saving"), startPath, filter,
                              selectedFilter, noLinks);
  } else {
    chosen << GetOpenFileName(parent, Tr("Select a file"), startPath, filter, selectedFilter,
                              noLinks);
  }
  chosen.removeAll(QString());
  for (QString &path : chosen)
    path.replace('\\', '/');
  if (!chosen.isEmpty()) {
    const QString first = chosen.first();
    const QString dir = kind.endsWith("dir") ? first : first.left(first.lastIndexOf('/') + 1);
    ZuiSettingsAccess::Current().Write("OperatorLastDir", dir, false);
  }
  return chosen;
}

QString ChooseFileForOperatorParam(const QString &value, const QString &semType,
                                   const std::string &op, const QString &filter, QWidget *parent,
                                   bool asDirectory) {
  QString bare = value;
  if (bare.startsWith('\''))
    bare.remove(0, 1);
  if (bare.endsWith('\''))
    bare.chop(1);
  QString start;
  ResolveFileParamPath(bare, start, op);
  while (!start.isEmpty() && !QFileInfo::exists(start)) {
    const QString up = QFileInfo(start).dir().path();
    if (up == start)
      break;
    start = up;
  }
  if (start.isEmpty())
    start = ZuiSettingsAccess::Current().Read("OperatorLastDir", QString()).toString();
  QString dialogFilter = filter;
  QString selected;
  const QStringList chosen =
      ChooseFilesForParam(start, dialogFilter, asDirectory ? "filename.dir" : semType, &selected,
                          parent, false);
  if (parent)
    parent->repaint();
  return chosen.isEmpty() ? QString() : QString("'%1'").arg(chosen.first());
}

QString ChooseFileForParam(const QString &value, const ZenParamDescr *param, QWidget *parent,
                           bool asDirectory) {
  if (!param || !param->GetOwner())
    return QString();
  const ZenOperatorDescr *owner = param->GetOwner();
  const ZenTuple extensions = owner->GetParamInfo(*param, "file_ext");
  const ZenTuple descriptions = owner->GetParamInfo(*param, "file_ext_descr");
  const QString semType = QString::fromUtf8(param->GetSemType().c_str());
  QString unused;
  const QString filter = BuildSuitableFilesFilter(extensions, descriptions, semType, unused);
  return ChooseFileForOperatorParam(value, semType, owner->GetName(), filter, parent,
                                    asDirectory);
}

QString ChooseFileToRead(const QString &startPath, const QString &patterns,
                         const QString &description, QWidget *parent) {
  QString filter = patterns.isEmpty() ? QString() : QString("%1 (%2)").arg(description, patterns);
  QString start = startPath;
  const QStringList chosen =
      ChooseFilesForParam(start, filter, "filename.read", nullptr, parent, false);
  return chosen.isEmpty() ? QString() : QString("'%1'").arg(chosen.first());
}
