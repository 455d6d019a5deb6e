#include "operatorwindow/ZuiOperatorWnd.h"

#include "activeproc/ZuiActProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"
#include "execution/ZuiExecMngr.h"
#include "execwindow/ZuiRuntimeIcons.h"
#include "graphics/ZuiComboBox.h"
#include "gui/ZuiConvert.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "operatordb/ZenOperatorDescr.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "themes/ZuiThemeManager.h"
#include "themes/ZuiTheme.h"
#include "widgets/ZuiLineEdit.h"
#include "widgets/ZuiStatusIcons.h"
#include "windows/ZuiToolMngr.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace {

QPointer<ZuiOperatorWnd> instance;

// The keys and the geometry default exist before the window is first opened.
const int OperatorWndSettingsQueued =
    ZuiSettingMngr::QueueRegistration([] { ZuiOperatorWnd::WndSettings registration(nullptr); });

bool ReadBool(const char *key) {
  if (!ZuiSettingMngr::Existing())
    return false;
  ZuiSettingsStore store;
  return ReadSettingBool(store, QLatin1String(key));
}

} // namespace

Q_DECLARE_METATYPE(ZenProcedure *)

ZuiOperatorWnd::WndSettings::WndSettings(ZuiOperatorWnd *window)
    : ZuiWndSettings<ZuiOperatorWnd>(QStringLiteral("OperatorWnd"), window, true) {
  // Half the reference area of 1240 x 768 less 8 x 82, placed on its right.
  RegisterGeometry(QPoint(616, 0), QSize(616, 343));
}

