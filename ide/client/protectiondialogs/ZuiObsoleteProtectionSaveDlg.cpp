#include "protectiondialogs/ZuiObsoleteProtectionSaveDlg.h"

#include "protectiondialogs/ZuiObsoleteProtection.h"
#include "protectiondialogs/ZuiProtectionDlgTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

ZuiObsoleteProtectionSaveDlg::ZuiObsoleteProtectionSaveDlg(const QString &fileNames,
                                                           QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags) {
  setObjectName(QStringLiteral("ZuiObsoleteProtectionSaveDlg"));
  setWindowTitle(tr("Compatibility Warning"));
  resize(600, 300);
  setMinimumSize(450, 300);
  auto *layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("verticalLayout"));

  const QString header = tr("You are about to save files with protected procedures:");
  const QString info = tr(
      "\n         Due to a security issue, Zephrel will save these files with a new protection "
      "format.\n\n         Saving these files will change the protection format permanently. As "
      "a consequence, these files cannot be used with unpatched ZARVIK versions published before "
      "May 2018.\n\n         If you need to open these files with older ZARVIK versions, please "
      "update these versions using the patches available for download at %1.\n       ");
  const ZuiProtectionDlgTexts texts = AddProtectionDlgTexts(this, layout, header, fileNames, info);
  HeaderLabel = texts.header;
  FileNameLineEdit = texts.fileNames;
  InfoLabel = texts.info;
  layout->addItem(new QSpacerItem(10, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));

  auto *row = new QHBoxLayout;
  row->setObjectName(QStringLiteral("horizontalLayout"));
  row->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
  AcceptCheck = new QCheckBox(tr("Save changes in new format"), this);
  AcceptCheck->setObjectName(QStringLiteral("AcceptCheck"));
  row->addWidget(AcceptCheck);
  layout->addLayout(row);
  layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

  ButtonGroupBox = new QGroupBox(this);
  ButtonGroupBox->setObjectName(QStringLiteral("ButtonGroupBox"));
  ButtonGroupBox->setFlat(true);
  auto *buttons = new QHBoxLayout(ButtonGroupBox);
  buttons->setObjectName(QStringLiteral("hboxLayout"));
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  OkButton = new QPushButton(tr("OK"), ButtonGroupBox);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setEnabled(false);
  OkButton->setDefault(false);
  OkButton->setAutoDefault(false);
  buttons->addWidget(OkButton);
  CancelButton = new QPushButton(tr("Cancel"), ButtonGroupBox);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setDefault(true);
  buttons->addWidget(CancelButton);
  layout->addWidget(ButtonGroupBox);

  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(AcceptCheck, &QCheckBox::clicked, this, &ZuiObsoleteProtectionSaveDlg::AcceptCheckSlot);
  // Accepted once in this run: only "OK" has to be pressed again.
  if (IsObsoleteProtectionSaveAccepted()) {
    AcceptCheck->setChecked(true);
    OkButton->setEnabled(true);
  }
}

void ZuiObsoleteProtectionSaveDlg::AcceptCheckSlot() {
  OkButton->setEnabled(AcceptCheck->isChecked());
}
