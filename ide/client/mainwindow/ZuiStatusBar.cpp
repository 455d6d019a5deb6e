#include "client/mainwindow/ZuiStatusBar.h"

#include "gui/ZuiGlobal.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "widgets/ZuiLabel.h"
#include "widgets/ZuiStatusIcons.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace {

ZuiStatusBar *TheStatusBar = nullptr;

// "[%1] %2 (#=%4: %6×%7×%5×%3)", built once.
QString ObjectInfoFormat() {
  static const QString format = QStringLiteral("[%1] %2 (#=%4: %6") + QChar(0x00D7) + QStringLiteral("%7") +
                                QChar(0x00D7) + QStringLiteral("%5") + QChar(0x00D7) + QStringLiteral("%3)");
  return format;
}

int MousePrecision() {
  if (!ZuiSettingMngr::Existing())
    return 0;
  ZuiSettingsStore store;
  return ReadSettingInt(store, QStringLiteral("MousePrecision"));
}

void SetUpGrowingLabel(ZuiLabel *label) {
  label->setMargin(3);
  label->SetText(QStringLiteral("-"));
  label->SetGrowMode(true);
  label->SetShrinkDelay(2000);
}

} // namespace

ZuiStatusBar *ZuiStatusBar::CreateInstance(QWidget *mainWindow) {
  if (TheStatusBar)
    return TheStatusBar;
  TheStatusBar = new (std::nothrow) ZuiStatusBar(mainWindow);
  if (!TheStatusBar) {
    std::fputs("err: could not create ZuiStatusBar\n", stderr);
    std::exit(-1);
  }
  qRegisterMetaType<std::list<ZenEventLogEntry>>("std::list<ZenEventLogEntry>");
  return TheStatusBar;
}

ZuiStatusBar *ZuiStatusBar::Instance() { return TheStatusBar; }

void ZuiStatusBar::DestroyInstance() { delete TheStatusBar; }

ZuiStatusBar::ZuiStatusBar(QWidget *mainWindow) : QStatusBar(mainWindow), m_mainWindow(mainWindow) {
  m_runStateIcon = new ZuiStatusViewIcon(this);
  m_messageLabel = new ZuiLabel(this);
  m_objectInfoLabel = new ZuiLabel(this);
  m_profilerTimeLabel = new ZuiLabel(this);
  m_grayValueLabel = new ZuiLabel(this);
  m_positionLabel = new ZuiLabel(this);

  setAutoFillBackground(true);
  addWidget(m_runStateIcon, 0);
  setObjectName(QStringLiteral("ZuiStatusBar"));
  addWidget(m_messageLabel, 1);
  m_messageLabel->setMargin(3);
  m_messageLabel->setContextMenuPolicy(Qt::CustomContextMenu);
  m_messageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

  connect(m_messageLabel, &QWidget::customContextMenuRequested, this, &ZuiStatusBar::StatusBarContextMenu);
  connect(m_messageLabel, &ZuiLabel::DoubleClicked, this, &ZuiStatusBar::OpenOutputConsoleRequested);
  connect(this, qOverload<const QString &>(&ZuiStatusBar::DoUpdateProgress), this,
          qOverload<const QString &>(&ZuiStatusBar::UpdateProgressSlot));
  connect(this, qOverload<double, double, double>(&ZuiStatusBar::DoUpdateProgress), this,
          qOverload<double, double, double>(&ZuiStatusBar::UpdateProgressSlot));
  connect(this, qOverload<double, const QString &>(&ZuiStatusBar::DoUpdateProgress), this,
          qOverload<double, const QString &>(&ZuiStatusBar::UpdateProgressSlot));
  connect(this, qOverload<double, const QString &, double, double>(&ZuiStatusBar::DoUpdateProgress), this,
          qOverload<double, const QString &, double, double>(&ZuiStatusBar::UpdateProgressSlot));
  connect(this, &ZuiStatusBar::DoResetProgressSlot, this, &ZuiStatusBar::ResetProgressSlot);

  SetUpGrowingLabel(m_objectInfoLabel);
  addWidget(m_objectInfoLabel, 0);
  SetUpGrowingLabel(m_profilerTimeLabel);
  m_profilerTimeItem = MakeIconItem("prof_profiler_korvane", m_profilerTimeLabel);
  addWidget(m_profilerTimeItem, 0);
  SetUpGrowingLabel(m_grayValueLabel);
  m_grayValueItem = MakeIconItem("status_gray_value_korvane", m_grayValueLabel);
  addWidget(m_grayValueItem, 0);
  SetUpGrowingLabel(m_positionLabel);
  m_positionLabel->SetText(QStringLiteral("%1, %2").arg(QStringLiteral("-"), QStringLiteral("-")));
  m_positionItem = MakeIconItem("status_pos_korvane", m_positionLabel);
  addWidget(m_positionItem, 0);
  // The release bell and the logo come with the release-information
  // repository, which this build does not have.
  UpdateItemWidths();
}

