//===- ZuiWebPageDelegate.h - Links that ask for a new window ---*- C++ -*-===//
//
// The help browser returns this page for links that want a new window: the
// page never loads anything itself but hands the link to the system's
// browser. Help pages may show third-party documentation, so only web and
// mail links leave the program; other schemes (file:, custom ones) are
// refused and logged, as are empty links.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WEB_ZUIWEBPAGEDELEGATE_H
#define ZEPH_IDE_WEB_ZUIWEBPAGEDELEGATE_H

#include <QWebEnginePage>

#include <functional>

class ZuiWebPageDelegate : public QWebEnginePage {
  Q_OBJECT
public:
  explicit ZuiWebPageDelegate(QObject *parent = nullptr);

  /// Whether a link may be handed to the system: http, https or mailto.
  static bool MayOpenExternally(const QUrl &url);
  /// What opens links (QDesktopServices::openUrl; tests replace it).
  static std::function<bool(const QUrl &)> &Opener();

signals:
  void ExternalLinkOpened();

protected slots:
  void LoadStartedSlot();
};

#endif
