#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "activeproc/ZuiActProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "gui/ZuiConvert.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "programwindow/linecolumns/ZuiProcLineIconDelegate.h"
#include "programwindow/linecolumns/ZuiProcLineIconModel.h"
#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiListingSetting.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "themes/ZuiTheme.h"
#include "themes/ZuiThemeManager.h"
#include "widgets/ZuiMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QSet>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QTextBlock>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <list>

namespace {
const QString ClassName = QStringLiteral("ZuiProcListingEditorWdg");
constexpr int ThemeColorBackground = 10;
constexpr int ThemeColorRemoteBackground = 12;

class SignalBlock {
public:
  explicit SignalBlock(QObject *object) : object(object), was(object->blockSignals(true)) {}
  ~SignalBlock() { object->blockSignals(was); }

private:
  QObject *object;
  bool was;
};
} // namespace

ZuiProcListingEditorWdg::ZuiProcListingEditorWdg(ZenProcedure *procedure,
                                                 ZuiActProcWindow *programWindow,
                                                 QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), procedure(procedure), programWindow(programWindow),
      form(std::make_unique<ZuiProcListingEditorWdgForm>()),
      diagnosticSize(ListingSettingOr("EditorBugDiagSize", 0).toInt()),
      mitigation(ListingSettingOr("EditorBugMitigation", true).toBool()), traceRing(diagnosticSize),
      keyRing(diagnosticSize) {
  Trace(ClassName);
  ZuiEditorTraceGuard guard(traceRing, ClassName, ClassName);
  sourceCode = std::make_shared<ZuiProcSourceCode>(procedure, this, this);
  connect(sourceCode.get(), &ZuiProcSourceCode::DoHighlightTextBlocks, this,
          &ZuiProcListingEditorWdg::HighlightTextBlocksSlot, Qt::QueuedConnection);
  form->SetupUi(this);
  connect(form->ButtonPassword, &QPushButton::clicked, this,
          &ZuiProcListingEditorWdg::PasswordClicked);
  // The main window opens the execution window; it is reached by name, as
  // this library sits below it.
  connect(form->OpenThreadViewButton, &QToolButton::clicked, this, [] {
    if (QWidget *mainWindow = ZuiMainWndLink::MainWindow())
      QMetaObject::invokeMethod(mainWindow, "CallStackWndSlot");
  });
  sourceCode->SetCheckConsistency(ListingSettingOr("DbgCheckTextBlocksConsistency", false).toBool());
  underlineExprNodeItem = ListingSettingOr("DbgEditorUnderlineExprNodeItem", false).toBool();
  connect(this, &ZuiProcListingEditorWdg::DoDisplayListing, this,
          &ZuiProcListingEditorWdg::DisplayListingSlot);
  form->ProcIconLines->SetEditorWidget(this);
  SetUpEditing();
  form->ProcProfilerLines->SetEditorWidget(this);
  form->ProcLines->document()->setDocumentMargin(0);
  SetListingFont(ListingSettingOr("ProcListingFont", QFont(QStringLiteral("Consolas"), 10)).value<QFont>());
  form->ProcLineSplitter->setHandleWidth(4);
  form->ProcLineSplitter->setStretchFactor(0, 1);
  form->ProcLineSplitter->setStretchFactor(1, 0);
  // The profiler column starts narrow; the text takes the rest.
  form->ProcLineSplitter->setSizes({width(), 100});
  // The profiler column shows only while the profiler is on; until then
  // the text takes the whole width.
  form->ProcProfilerLines->hide();
  // The form's scroll bar below all three columns stands for the text's own.
  QScrollBar *textBar = form->ProcLines->horizontalScrollBar();
  QScrollBar *formBar = form->horizontalScrollBar;
  form->ProcLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(textBar, &QScrollBar::rangeChanged, formBar, &QScrollBar::setRange);
  connect(textBar, &QScrollBar::valueChanged, formBar, &QScrollBar::setValue);
  connect(formBar, &QScrollBar::valueChanged, textBar, &QScrollBar::setValue);
  connect(this, &ZuiProcListingEditorWdg::DoHighlightTextBlocks, this,
          &ZuiProcListingEditorWdg::HighlightTextBlocksSlot, Qt::QueuedConnection);
  connect(this, &ZuiProcListingEditorWdg::ScrollToSignal, this,
          &ZuiProcListingEditorWdg::ScrollToSlot, Qt::QueuedConnection);
  ConnectEditing();
  CoupleScrollBars();
  form->FrameLockedProc->hide();
  form->FrameSubthreadInfo->hide();
  InstallApplyLineShortcut();
  if (procedure) {
    new ZbSubscriptionOC<ZuiProcListingEditorWdg, ZbChangeContext>(
        &procedure->GetProcPublisher(), this, &ZuiProcListingEditorWdg::OnProcedureChange,
        &subscriber);
    new ZbSubscriptionOC<ZuiProcListingEditorWdg, ZbChangeContext>(
        &procedure->GetLinePublisher(), this, &ZuiProcListingEditorWdg::OnLineChange,
        &subscriber);
  }
  Attach();
  DebugModeEnabledSlot(IsRemoteDebuggingActive());
  setFocusProxy(form->ProcLines);
}

