// The listing editor with an invalid line: its colour and wave underline,
// and next to it the tool tip the editor gives for it, drawn into the
// picture (a real tool tip is a window of its own and not in a grab).
#include "ZuiGalleryScenes.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int InvalidLine = 2;

class ListingErrorFrame : public QWidget {
public:
  explicit ListingErrorFrame(std::unique_ptr<ZenProgram> owned) : program(std::move(owned)) {
    setWindowTitle("listing with an invalid line");
    resize(760, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    editor = new ZuiProcListingEditorWdg(program->GetMainProcedure(), nullptr, this);
    layout->addWidget(editor);
    tip = new QLabel(this);
    tip->setPalette(QToolTip::palette());
    tip->setFont(QToolTip::font());
    tip->setAutoFillBackground(true);
    tip->setFrameStyle(QFrame::Box | QFrame::Plain);
    tip->setMargin(4);
    tip->hide();
  }

protected:
  void showEvent(QShowEvent *event) override {
    QWidget::showEvent(event);
    QTimer::singleShot(150, this, [this] { ShowTip(); });
  }

private:
  void ShowTip() {
    ZuiTextEdit *text = editor->GetForm()->ProcLines;
    QTextCursor at(text->document()->findBlockByNumber(InvalidLine));
    at.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 2);
    const QPoint local = text->cursorRect(at).center();
    tip->setText(editor->ToolTipAt(text->viewport()->mapToGlobal(local)));
    tip->adjustSize();
    // Right of the text, so that the lines stay readable.
    int right = 0;
    const QFontMetrics metrics(text->font());
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
      right = std::max(right, metrics.horizontalAdvance(block.text()));
    const QPoint place(right + 24, local.y());
    tip->move(mapFromGlobal(text->viewport()->mapToGlobal(place)));
    tip->raise();
    tip->show();
  }

  std::unique_ptr<ZenProgram> program;
  ZuiProcListingEditorWdg *editor = nullptr;
  QLabel *tip = nullptr;
};
} // namespace

std::unique_ptr<QWidget> ListingErrorScene(const QString &) {
  ZenExecInstEditMutex::CreateInstance();
  if (!ZenExternProcMngr::Instance())
    ZenExternProcMngr::CreateInstance();
  auto program = std::make_unique<ZenProgram>();
  ZenProcedure *main = program->GetMainProcedure();
  for (const char *text : {"read_image (Image, 'fabrik')", "threshold (Image, Region, 128, 255)",
                           "Area := * 2", "for I := 1 to 3 by 1", "    Count := I * 2", "endfor",
                           "* count the regions"})
    main->AddLineFromText(text, 0);
  main->GetBody()->LinkControlFlow(false, true);
  main->RefreshAfterEdit();
  return std::make_unique<ListingErrorFrame>(std::move(program));
}