ZuiOperatorWnd::ZuiOperatorWnd() : QWidget(nullptr) {
  (void)OperatorWndSettingsQueued;
  settings = std::make_unique<WndSettings>(this);
  if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance()) {
    listingEditor = manager->GetListingEditor(false);
    // The buttons follow the procedure the user works on.
    connect(manager, &ZuiActProcMngr::DoUpdateActiveProc, this,
            [this, manager] { UpdateActiveProc(manager->GetListingEditor(false)); }, Qt::QueuedConnection);
  }
  setAttribute(Qt::WA_DeleteOnClose);
  // Escape cancels the composed line instead of closing the window.
  setProperty("do_not_close_wnd_on_esc", true);

  form.setupUi(this);
  QPalette warning = form.FrameWarning->palette();
  warning.setColor(QPalette::WindowText, GetDefaultThemeColor(37));
  form.FrameWarning->setPalette(warning);
  form.GroupBoxWarning->hide();
  connect(form.TextWarning, &QLabel::linkHovered, this, &ZuiOperatorWnd::WarningTextLinkHoveredSlot);
  connect(form.TextWarning, &QLabel::linkActivated, this, &ZuiOperatorWnd::WarningTextLinkActivatedSlot);

  form.AutoInsertBlockCheckBox->hide();
  form.AutoInsertBlockCheckBox->setChecked(ReadBool("AutoInsertOtherBlockSide"));

  form.IconicParameterIcon->setIcon(ZuiRuntimeIcons::Get("param_iconic_korvane"));
  form.IconicParameterIcon->setIconSize(QSize(16, 16));
  form.IconicParameterIcon->setToolTip(tr("Iconic"));
  form.ControlParameterIcon->setIcon(ZuiRuntimeIcons::Get("param_ctrl_korvane"));
  form.ControlParameterIcon->setIconSize(QSize(16, 16));
  form.ControlParameterIcon->setToolTip(tr("Control"));
  auto *comboEdit = new ZuiLineEdit(form.OperatorComboBox);
  form.OperatorComboBox->setLineEdit(comboEdit);
  const QString comboTip = tr("Enter the name of an operator or procedure and accept with <ENTER>");
  form.LabelOperator->setToolTip(comboTip);
  form.OperatorComboBox->setToolTip(comboTip);
  connect(form.OperatorComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &ZuiOperatorWnd::OperatorSelectedSlot);
  connect(form.OperatorComboBox, &ZuiComboBox::KeyPressed, this, &ZuiOperatorWnd::OperatorKeyPressedSlot);
  connect(form.OperatorComboBox, &ZuiComboBox::MousePressed, this, &ZuiOperatorWnd::OperatorMousePressedSlot);
  connect(comboEdit, &QLineEdit::textChanged, this, &ZuiOperatorWnd::OperatorTextChangedSlot);
  connect(form.OkButton, &QPushButton::clicked, this, &ZuiOperatorWnd::OkButtonClicked);
  connect(form.EnterButton, &QPushButton::clicked, this, &ZuiOperatorWnd::EnterButtonClicked);
  connect(form.ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClicked(); });
  connect(form.CancelButton, &QPushButton::clicked, this, &ZuiOperatorWnd::CancelButtonClicked);
  connect(form.HelpButton, &QPushButton::clicked, this, &ZuiOperatorWnd::HelpButtonClicked);
  // Focus moves after the event that asked for it has been handled.
  connect(this, &ZuiOperatorWnd::DoSetFocusToFirstParam, this, &ZuiOperatorWnd::SetFocusToFirstParamSlot,
          Qt::QueuedConnection);
  connect(this, &ZuiOperatorWnd::DoSetFocusToParam, this, &ZuiOperatorWnd::SetFocusToParamSlot,
          Qt::QueuedConnection);

  optionsGroup.Init(this, form.ButtonAdvancedParOptions, true, true);
  optionsGroup.AddWidget(form.WidgetParStartOptions);
  optionsGroup.SetVisible(false);
  form.WidgetAdvancedParOptions->hide();
  form.LineEditThreadHandle->setToolTip(form.LabelThreadHandle->toolTip());
  form.LabelThreadHandleSemType->setToolTip(form.LabelThreadHandle->toolTip());

  UpdateCaption();
  form.GroupBoxShortDescr->hide();
  BuildParamArea();
  UpdateButtons();

  ZuiToolMngr::Instance()->RegisterTool(this, QStringLiteral("operator_window"), true, true);
  settings->RestoreSettings(nullptr);
  QTimer::singleShot(1, this, [this] { form.OperatorComboBox->setFocus(); });

  int layout = 0;
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    layout = ReadSettingInt(store, QStringLiteral("OperatorWindowLayout"));
  }
  (layout == 0 ? form.OneColumnButton : form.TwoColumnButton)->setChecked(true);
  ApplyColumnLayout();
  connect(form.OneColumnButton, &QToolButton::toggled, this, &ZuiOperatorWnd::ApplyColumnLayout);
  connect(form.TwoColumnButton, &QToolButton::toggled, this, &ZuiOperatorWnd::ApplyColumnLayout);
}

ZuiOperatorWnd::~ZuiOperatorWnd() {
  settings.reset();
  if (ZuiToolMngr *tools = ZuiToolMngr::Instance())
    tools->UnregisterTool(this, true);
  if (instance == this)
    instance = nullptr;
  // A line never handed to a procedure is still ours.
  delete composedLine;
  composedLine = nullptr;
}

ZuiOperatorWnd *ZuiOperatorWnd::CreateOperatorWnd() {
  if (!instance)
    instance = new ZuiOperatorWnd;
  return instance;
}

ZuiOperatorWnd *ZuiOperatorWnd::Instance() { return instance; }

void ZuiOperatorWnd::RegisterWindowKind() {
  ZuiWindowManager::RegisterWindowKind(Zui::WindowManager::OperatorWnd,
                                       [](const QString &, const QVariant &) -> QObject * { return CreateOperatorWnd(); });
  // A double click in a listing opens the line here, the window docked by
  // the main window when there is one.
  ZuiProcListingEditorWdg::DoubleClickHandler() = [](ZenProcLine *line, ZenProcCall *call) {
    if (QWidget *main = ZuiMainWndLink::MainWindow()) {
      QWidget *opened = nullptr;
      QMetaObject::invokeMethod(main, "OperatorWndSlot", Qt::DirectConnection, Q_RETURN_ARG(QWidget *, opened));
    }
    ZuiOperatorWnd *window = Instance() ? Instance() : CreateOperatorWnd();
    window->ShowProcLine(line, call, false);
    if (!window->isVisible())
      window->show();
    window->activateWindow();
  };
}