ZuiProcListingEditorWdg::~ZuiProcListingEditorWdg() {
  subscriber.UnsubscribeAll();
  toHighlight.clear();
}

void ZuiProcListingEditorWdg::Trace(const QString &operation) {
  traceRing.Append(ClassName + QStringLiteral("::") + operation);
}

ZuiProcLineIconListView *ZuiProcListingEditorWdg::GetIconListView() const {
  return form->ProcIconLines;
}

bool ZuiProcListingEditorWdg::IsLocked() const { return procedure && procedure->IsLocked(); }

// Attaching and display --------------------------------------------------------

void ZuiProcListingEditorWdg::Attach() {
  if (attached || !procedure)
    return;
  if (!procedure->LoadBodyOnDemand()) {
    setEnabled(false);
    return;
  }
  attached = true;
  UpdateListing(ReasonFirstDisplay);
}

void ZuiProcListingEditorWdg::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!attached)
    Attach();
  if (pendingReasons != 0)
    emit DoDisplayListing(0);
}

void ZuiProcListingEditorWdg::DisplayListingSlot(int reasons) { UpdateListing(reasons); }

void ZuiProcListingEditorWdg::UpdateListing(int reasons) {
  if (!attached || displaySuppressed)
    return;
  reasons |= pendingReasons;
  pendingReasons = 0;
  if (reasons == ReasonGraphicsWindowRemoved)
    return;
  if (IsLocked()) {
    ShowLockedView();
    return;
  }
  form->FrameLockedProc->hide();
  form->FrameListing->show();
  if (!procedure->GetBody() || procedure->HasLoadError())
    return;
  ShowSubThreadBanner();
  lastCursorPosition = 0;
  {
    SignalBlock block(form->ProcLines->document());
    ClearCursorLineFormat();
  }
  ApplyColors();
  if (reasons & (ReasonFirstDisplay | ReasonProcedureReplaced | ReasonProtection)) {
    Rebuild();
  } else if (reasons & (ReasonListingSetting | ReasonSubThread)) {
    MarkAllBlocks();
    emit DoHighlightTextBlocks();
  }
  MarkAllBlocks();
  emit DoHighlightTextBlocks();
  RefreshProgCounter();
  UpdateIconColumnWidth();
  if (iconModel) {
    iconModel->UpdateRowCount();
    iconModel->SetInsertCursor(insertCursorLine);
    iconModel->SetProcCall(procCall.Get());
    iconModel->UpdateSlot();
  }
  listingShown = true;
  SignalBlock block(form->ProcLines->document());
  RememberCursorBlock();
}

void ZuiProcListingEditorWdg::Rebuild() {
  ZuiProcSourceCode::Blocks &blocks = sourceCode->GetBlocks();
  blocks.clear();
  QString whole;
  int textLine = 0, position = 0;
  const uint64_t count = procedure->GetLineCount();
  ZenProcLine *line = count ? procedure->GetLine(0) : nullptr;
  for (int i = 0; line; ++i, line = line->GetNext()) {
    const QString text = QString::fromStdString(line->GetText());
    const int lines = CountTextLines(text);
    whole += text;
    whole += QLatin1Char('\n');
    blocks.push_back(
        std::make_unique<ZuiEditorTextBlock>(position, text.length(), textLine, lines, false, line));
    textLine += lines;
    position += text.length() + 1;
  }
  MarkAllBlocks();
  if (whole.endsWith(QLatin1Char('\n')))
    whole.chop(1);
  {
    SignalBlock block(form->ProcLines->document());
    programmaticChange = true;
    form->ProcLines->setPlainText(whole);
    programmaticChange = false;
  }
  insertCursorLine = static_cast<int>(procedure->GetInsertPosition());
  ZuiEditorTextBlock *insertBlock = sourceCode->GetBlock(insertCursorLine);
  // Behind the last line the cursor stands at the end of the text, so
  // that the insert position it stands for stays the same.
  SetCursorPosition(insertBlock         ? insertBlock->GetPos()
                    : insertCursorLine > 0 ? form->ProcLines->document()->characterCount() - 1
                                           : 0);
  if (IsInActiveProgWnd()) {
    ZenProcCall *call = procCall.Get();
    ScrollToLine(call ? call->GetCurrentLineIndex() : insertCursorLine, 0, false);
  }
  emit DoHighlightTextBlocks();
}

