//===- ZuiDropHandler.h - Files dropped on the main window ------*- C++ -*-===//
//
// Dropped files are classified by kind (program, procedure, image, image
// directory, dictionary, deep-learning model, 3D model); mixed or unknown
// drops are refused with a message. The action runs later from the event
// loop, so the drop returns at once. What each kind does is up to the main
// window, which fills the targets.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_FRAMEWORK_ZUIDROPHANDLER_H
#define ZEPH_IDE_FRAMEWORK_ZUIDROPHANDLER_H

#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

/// What the kinds of dropped files do; unset targets do nothing.
struct ZuiDropTargets {
  std::function<void(const QString &file)> openProgram;
  std::function<void(const QString &file)> openProcedure;
  /// The read-image dialog for one image file.
  std::function<void(const QString &file)> readImage;
  /// The image acquisition assistant on files joined by ";" or on one
  /// directory (recursive).
  std::function<void(const QString &files, bool recursive)> acquireImages;
  /// Inserts "<op> (<file constant>, <variable>)" at the editor's line as
  /// one undo step; false (with the library's complaint shown) when the
  /// line cannot be built.
  std::function<bool(const std::string &op, const std::string &fileConstant,
                     const std::string &variable)>
      insertReadLine;
  /// Shows a refusal; the default is a critical message box.
  std::function<void(const QString &text)> showError;
};

/// The kind of a drop.
class DroppedType {
public:
  virtual ~DroppedType();
  void PostTo(QObject *receiver, const QStringList &files);
  virtual void Handle(const QStringList &files, const ZuiDropTargets &targets) = 0;
  virtual bool AcceptsAll(const QStringList &files) const = 0;
};

class ZuiFileNameListEvent : public QEvent {
public:
  static const QEvent::Type kType = static_cast<QEvent::Type>(1000);
  ZuiFileNameListEvent(const QStringList &files, DroppedType *kind);
  ~ZuiFileNameListEvent() override;

  QStringList files;
  std::unique_ptr<DroppedType> kind;
};

class ZuiDropHandler : public QObject {
  Q_OBJECT

public:
  explicit ZuiDropHandler(QObject *parent = nullptr);

  void SetTargets(ZuiDropTargets targets) { mTargets = std::move(targets); }
  void HandleDrop(const QList<QUrl> &urls);
  bool CheckDrop(const QStringList &files, const QUrl &firstUrl);
  void HandleEachFile(const QList<QUrl> &urls);

protected:
  void customEvent(QEvent *event) override;

private:
  void ShowDropError(const QString &text) const;
  ZuiDropTargets mTargets;
};

/// A new kind for the file, or null when no kind knows it.
DroppedType *CreateDroppedType(const QString &file);
/// The output variable of a reading line for the file.
std::string MakeReadVariableName(const QString &file, const std::string &defaultName);
bool StdStringEndsWithChar(const std::string &text, char c);

#endif