// Layout and buttons -----------------------------------------------------------

void ZuiOperatorWnd::ApplyColumnLayout() {
  const bool two = form.TwoColumnButton->isChecked();
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    WriteSettingValue(store, QStringLiteral("OperatorWindowLayout"), two ? 1 : 0, true);
  }
  form.ControlParameterArea->setVisible(two);
  form.ControlParameterIcon->setVisible(two);
  form.gridLayout_5->setColumnStretch(0, two ? 1 : 0);
  form.gridLayout_5->setColumnStretch(1, two ? 1 : 0);
  BuildParamArea();
}

ZenProcCall *ZuiOperatorWnd::CallOfProcedure(ZenProcedure *procedure) {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ZenExecInst *root = execution ? execution->GetCurrentRootInst() : nullptr;
  if (!procedure || !root)
    return nullptr;
  // The call stack belongs to the execution thread; read it under the lock.
  ZenExecInstEditMutex::LockGuard guard;
  if (ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance())
    guard = mutex->Lock();
  for (ZenProcCall *call = root->GetInnermostCall(); call; call = call->GetCaller())
    if (call->GetProcedure() == procedure)
      return call;
  return nullptr;
}

ZenProcedure *ZuiOperatorWnd::TargetProcedure(ZenProcCall **call) const {
  ZenProcedure *procedure = nullptr;
  ZenProcCall *found = nullptr;
  if (ZenProcLine *edited = editedLine.Get()) {
    procedure = edited->GetProcedure();
    found = editedCall.Get();
  } else if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance()) {
    procedure = manager->GetActProc();
    found = manager->GetActProcCall();
  }
  // A procedure shown without its call still has one in the program.
  if (!found)
    found = CallOfProcedure(procedure);
  if (call)
    *call = found;
  return procedure;
}

void ZuiOperatorWnd::UpdateButtons() {
  ZenProcCall *call = nullptr;
  ZenProcedure *procedure = TargetProcedure(&call);
  const bool composed = composedLine != nullptr;
  const bool editable = procedure && !procedure->HasLoadError() && !procedure->IsLocked();
  const bool remote = IsRemoteDebuggingActive();
  const bool ok = composed && editable && call && composedLine->IsExecutable() && !composedLine->IsBlockOp() &&
                  !composedLine->IsJumpOp() && !remote;
  const bool parJoin = composed && composedLine->GetOperatorName() == "par_join";
  form.OkButton->setEnabled(ok);
  form.EnterButton->setEnabled(composed && editable && !remote);
  form.ApplyButton->setEnabled(ok && !composedLine->IsProcedureCall() && !parJoin);
  form.CancelButton->setEnabled(composed);
  form.HelpButton->setEnabled(composed);
  if (ok) {
    const bool okDefault = ReadBool("ExecAtEnterOperator");
    form.OkButton->setDefault(okDefault);
    form.EnterButton->setDefault(!okDefault);
  } else {
    form.OkButton->setDefault(false);
    form.EnterButton->setDefault(composed);
  }
}

// Entry points -------------------------------------------------------------------

void ZuiOperatorWnd::ShowProcLine(ZenProcLine *line, ZenProcCall *call, bool focusFirstParam) {
  if (!line || (!line->IsComment() && (line->GetFlags() & 0x3F) != 0))
    return;
  form.AutoInsertBlockCheckBox->hide();
  disconnect(form.OperatorComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
             &ZuiOperatorWnd::OperatorSelectedSlot);
  form.OperatorComboBox->clear();
  form.OperatorComboBox->addItem(QString::fromStdString(line->GetOperatorName()));
  if (ZenProcedure *called = line->GetCalledProcedure()) {
    form.OperatorComboBox->setItemIcon(0, ZuiThemeManager::GetProcedureIcon(*called, false, 0));
    form.OperatorComboBox->setItemData(0, QString::fromStdString(called->GetFilePath()), Qt::ToolTipRole);
    form.OperatorComboBox->setItemData(0, QVariant::fromValue(called), ProcedureRole);
  }
  connect(form.OperatorComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &ZuiOperatorWnd::OperatorSelectedSlot);
  chosenName.clear();
  chosenProcedure = nullptr;
  SetEditedLine(line, call, false);
  SetProcLine(line->Clone(), true, focusFirstParam);
}

