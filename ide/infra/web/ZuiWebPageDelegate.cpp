#include "web/ZuiWebPageDelegate.h"

#include <QAction>
#include <QDesktopServices>

ZuiWebPageDelegate::ZuiWebPageDelegate(QObject *parent) : QWebEnginePage(parent) {
  connect(this, &QWebEnginePage::loadStarted, this, &ZuiWebPageDelegate::LoadStartedSlot);
}

bool ZuiWebPageDelegate::MayOpenExternally(const QUrl &url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == "http" || scheme == "https" || scheme == "mailto");
}

std::function<bool(const QUrl &)> &ZuiWebPageDelegate::Opener() {
  static std::function<bool(const QUrl &)> opener = [](const QUrl &url) {
    return QDesktopServices::openUrl(url);
  };
  return opener;
}

void ZuiWebPageDelegate::LoadStartedSlot() {
  const QUrl url = requestedUrl();
  triggerAction(QWebEnginePage::Stop);
  if (!MayOpenExternally(url)) {
    qWarning("Zephrel: a help link to '%s' was not opened", qPrintable(url.toString()));
    return;
  }
  Opener()(url);
  emit ExternalLinkOpened();
}