ZuiStatusBar::~ZuiStatusBar() {
  if (TheStatusBar == this)
    TheStatusBar = nullptr;
}

QWidget *ZuiStatusBar::MakeIconItem(const char *iconName, ZuiLabel *label) {
  auto *item = new QWidget(this);
  item->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto *layout = new QHBoxLayout(item);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(new ZuiIconLabel(QIcon::fromTheme(QLatin1String(iconName)), QSize(16, 16), item));
  label->setParent(item);
  layout->addWidget(label);
  return item;
}

void ZuiStatusBar::UpdateItemWidths() {
  const QFontMetrics metrics = fontMetrics();
  const QString sample = ObjectInfoFormat()
                             .arg(0)
                             .arg(QStringLiteral("Image1234567890"))
                             .arg(QStringLiteral("byte"))
                             .arg(0)
                             .arg(3)
                             .arg(8000)
                             .arg(8000);
  m_objectInfoLabel->SetMinimumWidth(metrics.horizontalAdvance(sample) + 6);
  m_profilerTimeLabel->SetMinimumWidth(metrics.horizontalAdvance(QStringLiteral("1234567890 ms)")));
  m_grayValueLabel->SetMinimumWidth(metrics.horizontalAdvance(QStringLiteral("000,000,000")) + 6);
  setFixedHeight(qMax(28, metrics.height() + 12));
  UpdatePositionWidth();
}

void ZuiStatusBar::UpdatePositionWidth() {
  const int precision = MousePrecision();
  const QString number = QString::number(8000.8888888, 'f', qMax(precision, 0));
  m_positionLabel->SetMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("%1, %2").arg(number, number)) + 6);
}

// Messages ---------------------------------------------------------------------

void ZuiStatusBar::SetMessage(const QString &text) {
  m_savedText = text;
  m_messageLabel->SetText(text);
}

QString ZuiStatusBar::GetMessageText() const { return m_messageLabel->GetFullText(); }

void ZuiStatusBar::ShowExclusiveMessage(const QString &text, unsigned hideFlags) {
  if (hideFlags & HideRunIcon)
    m_runStateIcon->hide();
  if (hideFlags & HideObjectInfo)
    m_objectInfoLabel->hide();
  if (hideFlags & HideGrayValue)
    m_grayValueItem->hide();
  if (hideFlags & HidePosition)
    m_positionItem->hide();
  if (hideFlags & HideProfilerTime)
    m_profilerTimeLabel->hide();
  m_messageLabel->SetText(text);
  clearMessage();
  if (layout())
    layout()->activate();
  repaint();
}

void ZuiStatusBar::RestoreItems() {
  m_runStateIcon->show();
  m_objectInfoLabel->show();
  m_profilerTimeLabel->show();
  m_grayValueItem->show();
  m_positionItem->show();
  m_messageLabel->SetText(m_savedText);
}

// Run state ------------------------------------------------------------------------

void ZuiStatusBar::SetRunState(int state) {
  m_runState = state;
  m_runStateIcon->SetState(state);
}

void ZuiStatusBar::ShowRunning(const QString &runModeName) {
  SetRunState(ZuiStatusViewIcon::Running);
  m_runText = tr("Running... ") + runModeName;
  SetMessage(m_runText);
  ++m_startsCount;
}

void ZuiStatusBar::ShowThreadStopped(bool stopping, const QString &threadName) {
  m_savedText = m_runText;
  if (stopping) {
    if (m_runState != ZuiStatusViewIcon::Running)
      return;
    SetRunState(ZuiStatusViewIcon::Stopping);
    SetMessage(m_runText + QStringLiteral(" - ") +
               tr("Thread %1 has stopped: wait for other threads to follow").arg(threadName));
  } else {
    SetMessage(m_runText + QStringLiteral(" - ") + tr("Thread %1 has finished").arg(threadName));
  }
}

void ZuiStatusBar::AddToHistory(const QString &text) {
  m_history.append(text);
  int limit = 10;
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    limit = ReadSettingInt(store, QStringLiteral("StatusBarHistoryCount"));
  }
  limit = qMax(0, limit);
  while (m_history.size() > limit)
    m_history.removeFirst();
  m_messageLabel->setToolTip(m_history.join(QLatin1Char('\n')));
}

