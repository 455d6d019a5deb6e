#include "protectiondialogs/ZuiObsoleteProtectionDlg.h"

#include "protectiondialogs/ZuiObsoleteProtection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

ZuiObsoleteProtectionDlg::ZuiObsoleteProtectionDlg(const QString &fileNames, QWidget *parent,
                                                   Qt::WindowFlags flags)
    : QDialog(parent, flags) {
  setObjectName(QStringLiteral("ZuiObsoleteProtectionDlg"));
  setWindowTitle(tr("Warning"));
  resize(600, 350);
  setMinimumSize(450, 300);
  auto *layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  layout->setSpacing(9);

  HeaderLabel = new QLabel(tr("You are about to edit files that include procedures with an "
                              "obsolete protection, which pose a possible security issue:"),
                           this);
  HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
  QFont bold = HeaderLabel->font();
  bold.setBold(true);
  HeaderLabel->setFont(bold);
  HeaderLabel->setWordWrap(true);
  layout->addWidget(HeaderLabel);

  FileNameLineEdit = new QLineEdit(fileNames, this);
  FileNameLineEdit->setObjectName(QStringLiteral("FileNameLineEdit"));
  FileNameLineEdit->setReadOnly(true);
  layout->addWidget(FileNameLineEdit);

  InfoLabel = new QLabel(this);
  InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
  InfoLabel->setWordWrap(true);
  InfoLabel->setTextFormat(Qt::RichText);
  InfoLabel->setOpenExternalLinks(true);
  QString info = tr(
      "\n         Please update the protection by either saving them again or by using the "
      "command line option\n\n         zephrel -unlock:<password> -convert <filename> "
      "<filename>.\n\n         However, please consider that saving these files will change the "
      "protection format permanently. As a consequence, these files cannot be used with "
      "unpatched ZARVIK versions published before May 2018.\n\n         If you need to open "
      "these files with older ZARVIK versions, please update these versions using the patches "
      "available for download at %1.\n       ");
  // The option's place holders are shown as text, not taken as tags.
  info.replace(QLatin1String("<"), QLatin1String("&lt;"));
  info.replace(QLatin1String(">"), QLatin1String("&gt;"));
  info.replace(QLatin1String("\n\n"), QLatin1String("<br/><br/>"));
  InfoLabel->setText(info.arg(ObsoleteProtectionDownloadLink()));
  layout->addWidget(InfoLabel);
  layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

  ButtonGroupBox = new QGroupBox(this);
  ButtonGroupBox->setObjectName(QStringLiteral("ButtonGroupBox"));
  ButtonGroupBox->setFlat(true);
  auto *buttons = new QHBoxLayout(ButtonGroupBox);
  buttons->setObjectName(QStringLiteral("hboxLayout"));
  buttons->setSpacing(6);
  buttons->setContentsMargins(0, 6, 0, 0);
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  OkButton = new QPushButton(tr("OK"), ButtonGroupBox);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setDefault(false);
  OkButton->setAutoDefault(false);
  buttons->addWidget(OkButton);
  layout->addWidget(ButtonGroupBox);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
}
