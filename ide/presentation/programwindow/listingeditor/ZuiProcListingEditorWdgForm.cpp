#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "listing/ZuiTextEdit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QIcon ThemeIcon(const QString &name) {
  return QIcon::fromTheme(name, QIcon(QStringLiteral(":/images/light/") + name +
                                      QStringLiteral(".svg")));
}

QFrame *VerticalLine(QWidget *parent, const char *name) {
  auto *line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Plain);
  line->setLineWidth(1);
  line->setFixedWidth(1);
  return line;
}

QString Tr(const char *text) {
  return QCoreApplication::translate("ZuiProcListingEditorWdg", text);
}
} // namespace

void ZuiProcListingEditorWdgForm::SetupUi(QWidget *editor) {
  if (editor->objectName().isEmpty())
    editor->setObjectName(QStringLiteral("ZuiProcListingEditorWdg"));
  editor->resize(839, 758);
  verticalLayout = new QVBoxLayout(editor);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setSpacing(0);
  verticalLayout->setContentsMargins(0, 0, 0, 0);

  // Locked procedure.
  FrameLockedProc = new QWidget(editor);
  FrameLockedProc->setObjectName(QStringLiteral("FrameLockedProc"));
  FrameLockProcVerticalLayout = new QVBoxLayout(FrameLockedProc);
  FrameLockProcVerticalLayout->setObjectName(QStringLiteral("FrameLockProcVerticalLayout"));
  FrameLockProcVerticalLayout->setSpacing(0);
  FrameLockProcVerticalLayout->setContentsMargins(0, 0, 0, 0);
  InnerFrameLockedProc = new QFrame(FrameLockedProc);
  InnerFrameLockedProc->setObjectName(QStringLiteral("InnerFrameLockedProc"));
  InnerFrameLockedProc->setFrameShape(QFrame::StyledPanel);
  InnerFrameLockedProc->setFrameShadow(QFrame::Sunken);
  InnerFrameLockedProcGridLayout = new QGridLayout(InnerFrameLockedProc);
  InnerFrameLockedProcGridLayout->setObjectName(QStringLiteral("InnerFrameLockedProcGridLayout"));
  InnerFrameLockedProcGridLayout->setSpacing(6);
  InnerFrameLockedProcGridLayout->setContentsMargins(9, 9, 9, 9);
  LabelLockedProc = new QLabel(InnerFrameLockedProc);
  LabelLockedProc->setObjectName(QStringLiteral("LabelLockedProc"));
  QFont lockedFont = LabelLockedProc->font();
  lockedFont.setPointSize(10);
  lockedFont.setBold(true);
  LabelLockedProc->setFont(lockedFont);
  InnerFrameLockedProcGridLayout->addWidget(LabelLockedProc, 0, 0);
  ButtonPassword = new QPushButton(InnerFrameLockedProc);
  ButtonPassword->setObjectName(QStringLiteral("ButtonPassword"));
  ButtonPassword->setDefault(true);
  InnerFrameLockedProcGridLayout->addWidget(ButtonPassword, 0, 1);
  LabelLockedProc2 = new QLabel(InnerFrameLockedProc);
  LabelLockedProc2->setObjectName(QStringLiteral("LabelLockedProc2"));
  LabelLockedProc2->setWordWrap(true);
  InnerFrameLockedProcGridLayout->addWidget(LabelLockedProc2, 1, 0, 1, 2);
  LabelLockedProcWarning = new QLabel(InnerFrameLockedProc);
  LabelLockedProcWarning->setObjectName(QStringLiteral("LabelLockedProcWarning"));
  LabelLockedProcWarning->setFrameShape(QFrame::Box);
  LabelLockedProcWarning->setLineWidth(2);
  LabelLockedProcWarning->setMidLineWidth(0);
  LabelLockedProcWarning->setMargin(4);
  LabelLockedProcWarning->setWordWrap(true);
  QPalette warning = LabelLockedProcWarning->palette();
  warning.setColor(QPalette::Active, QPalette::WindowText, QColor(170, 0, 0));
  warning.setColor(QPalette::Inactive, QPalette::WindowText, QColor(170, 0, 0));
  warning.setColor(QPalette::Disabled, QPalette::WindowText, QColor(107, 102, 93));
  warning.setColor(QPalette::Base, Qt::white);
  LabelLockedProcWarning->setPalette(warning);
  InnerFrameLockedProcGridLayout->addWidget(LabelLockedProcWarning, 2, 0, 1, 2);
  FrameLockProcVerticalLayout->addWidget(InnerFrameLockedProc);
  FrameLockProcVerticalLayout->addItem(
      new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
  verticalLayout->addWidget(FrameLockedProc);

  // Sub-thread banner.
  FrameSubthreadInfo = new QWidget(editor);
  FrameSubthreadInfo->setObjectName(QStringLiteral("FrameSubthreadInfo"));
  QPalette banner = FrameSubthreadInfo->palette();
  banner.setColor(QPalette::Window, QColor(248, 197, 146));
  banner.setColor(QPalette::Button, QColor(248, 197, 146));
  banner.setColor(QPalette::WindowText, Qt::black);
  banner.setColor(QPalette::Base, Qt::white);
  banner.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
  FrameSubthreadInfo->setPalette(banner);
  FrameSubthreadInfo->setAutoFillBackground(true);
  horizontalLayout_2 = new QHBoxLayout(FrameSubthreadInfo);
  horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
  horizontalLayout_2->setSpacing(0);
  horizontalLayout_2->setContentsMargins(6, 0, 4, 0);
  SubthreadInfoLabel = new QLabel(FrameSubthreadInfo);
  SubthreadInfoLabel->setObjectName(QStringLiteral("SubthreadInfoLabel"));
  SubthreadInfoLabel->setWordWrap(false);
  horizontalLayout_2->addWidget(SubthreadInfoLabel);
  horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  OpenThreadViewButton = new QToolButton(FrameSubthreadInfo);
  OpenThreadViewButton->setObjectName(QStringLiteral("OpenThreadViewButton"));
  OpenThreadViewButton->setAutoRaise(true);
  OpenThreadViewButton->setIcon(ThemeIcon(QStringLiteral("thread_callstack_korvane")));
  horizontalLayout_2->addWidget(OpenThreadViewButton);
  DispMainThreadButton = new QToolButton(FrameSubthreadInfo);
  DispMainThreadButton->setObjectName(QStringLiteral("DispMainThreadButton"));
  DispMainThreadButton->setAutoRaise(true);
  DispMainThreadButton->setIcon(ThemeIcon(QStringLiteral("proc_deco_main_korvane")));
  horizontalLayout_2->addWidget(DispMainThreadButton);
  verticalLayout->addWidget(FrameSubthreadInfo);

  // Listing.
  FrameListing = new QFrame(editor);
  FrameListing->setObjectName(QStringLiteral("FrameListing"));
  FrameListing->setFrameShape(QFrame::StyledPanel);
  FrameListing->setFrameShadow(QFrame::Sunken);
  gridLayout = new QGridLayout(FrameListing);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setSpacing(0);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  ProcIconLines = new ZuiProcLineIconListView(FrameListing);
  ProcIconLines->setObjectName(QStringLiteral("ProcIconLines"));
  ProcIconLines->setMinimumWidth(40);
  ProcIconLines->setMaximumWidth(40);
  ProcIconLines->setMouseTracking(true);
  ProcIconLines->setFocusPolicy(Qt::StrongFocus);
  ProcIconLines->setFrameShape(QFrame::NoFrame);
  ProcIconLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ProcIconLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ProcIconLines->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ProcIconLines->setSelectionMode(QAbstractItemView::NoSelection);
  ProcIconLines->setResizeMode(QListView::Adjust);
  gridLayout->addWidget(ProcIconLines, 0, 1);
  frame_2 = VerticalLine(FrameListing, "frame_2");
  gridLayout->addWidget(frame_2, 0, 2);
  ProcLineSplitter = new QSplitter(Qt::Horizontal, FrameListing);
  ProcLineSplitter->setObjectName(QStringLiteral("ProcLineSplitter"));
  ProcLineSplitter->setChildrenCollapsible(false);
  ProcLines = new ZuiTextEdit(ProcLineSplitter);
  ProcLines->setObjectName(QStringLiteral("ProcLines"));
  ProcLines->setMinimumWidth(20);
  ProcLines->setAutoFillBackground(true);
  ProcLines->setFrameShape(QFrame::NoFrame);
  ProcLines->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ProcLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ProcLines->setUndoRedoEnabled(false);
  ProcLines->setLineWrapMode(QPlainTextEdit::NoWrap);
  ProcLines->setCenterOnScroll(false);
  ProcLineSplitter->addWidget(ProcLines);
  ProcProfilerLines = new ZuiProcLineProfilerListView(ProcLineSplitter);
  ProcProfilerLines->setObjectName(QStringLiteral("ProcProfilerLines"));
  ProcProfilerLines->setMinimumWidth(20);
  ProcProfilerLines->setContextMenuPolicy(Qt::CustomContextMenu);
  ProcProfilerLines->setFrameShape(QFrame::NoFrame);
  ProcProfilerLines->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ProcProfilerLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ProcProfilerLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ProcProfilerLines->setResizeMode(QListView::Adjust);
  ProcProfilerLines->setSelectionRectVisible(false);
  ProcLineSplitter->addWidget(ProcProfilerLines);
  gridLayout->addWidget(ProcLineSplitter, 0, 3);
  frame = VerticalLine(FrameListing, "frame");
  gridLayout->addWidget(frame, 0, 4);
  horizontalScrollBar = new QScrollBar(Qt::Horizontal, FrameListing);
  horizontalScrollBar->setObjectName(QStringLiteral("horizontalScrollBar"));
  gridLayout->addWidget(horizontalScrollBar, 1, 0, 1, 4);
  verticalLayout->addWidget(FrameListing);

  QWidget::setTabOrder(ButtonPassword, DispMainThreadButton);
  QWidget::setTabOrder(DispMainThreadButton, ProcLines);
  QWidget::setTabOrder(ProcLines, ProcProfilerLines);

  RetranslateUi(editor);
  QMetaObject::connectSlotsByName(editor);
}

void ZuiProcListingEditorWdgForm::RetranslateUi(QWidget *editor) {
  editor->setWindowTitle(QString());
  ButtonPassword->setText(Tr("Password"));
  LabelLockedProc->setText(Tr("This procedure is locked!"));
  LabelLockedProc2->setText(
      Tr("For displaying and editing this procedure you must enter the password"));
  SubthreadInfoLabel->setText(Tr("Displaying subthread"));
  SubthreadInfoLabel->setToolTip(
      Tr("<html><head/><body><p>As a consequence, the procedure that started the subthread is "
         "displayed only partially; only the part that is actually called within the subthread "
         "is displayed. All other parts are grayed out.</p><p>In addition, the variable values "
         "displayed in the Variable Window belong to the subthread and may differ from the "
         "values in the main thread.</p></body></html>"));
  OpenThreadViewButton->setToolTip(Tr("Open the Thread View"));
  OpenThreadViewButton->setText(Tr("Open Thread View"));
  DispMainThreadButton->setToolTip(Tr("Display the main thread"));
  DispMainThreadButton->setText(Tr("Display Main Thread"));
}
