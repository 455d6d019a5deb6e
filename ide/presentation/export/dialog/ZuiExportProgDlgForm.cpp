// The export dialog's form: widgets, layouts, tab order, texts, the format
// and destination lists, and the signal connections.
#include "presentation/export/dialog/ZuiExportProgDlg.h"

#include "graphics/ZuiComboBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

template <class W> W *Make(QWidget *parent, const char *name) {
  auto *widget = new W(parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QGroupBox *MakeGroup(QWidget *parent, const char *name) {
  QGroupBox *box = Make<QGroupBox>(parent, name);
  box->setFlat(true);
  return box;
}

template <class L> L *MakeLayout(QWidget *owner, int spacing, int margins) {
  auto *layout = new L(owner);
  if (spacing >= 0)
    layout->setSpacing(spacing);
  layout->setContentsMargins(margins, margins, margins, margins);
  return layout;
}

QSpacerItem *HSpacer(int width, int height) {
  return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

void ZuiExportProgDlg::SetupUi() {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ZuiExportProgDlg"));
  resize(298, 490);
  auto *main = MakeLayout<QVBoxLayout>(this, 6, 9);

  FileGroupBox = MakeGroup(this, "FileGroupBox");
  auto *fileGrid = MakeLayout<QGridLayout>(FileGroupBox, 6, 9);
  ExportNameLineEdit = Make<QLineEdit>(FileGroupBox, "ExportNameLineEdit");
  fileGrid->addWidget(ExportNameLineEdit, 0, 0);
  FileAndTypeButton = Make<QToolButton>(FileGroupBox, "FileAndTypeButton");
  FileAndTypeButton->setIcon(QIcon::fromTheme(QStringLiteral("folder_korvane"),
                                              QIcon(QStringLiteral(":/images/light/folder_korvane.svg"))));
  fileGrid->addWidget(FileAndTypeButton, 0, 1);
  ExportFormatComboBox = Make<ZuiComboBox>(FileGroupBox, "ExportFormatComboBox");
  fileGrid->addWidget(ExportFormatComboBox, 1, 0, 1, 2);
  main->addWidget(FileGroupBox);

  RangeGroupBox = MakeGroup(this, "RangeGroupBox");
  auto *rangeGrid = MakeLayout<QGridLayout>(RangeGroupBox, -1, 4);
  ProgRangeButton = Make<QRadioButton>(RangeGroupBox, "ProgRangeButton");
  ProgRangeButton->setChecked(true);
  rangeGrid->addWidget(ProgRangeButton, 0, 0);
  CurrProcRangeButton = Make<QRadioButton>(RangeGroupBox, "CurrProcRangeButton");
  rangeGrid->addWidget(CurrProcRangeButton, 0, 1);
  rangeGrid->addItem(HSpacer(40, 20), 0, 4);
  ExtProcsRangeButton = Make<QRadioButton>(RangeGroupBox, "ExtProcsRangeButton");
  rangeGrid->addWidget(ExtProcsRangeButton, 1, 0);
  CurrLibRangeButton = Make<QRadioButton>(RangeGroupBox, "CurrLibRangeButton");
  rangeGrid->addWidget(CurrLibRangeButton, 1, 1);
  main->addWidget(RangeGroupBox);

  OptionsGroupBox = MakeGroup(this, "OptionsGroupBox");
  auto *optionsGrid = MakeLayout<QGridLayout>(OptionsGroupBox, 6, 4);
  ExportBodyLocal = Make<QCheckBox>(OptionsGroupBox, "ExportBodyLocal");
  ExportBodyLocal->setChecked(true);
  optionsGrid->addWidget(ExportBodyLocal, 0, 0, 1, 2);
  ExportBodyExternal = Make<QCheckBox>(OptionsGroupBox, "ExportBodyExternal");
  optionsGrid->addWidget(ExportBodyExternal, 1, 0);
  ExportReferencedExternal = Make<QCheckBox>(OptionsGroupBox, "ExportReferencedExternal");
  optionsGrid->addWidget(ExportReferencedExternal, 2, 0);
  auto *destinationRow = new QHBoxLayout();
  label = Make<QLabel>(OptionsGroupBox, "label");
  destinationRow->addWidget(label);
  ExportDestinationComboBox = Make<ZuiComboBox>(OptionsGroupBox, "ExportDestinationComboBox");
  destinationRow->addWidget(ExportDestinationComboBox);
  optionsGrid->addLayout(destinationRow, 4, 0, 1, 2);
  ExportIfNewer = Make<QCheckBox>(OptionsGroupBox, "ExportIfNewer");
  optionsGrid->addWidget(ExportIfNewer, 5, 0);
  main->addWidget(OptionsGroupBox);

  WindowOpExpGroupBox = MakeGroup(this, "WindowOpExpGroupBox");
  auto *windowRow = MakeLayout<QHBoxLayout>(WindowOpExpGroupBox, 6, 4);
  WinExpZarvikWinButton = Make<QRadioButton>(WindowOpExpGroupBox, "WinExpZarvikWinButton");
  WinExpZarvikWinButton->setChecked(true);
  windowRow->addWidget(WinExpZarvikWinButton);
  WinExpTemplateButton = Make<QRadioButton>(WindowOpExpGroupBox, "WinExpTemplateButton");
  windowRow->addWidget(WinExpTemplateButton);
  windowRow->addItem(HSpacer(339, 16));
  main->addWidget(WindowOpExpGroupBox);

  EncodingGroupBox = MakeGroup(this, "EncodingGroupBox");
  auto *encodingRow = MakeLayout<QHBoxLayout>(EncodingGroupBox, 6, 4);
  EncNativeButton = Make<QRadioButton>(EncodingGroupBox, "EncNativeButton");
  EncNativeButton->setChecked(true);
  encodingRow->addWidget(EncNativeButton);
  EncUtf8Button = Make<QRadioButton>(EncodingGroupBox, "EncUtf8Button");
  encodingRow->addWidget(EncUtf8Button);
  encodingRow->addItem(HSpacer(339, 16));
  main->addWidget(EncodingGroupBox);

  NamespaceGroupBox = MakeGroup(this, "NamespaceGroupBox");
  auto *namespaceGrid = MakeLayout<QGridLayout>(NamespaceGroupBox, 6, 4);
  NamespaceInfoLabel = Make<QLabel>(NamespaceGroupBox, "NamespaceInfoLabel");
  QFont small = NamespaceInfoLabel->font();
  small.setPointSize(7);
  NamespaceInfoLabel->setFont(small);
  namespaceGrid->addWidget(NamespaceInfoLabel, 0, 0);
  NamespaceLineEdit = Make<QLineEdit>(NamespaceGroupBox, "NamespaceLineEdit");
  namespaceGrid->addWidget(NamespaceLineEdit, 1, 0);
  main->addWidget(NamespaceGroupBox);

  main->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

  auto *buttons = new QHBoxLayout();
  buttons->setSpacing(6);
  buttons->setContentsMargins(0, 0, 0, 0);
  KeepOpenBox = Make<QCheckBox>(this, "KeepOpenBox");
  buttons->addWidget(KeepOpenBox);
  buttons->addItem(HSpacer(40, 20));
  ExportButton = Make<QPushButton>(this, "ExportButton");
  buttons->addWidget(ExportButton);
  CancelButton = Make<QPushButton>(this, "CancelButton");
  buttons->addWidget(CancelButton);
  main->addLayout(buttons);

  QWidget *const order[] = {ExportNameLineEdit, FileAndTypeButton, ExportFormatComboBox, ProgRangeButton,
                            CurrProcRangeButton, ExtProcsRangeButton, CurrLibRangeButton, ExportBodyLocal,
                            ExportBodyExternal, ExportReferencedExternal, ExportDestinationComboBox,
                            ExportIfNewer, WinExpZarvikWinButton, WinExpTemplateButton, EncNativeButton,
                            EncUtf8Button, KeepOpenBox, ExportButton, CancelButton};
  for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
    setTabOrder(order[i - 1], order[i]);
}

void ZuiExportProgDlg::RetranslateUi() {
  setWindowTitle(tr("Export Program"));
  FileGroupBox->setTitle(tr("Export File and Format"));
  FileAndTypeButton->setText(tr("..."));
  RangeGroupBox->setTitle(tr("Export Range"));
  ProgRangeButton->setToolTip(
      tr("The entire program is exported (main procedure and all local procedures).\nAll used external "
         "procedures are exported depending on the setting of the\nexternal procedure options (see below)."));
  ProgRangeButton->setText(tr("Program"));
  CurrProcRangeButton->setToolTip(
      tr("The current procedure and all used local procedures are exported.\nAll used external procedures "
         "are exported depending on the setting\nof the external procedure options (see below)."));
  CurrProcRangeButton->setText(tr("Current Procedure"));
  ExtProcsRangeButton->setToolTip(tr("All external procedures are exported depending on the setting of\nthe "
                                     "external procedure options (see below)."));
  ExtProcsRangeButton->setText(tr("External Procedures"));
  CurrLibRangeButton->setToolTip(
      tr("The current library is exported (all procedures that are part of the current library).\nAll used "
         "external procedures (that are not part of the current library) are exported \ndepending on the "
         "setting of the external procedure options (see below)."));
  CurrLibRangeButton->setText(tr("Current Library"));
  OptionsGroupBox->setTitle(tr("Procedure Options"));
  ExportBodyLocal->setToolTip(tr("If checked, both the declaration and the body of local procedures \nis "
                                 "exported. Otherwise, only the declaration is exported."));
  ExportBodyLocal->setText(tr("Export local procedures body"));
  ExportBodyExternal->setToolTip(tr("If checked, both the declaration and the body of external procedures\nis "
                                    "exported. Otherwise, only the declaration is exported."));
  ExportBodyExternal->setText(tr("Export external procedures body"));
  ExportReferencedExternal->setToolTip(tr("Determines, if all referenced (i.e., used) external procedures \nare "
                                          "also exported with the current program."));
  ExportReferencedExternal->setText(tr("Export all referenced external procedures"));
  ExportIfNewer->setToolTip(tr("Export only those procedures to separate files whose time\nstamp is newer than "
                               "the time stamp of the destination file."));
  ExportIfNewer->setText(tr("Export only if procedure is newer than export file"));
  label->setText(tr("External Procedures Destination"));
  WindowOpExpGroupBox->setTitle(tr("Window Export"));
  WinExpZarvikWinButton->setToolTip(tr("Export as a stand-alone project."));
  WinExpZarvikWinButton->setText(tr("Use ZARVIK Windows"));
  WinExpTemplateButton->setToolTip(
      tr("Export as a project using the supplied project template\n(ZARVIK/.NET and ZARVIK/COM only) ."));
  WinExpTemplateButton->setText(tr("Use Export Template"));
  EncodingGroupBox->setTitle(tr("Encoding"));
  EncNativeButton->setToolTip(tr("Export in the encoding defined by the operating system."));
  EncNativeButton->setText(tr("Native"));
  EncUtf8Button->setToolTip(tr("Force export in UTF-8 encoding (Unicode)."));
  EncUtf8Button->setText(tr("UTF-8"));
  NamespaceGroupBox->setTitle(tr("Namespace"));
  NamespaceInfoLabel->setText(QString());
  KeepOpenBox->setToolTip(tr("Checking this box keeps the dialog open for subsequent exports."));
  KeepOpenBox->setText(tr("Keep dialog open"));
  ExportButton->setText(tr("Export"));
  CancelButton->setText(tr("Cancel"));
}

void ZuiExportProgDlg::FillLists() {
  struct Item {
    const char *text;
    const char *data;
  };
  static const Item formats[] = {{QT_TR_NOOP("Text File"), "Text"},
                                 {QT_TR_NOOP("C - ZARVIK/C"), "C"},
                                 {QT_TR_NOOP("C++ - ZARVIK/C++"), "C++"},
                                 {QT_TR_NOOP("Visual Basic .NET - ZARVIK/.NET"), "VBN_NET"},
                                 {QT_TR_NOOP("C# - ZARVIK/.NET"), "C#_NET"}};
  for (const Item &format : formats)
    ExportFormatComboBox->addItem(tr(format.text), QLatin1String(format.data));
  struct Destination {
    const char *text;
    const char *data;
    const char *toolTip;
  };
  static const Destination destinations[] = {
      {QT_TR_NOOP("Single File"), "Single", QT_TR_NOOP("External procedures are exported to a single file.")},
      {QT_TR_NOOP("Separate Files"), "Separate",
       QT_TR_NOOP("External procedures are exported to separate files.")},
      {QT_TR_NOOP("Separate or Library Files"), "Library",
       QT_TR_NOOP("All external procedures in a library are exported to\na corresponding separate library file. "
                  "All other\nexternal procedures are exported to separate files.")}};
  for (const Destination &destination : destinations) {
    ExportDestinationComboBox->addItem(tr(destination.text), QLatin1String(destination.data));
    ExportDestinationComboBox->setItemData(ExportDestinationComboBox->count() - 1, tr(destination.toolTip),
                                           Qt::ToolTipRole);
  }
}

void ZuiExportProgDlg::Connect() {
  connect(FileAndTypeButton, SIGNAL(clicked()), this, SLOT(SetFileAndTypeSlot()));
  connect(ExportButton, SIGNAL(clicked()), this, SLOT(AcceptSlot()));
  connect(CancelButton, SIGNAL(clicked()), this, SLOT(RejectSlot()));
  connect(ExportNameLineEdit, SIGNAL(textChanged(const QString &)), this, SLOT(EditExportNameSlot()));
  connect(ExportFormatComboBox, SIGNAL(currentIndexChanged(const QString &)), this,
          SLOT(ExportFormatChangedSlot()));
  for (QRadioButton *range : {ProgRangeButton, CurrProcRangeButton, CurrLibRangeButton, ExtProcsRangeButton})
    connect(range, SIGNAL(clicked()), this, SLOT(ExportFormatChangedSlot()));
  connect(ExportBodyLocal, SIGNAL(clicked()), this, SLOT(BodyLocalChangedSlot()));
  connect(ExportBodyExternal, SIGNAL(clicked()), this, SLOT(BodyExternalChangedSlot()));
  connect(ExportReferencedExternal, SIGNAL(clicked()), this, SLOT(ReferencedChangedSlot()));
  connect(ExportDestinationComboBox, SIGNAL(currentIndexChanged(const QString &)), this,
          SLOT(ExportDestinationChangedSlot()));
  connect(ExportIfNewer, SIGNAL(clicked()), this, SLOT(IfNewerChangedSlot()));
  connect(NamespaceInfoLabel, SIGNAL(linkActivated(const QString &)), this,
          SLOT(NamespaceInfoLinkActivatedSlot()));
  connect(NamespaceLineEdit, SIGNAL(textChanged(const QString &)), this, SLOT(NamespaceChangedSlot()));
  for (QRadioButton *window : {WinExpZarvikWinButton, WinExpTemplateButton})
    connect(window, SIGNAL(clicked()), this, SLOT(NamespaceChangedSlot()));
}
