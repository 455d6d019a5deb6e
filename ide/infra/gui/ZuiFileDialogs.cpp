#include "gui/ZuiFileDialogs.h"

#include "gui/ZuiMainWndLink.h"

#include <QFileInfo>

namespace {
void RepaintAfterDialog(QWidget *parent) {
  QWidget *main = ZuiMainWndLink::MainWindow();
  if (main)
    main->repaint();
  if (parent && parent != main)
    parent->repaint();
}

// Follows shortcuts to files; reopens the dialog inside shortcut directories.
QString FollowFileShortcuts(QString result, const std::function<QString(const QString &)> &reopen) {
  ZuiFileDialogBackend &backend = ZuiFileDialogBackend::Current();
  while (!result.isEmpty() && backend.isShortcut(result)) {
    QString target = backend.shortcutTarget(result);
    if (backend.isFile(target))
      return target;
    result = reopen(target);
  }
  return result;
}

void ReplaceFileShortcuts(QStringList &list) {
  ZuiFileDialogBackend &backend = ZuiFileDialogBackend::Current();
  for (QString &entry : list)
    if (backend.isShortcut(entry) && backend.isFile(backend.shortcutTarget(entry)))
      entry = backend.shortcutTarget(entry);
}
} // namespace

ZuiFileDlg::ZuiFileDlg(QWidget *parent, const QString &caption, const QString &directory,
                       const QString &filter)
    : QFileDialog(parent, caption, directory, filter) {}

ZuiFileDlg::~ZuiFileDlg() = default;

ZuiFileDialogBackend ZuiFileDialogBackend::Standard() {
  ZuiFileDialogBackend backend;
  backend.existingDirectory = &QFileDialog::getExistingDirectory;
  backend.openFileName = [](QWidget *p, const QString &c, const QString &d, const QString &f,
                            QString *s, QFileDialog::Options o) {
    return QFileDialog::getOpenFileName(p, c, d, f, s, o);
  };
  backend.openFileNames = [](QWidget *p, const QString &c, const QString &d, const QString &f,
                             QString *s, QFileDialog::Options o) {
    return QFileDialog::getOpenFileNames(p, c, d, f, s, o);
  };
  backend.saveFileName = [](QWidget *p, const QString &c, const QString &d, const QString &f,
                            QString *s, QFileDialog::Options o) {
    return QFileDialog::getSaveFileName(p, c, d, f, s, o);
  };
  backend.isShortcut = [](const QString &path) { return QFileInfo(path).isShortcut(); };
  backend.shortcutTarget = [](const QString &path) { return QFileInfo(path).symLinkTarget(); };
  backend.isFile = [](const QString &path) { return QFileInfo(path).isFile(); };
  return backend;
}

ZuiFileDialogBackend &ZuiFileDialogBackend::Current() {
  static ZuiFileDialogBackend backend = Standard();
  return backend;
}

QString GetExistingDirectory(QWidget *parent, const QString &caption, const QString &directory,
                             QFileDialog::Options options) {
  ZuiMainWndLink::HideCodeCompletion();
  ZuiFileDialogBackend &backend = ZuiFileDialogBackend::Current();
  QString result = backend.existingDirectory(parent, caption, directory, options);
  while (!result.isEmpty() && backend.isShortcut(result))
    result = backend.existingDirectory(parent, caption, backend.shortcutTarget(result), options);
  RepaintAfterDialog(parent);
  return result;
}

QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter, QString *selectedFilter,
                        QFileDialog::Options options) {
  ZuiMainWndLink::HideCodeCompletion();
  ZuiFileDialogBackend &backend = ZuiFileDialogBackend::Current();
  auto open = [&](const QString &start) {
    return backend.openFileName(parent, caption, start, filter, selectedFilter, options);
  };
  QString result = FollowFileShortcuts(open(directory), open);
  RepaintAfterDialog(parent);
  return result;
}

QStringList GetOpenFileNames(QWidget *parent, const QString &caption, const QString &directory,
                             const QString &filter, QString *selectedFilter,
                             QFileDialog::Options options) {
  ZuiMainWndLink::HideCodeCompletion();
  ZuiFileDialogBackend &backend = ZuiFileDialogBackend::Current();
  QStringList result =
      backend.openFileNames(parent, caption, directory, filter, selectedFilter, options);
  ReplaceFileShortcuts(result);
  while (result.size() == 1 && backend.isShortcut(result.first())) {
    result = backend.openFileNames(parent, caption, backend.shortcutTarget(result.first()), filter,
                                   selectedFilter, options);
    ReplaceFileShortcuts(result);
  }
  RepaintAfterDialog(parent);
  return result;
}

QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter, QString *selectedFilter,
                        QFileDialog::Options options) {
  ZuiMainWndLink::HideCodeCompletion();
  ZuiFileDialogBackend &backend = ZuiFileDialogBackend::Current();
  auto save = [&](const QString &start) {
    return backend.saveFileName(parent, caption, start, filter, selectedFilter, options);
  };
  QString result = FollowFileShortcuts(save(directory), save);
  RepaintAfterDialog(parent);
  return result;
}