void ZuiProcListingEditorWdg::MarkAllBlocks() {
  // Every block: a flag instead of one reference per block, which a long
  // listing would pay for on every refresh.
  highlightAll = true;
  toHighlight.clear();
}

void ZuiProcListingEditorWdg::ShowLockedView() {
  form->FrameLockedProc->show();
  form->FrameListing->hide();
  form->FrameSubthreadInfo->hide();
  std::list<ZenProcLine *> invalid, unresolved;
  procedure->CollectInvalidLines(invalid, unresolved, false);
  if (invalid.empty() && unresolved.empty()) {
    form->LabelLockedProcWarning->hide();
  } else {
    QString text = tr("This procedure has unresolved or invalid references to operators or other "
                      "procedures!\nAn operator call may become invalid if the interface of the "
                      "referred operator or procedure changed.\nUnresolved references can be "
                      "caused by missing directories in the list of external procedure "
                      "paths.\n\nIn all likelihood, the procedure will not work properly.\n\n");
    // Each called procedure once, as invalid before unresolved; calls of
    // library operators are not listed.
    QSet<QString> listed;
    const auto list = [&](const std::list<ZenProcLine *> &lines, const QString &word) {
      for (ZenProcLine *line : lines) {
        const QString name = QString::fromStdString(line->GetOperatorName());
        if (line->GetLineKind() != 1 || listed.contains(name))
          continue;
        listed.insert(name);
        text += name + QStringLiteral(" (%1)\n").arg(word);
      }
    };
    list(invalid, tr("invalid"));
    list(unresolved, tr("unresolved"));
    form->LabelLockedProcWarning->setText(text);
    form->LabelLockedProcWarning->show();
  }
  form->ButtonPassword->setIcon(ZuiThemeManager::GetProcedureIcon(*procedure, false, 0));
  form->ButtonPassword->setFocus();
  listingShown = true;
}

namespace {
bool AskPasswordByInputDialog(QWidget *parent, int, const QString &message, QString &password) {
  bool ok = false;
  const QString label =
      message.isEmpty() ? ZuiProcListingEditorWdg::tr("Password") : message;
  password = QInputDialog::getText(parent, ZuiProcListingEditorWdg::tr("Password"), label,
                                   QLineEdit::Password, QString(), &ok);
  return ok;
}

ZuiProcListingEditorWdg::PasswordAsker &Asker() {
  static ZuiProcListingEditorWdg::PasswordAsker asker = AskPasswordByInputDialog;
  return asker;
}
} // namespace

void ZuiProcListingEditorWdg::SetPasswordAsker(PasswordAsker asker) {
  Asker() = asker ? std::move(asker) : PasswordAsker(AskPasswordByInputDialog);
}

void ZuiProcListingEditorWdg::PasswordClicked() {
  if (!procedure)
    return;
  ZenProgram *program = procedure->GetProgram();
  ZenProcLibrary *library = procedure->GetLibrary();
  int scope = UnlockProcedure;
  if (program && program->IsProtectionLocked())
    scope = UnlockProgram;
  else if (library && library->IsLocked())
    scope = UnlockLibrary;
  QString message;
  for (;;) {
    QString password;
    if (!Asker()(this, scope, message, password))
      return;
    const std::string text = password.toStdString();
    const int stayed = scope == UnlockProgram   ? program->Unlock(text, true)
                       : scope == UnlockLibrary ? library->Unlock(text, true)
                                                : procedure->Unlock(text, true);
    if (stayed == 0)
      return;
    if (scope != UnlockProcedure && stayed > 0) {
      ZuiMessageBox::Information(
          this, tr("The unlock failed for '%1' procedures. Please unlock separately").arg(stayed),
          QString(), {});
      return;
    }
    // A wrong password, for a procedure and (-1) for a whole program or
    // library alike: ask again.
    message = tr("The password you entered was wrong. Please try again");
  }
}

