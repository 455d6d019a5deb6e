#include "widgets/ZuiMessageDialog.h"

#include "themes/ZuiThemeManager.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextCursor>

namespace {
void RunDialog(const QIcon &icon, const QString &kind, const QString &text) {
  ZuiMessageDialog dialog;
  dialog.SetIcon(icon);
  dialog.setWindowTitle(QString("%1 - %2").arg(QCoreApplication::applicationName(), kind));
  dialog.SetText(text);
  dialog.exec();
}
} // namespace

ZuiMessageDialog::ZuiMessageDialog(QWidget *parent) : QDialog(parent) {
  setObjectName("ZuiMessageDialog");
  resize(795, 239);
  setFocusPolicy(Qt::StrongFocus);
  setWindowTitle(tr("Zephrel Help Dialog"));
  auto *grid = new QGridLayout(this);
  grid->setObjectName("gridLayout");
  auto *frame = new QFrame(this);
  frame->setObjectName("frame");
  frame->setFrameShape(QFrame::NoFrame);
  frame->setFrameShadow(QFrame::Raised);
  auto *inner = new QGridLayout(frame);
  inner->setObjectName("gridLayout_2");
  m_image = new QLabel(frame);
  m_image->setObjectName("ImageLabel");
  inner->addWidget(m_image, 0, 0);
  m_text = new QPlainTextEdit(frame);
  m_text->setObjectName("PlainTextEdit");
  inner->addWidget(m_text, 0, 1, 2, 1);
  inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
  grid->addWidget(frame, 0, 0, 1, 3);
  grid->addItem(new QSpacerItem(696, 17, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0, 1, 2);
  m_close = new QPushButton(tr("Close"), this);
  m_close->setObjectName("CloseButton");
  grid->addWidget(m_close, 1, 2);

  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  m_text->setReadOnly(true);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(m_close, &QPushButton::clicked, this, &QDialog::close);
  QApplication::setWindowIcon(ZuiThemeManager::GetApplicationIcon());
}

void ZuiMessageDialog::SetText(const QString &text) {
  m_text->setFont(QFont("Courier"));
  m_text->setPlainText(text);
  const QStringList lines = text.split("\n");
  QString longest;
  for (const QString &line : lines)
    if (line.length() > longest.length())
      longest = line;
  const QFontMetrics metrics(m_text->font());
  const int width = metrics.horizontalAdvance(longest);
  const int height = lines.size() * metrics.lineSpacing();
  m_text->setMinimumWidth(qMin(width, 798) + 50);
  m_text->setMinimumHeight(qMin(height, 669) + 50);
  QTextCursor cursor = m_text->textCursor();
  cursor.movePosition(QTextCursor::Start);
  m_text->setTextCursor(cursor);
  m_text->ensureCursorVisible();
}

void ZuiMessageDialog::SetIcon(const QIcon &icon) {
  m_image->setPixmap(icon.pixmap(50, 50, QIcon::Normal, QIcon::Off));
}

void ShowInfoDialog(const QString &text) {
  RunDialog(QIcon::fromTheme(":/images/not_themed/icon_info_korvane.svg"),
            ZuiMessageDialog::tr("Info"), text);
}

void ShowErrorDialog(const QString &text) {
  RunDialog(QIcon(":/images/not_themed/icon_error_korvane.svg"), ZuiMessageDialog::tr("Error"), text);
}
