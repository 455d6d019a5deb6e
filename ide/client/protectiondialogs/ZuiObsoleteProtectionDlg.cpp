#include "protectiondialogs/ZuiObsoleteProtectionDlg.h"

#include "protectiondialogs/ZuiObsoleteProtection.h"
#include "protectiondialogs/ZuiProtectionDlgTexts.h"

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

  const QString header = tr("You are about to edit files that include procedures with an "
                          "obsolete protection, which pose a possible security issue:");
  const QString info = tr(
      "\n         Please update the protection by either saving them again or by using the "
      "command line option\n\n         zephrel -unlock:<password> -convert <filename> "
      "<filename>.\n\n         However, please consider that saving these files will change the "
      "protection format permanently. As a consequence, these files cannot be used with "
      "unpatched ZARVIK versions published before May 2018.\n\n         If you need to open "
      "these files with older ZARVIK versions, please update these versions using the patches "
      "available for download at %1.\n       ");
  const ZuiProtectionDlgTexts texts = AddProtectionDlgTexts(this, layout, header, fileNames, info);
  HeaderLabel = texts.header;
  FileNameLineEdit = texts.fileNames;
  InfoLabel = texts.info;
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