bool ZuiProcListingEditorWdg::IsSubThreadCall(ZenProcCall *call) const {
  if (!call)
    return false;
  std::shared_ptr<ZenExecInst> instance = call->GetExecInst();
  return instance && !instance->IsMainInst();
}

void ZuiProcListingEditorWdg::ShowSubThreadBanner() {
  ZenProcCall *call = procCall.Get();
  QString text;
  if (IsSubThreadCall(call))
    text = tr("Displaying subthread %1!").arg(call->GetExecInst()->GetThreadId());
  form->FrameSubthreadInfo->setVisible(!text.isEmpty());
  form->SubthreadInfoLabel->setText(text);
}

void ZuiProcListingEditorWdg::ApplyColors() {
  const QColor background = GetThemeColor(IsRemoteDebuggingActive() ? ThemeColorRemoteBackground
                                                                    : ThemeColorBackground);
  const bool dark = GrayColor(background).red() < 128;
  const QPalette standard = QApplication::palette();
  QPalette palette = standard;
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::Text, dark ? Qt::white : Qt::black);
  QColor highlight = standard.color(QPalette::Highlight);
  QColor highlightedText = standard.color(QPalette::HighlightedText);
  if (dark)
    std::swap(highlight, highlightedText);
  palette.setColor(QPalette::Highlight, highlight);
  palette.setColor(QPalette::HighlightedText, highlightedText);
  setPalette(palette);
}

void ZuiProcListingEditorWdg::DebugModeEnabledSlot(bool remote) {
  // While a remote engine is attached the program is only looked at.
  form->ProcLines->setReadOnly(remote);
  if (remote)
    form->ProcLines->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);
  form->ProcIconLines->setEnabled(!remote);
  form->ProcIconLines->SetEditable(!remote);
  if (iconDelegate)
    iconDelegate->SetShowInsertCursor(!remote);
  UpdateListing(ReasonAll);
}

bool ZuiProcListingEditorWdg::IsInActiveProgWnd() {
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  const bool active = manager && programWindow && manager->GetProgWnd(false) == programWindow;
  if (active)
    QTimer::singleShot(1, this, &ZuiProcListingEditorWdg::ActivateListingSlot);
  return active;
}

void ZuiProcListingEditorWdg::ActivateListingSlot() {
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  if (!manager || !programWindow || manager->GetProgWnd(false) != programWindow)
    return;
  QTimer::singleShot(1, this, [this] {
    if (form->ProcLines->isVisible())
      form->ProcLines->setFocus();
    else if (form->ButtonPassword->isVisible())
      form->ButtonPassword->setFocus();
  });
}

// Cursor ---------------------------------------------------------------------------

void ZuiProcListingEditorWdg::SetTextCursor(const QTextCursor &newCursor) {
  if (IsLocked())
    return;
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  ZuiActProcWindow *active = manager ? manager->GetProgWnd(false) : nullptr;
  if (active && active != programWindow && active->IsEditorProcedure(procedure))
    return;
  {
    SignalBlock block(form->ProcLines->document());
    ClearCursorLineFormat();
  }
  form->ProcLines->setTextCursor(newCursor);
  lastCursorPosition = newCursor.position();
  RememberCursorBlock();
}

void ZuiProcListingEditorWdg::SetCursorPosition(int position) {
  if (position < 0 || IsLocked())
    return;
  QTextCursor copy = form->ProcLines->textCursor();
  copy.movePosition(QTextCursor::End);
  if (copy.position() < position)
    return;
  copy.setPosition(position);
  SetTextCursor(copy);
  lastCursorPosition = position;
}

bool ZuiProcListingEditorWdg::RememberCursorBlock() {
  cursor = form->ProcLines->textCursor();
  const QTextBlock block = form->ProcLines->document()->findBlock(cursor.position());
  if (!block.isValid())
    return false;
  cursorBlock = block.blockNumber();
  return true;
}

void ZuiProcListingEditorWdg::ClearCursorLineFormat() {
  const QTextBlock block = form->ProcLines->document()->findBlockByNumber(cursorBlock);
  if (!block.isValid() || cursor.isNull())
    return;
  QTextBlockFormat format = block.blockFormat();
  format.clearBackground();
  QTextCursor at(block);
  at.setBlockFormat(format);
}

