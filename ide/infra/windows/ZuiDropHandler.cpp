#include "windows/ZuiDropHandler.h"

#include "gui/ZuiFileKinds.h"
#include "gui/ZuiMainWndLink.h"
#include "gui/ZuiOperatorFileParams.h"
#include "widgets/ZuiMessageBox.h"

#include "utilities/ZenTuple.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>
#include <cctype>

namespace {
QString Tr(const char *text) { return QCoreApplication::translate("ZuiDropHandler", text); }

const char kUnsupported[] = "Drag & Drop of one or more unsupported type of files!";

class DroppedProgram : public DroppedType {
public:
  void Handle(const QStringList &files, const ZuiDropTargets &targets) override {
    if (files.size() > 1) {
      if (targets.showError)
        targets.showError("Drag & Drop of multiple programs simultaneously is not supported!");
      return;
    }
    if (targets.openProgram)
      targets.openProgram(files.first());
  }
  bool AcceptsAll(const QStringList &files) const override {
    return std::all_of(files.begin(), files.end(), IsProgramFileName);
  }
};

class DroppedProcedure : public DroppedType {
public:
  void Handle(const QStringList &files, const ZuiDropTargets &targets) override {
    for (const QString &file : files)
      if (targets.openProcedure)
        targets.openProcedure(file);
  }
  bool AcceptsAll(const QStringList &files) const override {
    return std::all_of(files.begin(), files.end(), IsProcedureFileName);
  }
};

class DroppedImageFile : public DroppedType {
public:
  void Handle(const QStringList &files, const ZuiDropTargets &targets) override {
    if (files.size() == 1) {
      if (targets.readImage)
        targets.readImage(files.first());
    } else if (targets.acquireImages) {
      targets.acquireImages(files.join(';'), false);
    }
  }
  bool AcceptsAll(const QStringList &files) const override {
    return std::all_of(files.begin(), files.end(), IsImageFileName);
  }
};

class DroppedImageDir : public DroppedType {
public:
  void Handle(const QStringList &files, const ZuiDropTargets &targets) override {
    if (files.size() != 1 || !targets.acquireImages)
      return;
    std::string dir = files.first().toUtf8().toStdString();
    if (!StdStringEndsWithChar(dir, '/'))
      dir += '/';
    targets.acquireImages(QString::fromUtf8(dir.c_str()), true);
  }
  bool AcceptsAll(const QStringList &files) const override {
    return std::all_of(files.begin(), files.end(), DirContainsImageFiles);
  }
};

// Dictionaries and models may be dropped together: each becomes a reading
// line of its own.
class DroppedHandle : public DroppedType {
public:
  DroppedHandle(const char *op, const char *defaultName) : mOp(op), mDefaultName(defaultName) {}
  void Handle(const QStringList &files, const ZuiDropTargets &targets) override {
    for (const QString &file : files)
      InsertReadLine(file, targets);
  }
  bool AcceptsAll(const QStringList &files) const override {
    return std::all_of(files.begin(), files.end(), IsReadableDataFile);
  }

private:
  void InsertReadLine(const QString &file, const ZuiDropTargets &targets) const {
    if (!targets.insertReadLine)
      return;
    QString path;
    ConvertPathForProgramCode(file, path, false, std::string());
    ZenTuple text(path.toUtf8().constData());
    std::string constant;
    text.ElementToString(constant, 0, ZenTuple::TextUtf8 | ZenTuple::TextEscapes, '\'');
    targets.insertReadLine(mOp, constant, MakeReadVariableName(file, mDefaultName));
  }
  std::string mOp;
  std::string mDefaultName;
};
} // namespace

DroppedType::~DroppedType() = default;

void DroppedType::PostTo(QObject *receiver, const QStringList &files) {
  QCoreApplication::postEvent(receiver, new ZuiFileNameListEvent(files, this));
}

ZuiFileNameListEvent::ZuiFileNameListEvent(const QStringList &files, DroppedType *kind)
    : QEvent(kType), files(files), kind(kind) {}

ZuiFileNameListEvent::~ZuiFileNameListEvent() = default;

DroppedType *CreateDroppedType(const QString &file) {
  if (IsProgramFileName(file))
    return new DroppedProgram;
  if (IsProcedureFileName(file))
    return new DroppedProcedure;
  if (IsImageFileName(file))
    return new DroppedImageFile;
  if (DirContainsImageFiles(file))
    return new DroppedImageDir;
  if (IsDictFileName(file))
    return new DroppedHandle("read_dict", "DictHandle");
  if (IsDlModelFileName(file))
    return new DroppedHandle("read_dl_model", "DLModelHandle");
  if (Is3dModelFileName(file))
    return new DroppedHandle("read_object_model_3d", "3DModelHandle");
  return nullptr;
}

bool StdStringEndsWithChar(const std::string &text, char c) {
  return !text.empty() && text.back() == c;
}

std::string MakeReadVariableName(const QString &file, const std::string &defaultName) {
  // Characters that cannot stand in an identifier are dropped.
  std::string identifier;
  for (unsigned char c : QFileInfo(file).completeBaseName().toUtf8())
    if (std::isalnum(c) || c == '_')
      identifier += static_cast<char>(c);
  if (identifier.empty())
    return defaultName;
  if (std::isdigit(static_cast<unsigned char>(identifier[0])))
    return defaultName + identifier;
  return identifier;
}

ZuiDropHandler::ZuiDropHandler(QObject *parent) : QObject(parent) {}

void ZuiDropHandler::ShowDropError(const QString &text) const {
  if (mTargets.showError) {
    mTargets.showError(text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, Tr("Drag & Drop Error"), text, QMessageBox::Ok,
                  ZuiMainWndLink::MainWindow());
  box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
  box.exec();
}

bool ZuiDropHandler::CheckDrop(const QStringList &files, const QUrl &firstUrl) {
  std::unique_ptr<DroppedType> kind(CreateDroppedType(firstUrl.toLocalFile()));
  if (!kind) {
    ShowDropError(Tr(kUnsupported));
    return false;
  }
  if (!kind->AcceptsAll(files)) {
    ShowDropError(Tr("Drag & Drop of different types of files simultaneously is not supported!"));
    return false;
  }
  return true;
}

void ZuiDropHandler::HandleEachFile(const QList<QUrl> &urls) {
  for (const QUrl &url : urls) {
    DroppedType *kind = CreateDroppedType(url.toLocalFile());
    if (!kind) {
      ShowDropError(Tr(kUnsupported));
      return;
    }
    kind->PostTo(this, QStringList{url.toLocalFile()});
  }
}

void ZuiDropHandler::HandleDrop(const QList<QUrl> &urls) {
  if (urls.isEmpty())
    return;
  QStringList files;
  for (const QUrl &url : urls)
    files << url.toLocalFile();
  if (!CheckDrop(files, urls.first()))
    return;
  if (IsReadableDataFile(files.first())) {
    HandleEachFile(urls);
    return;
  }
  if (DroppedType *kind = CreateDroppedType(files.first()))
    kind->PostTo(this, files);
}

void ZuiDropHandler::customEvent(QEvent *event) {
  if (event->type() != ZuiFileNameListEvent::kType)
    return;
  auto *list = static_cast<ZuiFileNameListEvent *>(event);
  if (!list->kind)
    return;
  ZuiDropTargets targets = mTargets;
  if (!targets.showError)
    targets.showError = [this](const QString &text) { ShowDropError(text); };
  list->kind->Handle(list->files, targets);
  list->kind.reset();
}