// Graphics-window information ------------------------------------------------------------

void ZuiStatusBar::ShowObjectInfo(QWidget *graphicsWindow) {
  // The pixel information comes with the graphics windows; without one the
  // labels say "-".
  if (!graphicsWindow) {
    m_objectInfoLabel->SetText(QStringLiteral("-"));
    m_grayValueLabel->SetText(QStringLiteral("-"));
  }
}

void ZuiStatusBar::ShowMousePosition(QWidget *graphicsWindow) {
  if (!graphicsWindow)
    m_positionLabel->SetText(QStringLiteral("%1, %2").arg(QStringLiteral("-"), QStringLiteral("-")));
}

void ZuiStatusBar::SetProcessingTimeText(const QString &text) { m_profilerTimeLabel->SetText(text); }

void ZuiStatusBar::SetProcessingTimeVisible(bool visible) { m_profilerTimeLabel->setVisible(visible); }

void ZuiStatusBar::SetDebugModeColors(bool on) {
  if (on) {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(229, 48, 25));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
  } else {
    setPalette(QApplication::palette(this));
  }
}

// Context menu -------------------------------------------------------------------------

void ZuiStatusBar::StatusBarContextMenu(const QPoint &pos) {
  QMenu menu(m_messageLabel);
  QAction *time = menu.addAction(tr("Show Processing Time"));
  time->setCheckable(true);
  time->setData(84);
  menu.addAction(tr("Copy History to Clipboard"))->setData(67);
  menu.addAction(tr("Open Output Console"))->setData(79);
  connect(&menu, &QMenu::triggered, this, &ZuiStatusBar::StatusBarContextMenuTriggered);
  QPoint at = m_messageLabel->mapToGlobal(pos);
  if (QScreen *screen = QGuiApplication::screenAt(at)) {
    const QRect area = screen->geometry();
    const QSize size = menu.sizeHint();
    if (at.y() + size.height() > area.bottom())
      at.setY(area.bottom() - size.height());
    if (at.x() + size.width() > area.right())
      at.setX(area.right() - size.width());
  }
  menu.exec(at);
}

void ZuiStatusBar::StatusBarContextMenuTriggered(QAction *action) {
  switch (action->data().toInt()) {
  case 67:
    if (!m_history.isEmpty())
      QApplication::clipboard()->setText(m_history.join(QLatin1Char('\n')));
    break;
  case 79:
    emit OpenOutputConsoleRequested();
    break;
  default:
    break; // the processing-time switch needs an execution instance
  }
}

// Progress ---------------------------------------------------------------------------

void ZuiStatusBar::RepaintNow() {
  repaint();
  ProcessPendingEvents(true);
}

void ZuiStatusBar::UpdateProgressSlot(const QString &msg) {
  if (!IsGuiThread()) {
    emit DoUpdateProgress(msg);
    return;
  }
  ShowExclusiveMessage(msg, 0);
  RepaintNow();
}

void ZuiStatusBar::UpdateProgressSlot(double value, double min, double max) {
  if (!IsGuiThread()) {
    emit DoUpdateProgress(value, min, max);
    return;
  }
  m_messageLabel->SetRange(min, max);
  m_messageLabel->SetValue(value, true);
  RepaintNow();
}

void ZuiStatusBar::UpdateProgressSlot(double value, const QString &msg) {
  if (!IsGuiThread()) {
    emit DoUpdateProgress(value, msg);
    return;
  }
  m_messageLabel->SetValue(value, true);
  ShowExclusiveMessage(msg, 0);
  RepaintNow();
}

void ZuiStatusBar::UpdateProgressSlot(double value, const QString &msg, double min, double max) {
  if (!IsGuiThread()) {
    emit DoUpdateProgress(value, msg, min, max);
    return;
  }
  m_messageLabel->SetRange(min, max);
  m_messageLabel->SetValue(value, true);
  ShowExclusiveMessage(msg, 0);
  RepaintNow();
}

void ZuiStatusBar::ResetProgressSlot() {
  if (!IsGuiThread()) {
    emit DoResetProgressSlot();
    return;
  }
  m_messageLabel->SetRange(0, 0);
  m_messageLabel->SetValue(0, true);
  RestoreItems();
  RepaintNow();
}

void ZuiStatusBar::DisplayEvents(const std::list<ZenEventLogEntry> &list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (!it->consoleOnly) {
      ShowExclusiveMessage(QString::fromStdString(it->description), 0);
      return;
    }
}
