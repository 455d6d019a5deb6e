#include "filetracking/ZuiFileChangedDlg.h"

#include "filetracking/ZuiFileChangeHandler.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

ZuiFileChangedDlg::ZuiFileChangedDlg(ZuiFileChangeHandler *handler, QWidget *parent)
    : QDialog(parent), handler(handler) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("ZuiFileChangedDlg"));
  resize(603, 351);
  setWindowTitle(tr("Zephrel - File changes detected"));
  auto *grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));

  ImageLabel = new QLabel(this);
  ImageLabel->setObjectName(QStringLiteral("ImageLabel"));
  ImageLabel->setMaximumSize(50, 50);
  ImageLabel->setAlignment(Qt::AlignCenter);
  const QString icon = QStringLiteral("icon_info_filled_korvane");
  ImageLabel->setPixmap(
      QIcon::fromTheme(icon, QIcon(QStringLiteral(":/images/light/") + icon + ".svg"))
          .pixmap(50, 50));
  grid->addWidget(ImageLabel, 0, 0, 1, 1);

  InfoText = new QTextEdit(this);
  InfoText->setObjectName(QStringLiteral("InfoText"));
  InfoText->setReadOnly(true);
  InfoText->setFrameShape(QFrame::NoFrame);
  InfoText->setFrameShadow(QFrame::Plain);
  InfoText->viewport()->setAutoFillBackground(false);
  InfoText->setHtml(QStringLiteral("<b>%1</b><br><br>%2")
                        .arg(tr("Detected file changes."),
                             tr("Do you want to reload all referenced files to update them?")));
  const int lines = InfoText->toPlainText().split('\n').size();
  InfoText->setFixedHeight(lines * QFontMetrics(InfoText->font()).lineSpacing() + 50);
  InfoText->moveCursor(QTextCursor::Start);
  InfoText->ensureCursorVisible();
  grid->addWidget(InfoText, 0, 1, 2, 2);

  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0, 5, 1);

  ChangedFiles = new QTextEdit(this);
  ChangedFiles->setObjectName(QStringLiteral("ChangedFiles"));
  ChangedFiles->setReadOnly(true);
  grid->addWidget(ChangedFiles, 4, 1, 2, 2);

  ReloadAllButton = new QPushButton(tr("Reload All"), this);
  ReloadAllButton->setObjectName(QStringLiteral("ReloadAllButton"));
  grid->addWidget(ReloadAllButton, 6, 1, 1, 1);
  IgnoreButton = new QPushButton(tr("Ignore"), this);
  IgnoreButton->setObjectName(QStringLiteral("IgnoreButton"));
  grid->addWidget(IgnoreButton, 6, 2, 1, 1);

  connect(ReloadAllButton, &QPushButton::clicked, this, &ZuiFileChangedDlg::ReloadAllSlot);
  connect(IgnoreButton, &QPushButton::clicked, this, &ZuiFileChangedDlg::IgnoreSlot);
  connect(handler, &ZuiFileChangeHandler::FileSetChanged, this,
          &ZuiFileChangedDlg::DispChangedFilesSlot);
  DispChangedFilesSlot();
}

ZuiFileChangedDlg::~ZuiFileChangedDlg() {
  // Closing in any other way than "Reload All" keeps the versions in memory.
  if (handler && !answered)
    IgnoreSlot();
}

void ZuiFileChangedDlg::Forget() {
  answered = true;
  // A later report may have opened the next dialog already.
  if (handler->GetDialog() == this)
    handler->ForgetDialog();
}

void ZuiFileChangedDlg::DispChangedFilesSlot() {
  if (!handler)
    return;
  QString text;
  for (const QString &file : handler->GetPending())
    text += file + (handler->IsFileModified(file) ? QStringLiteral("*") : QString()) + '\n';
  ChangedFiles->setPlainText(text);
}

void ZuiFileChangedDlg::ReloadAllSlot() {
  if (!handler || answered)
    return;
  handler->ReloadChangedFiles();
  Forget();
  accept();
}

void ZuiFileChangedDlg::IgnoreSlot() {
  if (!handler || answered)
    return;
  handler->IgnoreChangedFiles();
  handler->MoveToIgnored();
  Forget();
  if (isVisible())
    reject();
}