void ZuiProcListingEditorWdg::ClearLineFormats(int from, int to) {
  if (from == to)
    return;
  QTextDocument *document = form->ProcLines->document();
  SignalBlock block(document);
  QScrollBar *bar = form->ProcLines->verticalScrollBar();
  const int scroll = bar->value();
  const QTextCursor saved = form->ProcLines->textCursor();
  const int cursorLine = saved.block().firstLineNumber();
  for (int line = std::min(from, to); line <= std::max(from, to); ++line) {
    const QTextBlock textBlock = document->findBlockByNumber(line);
    if (!textBlock.isValid())
      continue;
    QTextBlockFormat format = textBlock.blockFormat();
    format.clearBackground();
    QTextCursor at(textBlock);
    at.setBlockFormat(format);
  }
  form->ProcLines->setTextCursor(saved);
  if (saved.block().firstLineNumber() == cursorLine && bar->value() != scroll)
    bar->setValue(scroll);
  RememberCursorBlock();
}

// Lines and scrolling -----------------------------------------------------------

void ZuiProcListingEditorWdg::ScrollToLine(int lineIndex, int hint, bool force) {
  ZuiEditorTextBlock *lineBlock = sourceCode->GetBlock(lineIndex);
  const int row = lineBlock ? lineBlock->GetFirstLine() : -1;
  if (row < 0 || (!force && displaySuppressed))
    return;
  ++pendingScrolls;
  emit ScrollToSignal(row, hint);
}

void ZuiProcListingEditorWdg::ScrollToSlot(int row, int hint) {
  if (pendingScrolls > 0)
    --pendingScrolls;
  const QTextBlock block = form->ProcLines->document()->findBlockByNumber(row);
  if (!block.isValid())
    return;
  // Bring the row into view without moving the user's cursor.
  QScrollBar *bar = form->ProcLines->verticalScrollBar();
  const int first = bar->value();
  const int visible = std::max(1, form->ProcLines->viewport()->height() / std::max(1, lineHeight));
  if (row < first || row >= first + visible)
    bar->setValue(std::max(0, row - (hint > 0 ? hint : visible / 3)));
}

int ZuiProcListingEditorWdg::GetLineCount() const {
  return procedure ? static_cast<int>(procedure->GetLineCount()) : 0;
}

int ZuiProcListingEditorWdg::GetIconRowCount() const { return static_cast<int>(sourceCode->GetBlocks().size()); }

void ZuiProcListingEditorWdg::RefreshProgCounter() {
  ZenProcCall *call = procCall.Get();
  progCounterLine = call ? call->GetCurrentLineIndex() : -1;
}

void ZuiProcListingEditorWdg::SetProcCall(ZenProcCall *call) {
  if (call == procCall.Get())
    return;
  const bool subThread = IsSubThreadCall(call);
  procCall = call;
  int reasons = ReasonCallChanged;
  if (subThread != showingSubThreadCall)
    reasons |= ReasonSubThread;
  showingSubThreadCall = subThread;
  UpdateListing(reasons);
}

void ZuiProcListingEditorWdg::SetListingFont(const QFont &font) {
  form->ProcLines->setFont(font);
  const QFontMetrics metrics(font);
  lineHeight = std::max(metrics.height(), metrics.lineSpacing());
}

// Engine changes ----------------------------------------------------------------

void ZuiProcListingEditorWdg::ScheduleDisplay(int reasons) {
  // Engine changes may come in bursts (a pasted block, a reload) and from
  // other threads: collect them and rebuild once on the GUI thread.
  QMetaObject::invokeMethod(
      this,
      [this, reasons] {
        const bool first = scheduledReasons == 0;
        scheduledReasons |= reasons;
        if (!first)
          return;
        QTimer::singleShot(0, this, [this] {
          const int collected = scheduledReasons;
          scheduledReasons = 0;
          UpdateListing(collected);
        });
      },
      Qt::QueuedConnection);
}

void ZuiProcListingEditorWdg::OnProcedureChange(ZbChangeContext *context) {
  if (context->GetType() == ZbChangeContext::PublisherDies) {
    // The procedure goes with its lines: nothing may look at them again.
    ForgetLines();
    attached = false;
    ZenProcedure *gone = procedure;
    procedure = nullptr;
    form->ProcLines->setReadOnly(true);
    emit ProcedureGone(gone);
    return;
  }
  // The listing's own edits: the text is already what the lines say.
  if (editing || syncGuard)
    return;
  auto *change = dynamic_cast<ZbObjChangeContext<ZenProcLine> *>(context);
  const bool here = QThread::currentThread() == thread();
  switch (context->GetType()) {
  case ZenProcedure::LineInserted:
    if (!here || !change || !attached || !InsertLineText(change->GetObject()))
      ScheduleDisplay(ReasonProcedureReplaced);
    break;
  case ZenProcedure::LineRemoved:
    if (!here || !change || !attached || !RemoveLineText(change->GetObject())) {
      // The removed line may be deleted before the rebuild comes.
      if (here && change)
        if (ZuiEditorTextBlock *block =
                sourceCode->GetBlock(sourceCode->FindBlockOfProcLine(change->GetObject())))
          block->SetProcLine(nullptr);
      ScheduleDisplay(ReasonProcedureReplaced);
    }
    break;
  case 1071:
  case ZenProcedure::KindChanged:
    // A reloaded body has new lines; the old ones may be gone already.
    if (here)
      ForgetLines();
    ScheduleDisplay(ReasonProcedureReplaced);
    break;
  case 1087:
  case 1089:
    ScheduleDisplay(ReasonProtection);
    break;
  default:
    break;
  }
}

