#include "ZuiApplication.h"

#include "ZuiMessages.h"

namespace {

ZbException NoException() { return ZbException("none", 0, 0, 0); }

} // namespace

bool ZPCommonGUI::FunctorCallExecutor::eventFilter(QObject *watched, QEvent *event) {
  if (watched != QCoreApplication::instance())
    return false;
  auto *functor = dynamic_cast<FunctorCallEventBase *>(event);
  if (!functor)
    return false;
  functor->Execute();
  return true;
}

ZuiApplication::ZuiApplication(int &argc, char **argv)
    : QApplication(argc, argv), m_lastException(NoException()) {
  installEventFilter(new ZPCommonGUI::FunctorCallExecutor(this));
  qRegisterMetaType<ZbException *>("ZbException*");
}

ZuiApplication::~ZuiApplication() = default;

void ZuiApplication::ClearLastZbException() { m_lastException = NoException(); }

bool ZuiApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const ZbException &error) {
    if (m_announce)
      AnnounceException(QString::fromStdString(error.GetMessage()));
    m_lastException = error;
  } catch (...) {
    AnnounceException(QString());
  }
  return false;
}

void ZuiApplication::AnnounceException(const QString &text) {
  QString message = tr("An unexpected exception has occurred.");
  message += text.isEmpty() ? QStringLiteral(" ") : QStringLiteral("\n\n") + text + QStringLiteral("\n\n");
  message += tr("This might have left the application in an unstable state. Therefore, it might be "
                "advisable to restart Zephrel.");
  Report(ZuiReportKind::Error, message);
}