void ZuiOperatorWnd::FillOperatorCombo(ZenProcedure *procedure) {
  form.AutoInsertBlockCheckBox->hide();
  form.OperatorComboBox->clear();
  if (!procedure)
    return;
  const bool blocked = form.OperatorComboBox->blockSignals(true);
  form.OperatorComboBox->addItem(QString::fromStdString(procedure->GetName()), QVariant::fromValue(procedure));
  OperatorSelectedSlot(0);
  if (composedLine)
    if (ZenProcedure *called = composedLine->GetCalledProcedure()) {
      form.OperatorComboBox->setItemIcon(0, ZuiThemeManager::GetProcedureIcon(*called, false, 0));
      form.OperatorComboBox->setItemData(0, QString::fromStdString(called->GetFilePath()), Qt::ToolTipRole);
      form.OperatorComboBox->setItemData(0, QVariant::fromValue(called), ProcedureRole);
    }
  form.OperatorComboBox->blockSignals(blocked);
}

void ZuiOperatorWnd::ShowOperatorName(const QString &text) {
  form.AutoInsertBlockCheckBox->hide();
  form.OperatorComboBox->clear();
  form.OperatorComboBox->addItem(text);
}

void ZuiOperatorWnd::UpdateActiveProc(QObject *editor) {
  if (editor == listingEditor.data())
    return;
  ReleaseApplyProcedure();
  listingEditor = editor;
  UpdateButtons();
}

void ZuiOperatorWnd::ForgetOperation(const QString &name) {
  if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
    listingEditor = manager->GetListingEditor(false);
  if (name.isEmpty() || (composedLine && QString::fromStdString(composedLine->GetOperatorName()) == name))
    SetProcLine(nullptr, true, true);
}

void ZuiOperatorWnd::ProcedureRemoved(ZenProcedure *procedure) {
  if (procedure)
    ForgetProcedure(procedure, QString::fromStdString(procedure->GetName()));
}

void ZuiOperatorWnd::ForgetProcedure(const void *procedure, const QString &name) {
  if (!procedure)
    return;
  if (procedure == applyProcedure)
    applyProcedure = nullptr;
  ForgetOperation(name);
  if (!listStale)
    for (int i = 0; i < form.OperatorComboBox->count(); ++i)
      if (form.OperatorComboBox->itemText(i) == name)
        listStale = true;
}

void ZuiOperatorWnd::ReleaseApplyProcedure() {
  if (!applyProcedure)
    return;
  applyProcedure->RefreshAfterEdit();
  applyProcedure = nullptr;
}

// Keys --------------------------------------------------------------------------

void ZuiOperatorWnd::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (swallowEnter) {
      // The combo box handled this key press already.
      swallowEnter = false;
      return;
    }
    if (form.OkButton->hasFocus())
      OkButtonClicked(true);
    else if (form.EnterButton->hasFocus())
      EnterButtonClicked(true);
    else if (form.ApplyButton->hasFocus())
      ApplyButtonClicked();
    else if (form.CancelButton->hasFocus())
      CancelButtonClicked(true);
    else if (form.HelpButton->hasFocus())
      HelpButtonClicked(true);
    else if (composedLine) {
      const bool ctrl = event->modifiers() & Qt::ControlModifier;
      ApplyLine(form.OkButton->isDefault() != ctrl);
    }
  } else if (key == Qt::Key_Escape) {
    CancelButtonClicked(true);
  }
  // Parents see the key too.
  event->ignore();
}