void ZuiProcListingEditorWdg::ForgetLines() {
  for (const auto &block : sourceCode->GetBlocks())
    block->SetProcLine(nullptr);
  toHighlight.clear();
  highlightAll = false;
}

void ZuiProcListingEditorWdg::OnLineChange(ZbChangeContext *context) {
  if (context->GetType() == ZbChangeContext::PublisherDies)
    return;
  auto *change = dynamic_cast<ZbObjChangeContext<ZenProcLine> *>(context);
  ZenProcLine *line = change ? change->GetObject() : nullptr;
  if (editing || syncGuard) {
    // Flags, indentation and activation of a typed line: only its colour.
    if (MarkLineForHighlight(line))
      emit DoHighlightTextBlocks();
    return;
  }
  if (QThread::currentThread() != thread() || !line) {
    ScheduleDisplay(ReasonProcedureReplaced);
    return;
  }
  switch (context->GetType()) {
  case ZenProcLine::ContentChanged:
  case ZenProcLine::ActivationChanged:
    ReplaceLineText(line, context->GetValue() != 1000);
    break;
  case ZenProcLine::IndentChanged:
  case ZenProcLine::AssistantChanged:
    ReplaceLineText(line, false);
    break;
  case ZenProcLine::FlagsChanged:
    if (MarkLineForHighlight(line))
      emit DoHighlightTextBlocks();
    break;
  default:
    break;
  }
}

// Source-code interfaces ----------------------------------------------------------

QString ZuiProcListingEditorWdg::GetBlockText(const ZuiEditorTextBlock *block) {
  return block ? GetText(block->GetPos(), block->GetLength()) : QString();
}

QString ZuiProcListingEditorWdg::GetText(int position, int length) {
  if (IsLocked() || length < 1)
    return QString();
  QTextCursor copy = form->ProcLines->textCursor();
  copy.setPosition(position);
  copy.setPosition(position + length, QTextCursor::KeepAnchor);
  QString text = copy.selectedText();
  text.replace(QChar(0x2029), QLatin1Char('\n'));
  text.replace(QChar(0x2028), QLatin1Char('\n'));
  return text;
}

void ZuiProcListingEditorWdg::MarkBlockForHighlight(ZuiEditorTextBlock *block) {
  if (!block || highlightAll)
    return;
  auto &entry = toHighlight[block];
  if (!entry || entry->IsNull())
    entry = std::make_unique<ZbAutoRefPtr<ZuiEditorTextBlock>>(block);
}

int ZuiProcListingEditorWdg::GetBlockNumber(int position) {
  QTextCursor copy = form->ProcLines->textCursor();
  copy.setPosition(position);
  return copy.blockNumber();
}


int ZuiProcListingEditorWdg::ReplaceText(const QString &text, int start, int end) {
  traceRing.Append(
      QStringLiteral("ZuiProcListingEditorWdg::ReplaceText: new_text: %1, cursor_start_pos: %2, "
                     "cursor_end_pos: %3")
          .arg(text)
          .arg(start)
          .arg(end));
  ZuiEditorTraceGuard guard(traceRing, ClassName, QStringLiteral("ReplaceText"));
  if (IsLocked() || form->ProcLines->isReadOnly())
    return -1;
  QTextCursor edit = form->ProcLines->textCursor();
  if (!edit.hasSelection()) {
    const int last = form->ProcLines->document()->characterCount() - 1;
    if (start < 0 || end < start || end > last)
      return -1;
    edit.setPosition(start);
    edit.setPosition(end, QTextCursor::KeepAnchor);
  }
  edit.insertText(text);
  form->ProcLines->setTextCursor(edit);
  return edit.position();
}
