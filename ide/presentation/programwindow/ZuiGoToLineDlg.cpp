#include "programwindow/ZuiGoToLineDlg.h"

#include "widgets/ZuiSpinBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

ZuiGoToLineDlg::ZuiGoToLineDlg(int lineCount, int initialLine, QWidget *parent,
                               Qt::WindowFlags flags)
    : QDialog(parent, flags) {
  setObjectName(QStringLiteral("ZuiGoToLineDlg"));
  resize(240, 110);
  setMinimumSize(240, 110);
  setModal(true);
  setWindowTitle(tr("Go To Line"));
  auto *grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(2);
  auto *dialogText = new QLabel(tr("Go to line number"), this);
  dialogText->setObjectName(QStringLiteral("DialogText"));
  dialogText->setWordWrap(false);
  dialogText->setMargin(4);
  rangeText = new QLabel(QStringLiteral("(1..%1):").arg(lineCount), this);
  rangeText->setObjectName(QStringLiteral("NumRangeText"));
  grid->addWidget(dialogText, 0, 0);
  grid->addWidget(rangeText, 0, 1);
  spinBox = new ZuiSpinBox(this, false);
  spinBox->setObjectName(QStringLiteral("LineNumSpinBox"));
  spinBox->setMinimum(1);
  spinBox->setMaximum(std::max(1, lineCount));
  spinBox->setValue(initialLine);
  grid->addWidget(spinBox, 1, 0, 1, 2);
  auto *inner = new QWidget(this);
  inner->setObjectName(QStringLiteral("widget"));
  auto *innerGrid = new QGridLayout(inner);
  innerGrid->setObjectName(QStringLiteral("gridLayout1"));
  innerGrid->setSpacing(0);
  innerGrid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(inner, 2, 0, 1, 3);
  grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0, 1, 3);
  auto *buttons = new QGroupBox(this);
  buttons->setObjectName(QStringLiteral("ButtonGroupBox"));
  buttons->setFlat(true);
  auto *row = new QHBoxLayout(buttons);
  row->setObjectName(QStringLiteral("hboxLayout"));
  row->setSpacing(6);
  row->setContentsMargins(0, 6, 0, 0);
  row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto *ok = new QPushButton(tr("OK"), buttons);
  ok->setObjectName(QStringLiteral("OkButton"));
  ok->setDefault(true);
  auto *cancel = new QPushButton(tr("Cancel"), buttons);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  row->addWidget(ok);
  row->addWidget(cancel);
  grid->addWidget(buttons, 6, 0, 1, 3);
  setTabOrder(spinBox, ok);
  setTabOrder(ok, cancel);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  spinBox->setFocus();
  spinBox->selectAll();
}

int ZuiGoToLineDlg::GetLineNumber() const { return spinBox->value(); }

QString ZuiGoToLineDlg::GetRangeText() const { return rangeText->text(); }
