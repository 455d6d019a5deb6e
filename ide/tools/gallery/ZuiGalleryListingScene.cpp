// The listing editor showing the main procedure of an example program.
#include "ZuiGalleryScenes.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"
#include "infra/ZbException.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include <QVBoxLayout>

#include <cstdio>

namespace {
// Keeps the program alive as long as its listing.
class ListingFrame : public QWidget {
public:
  explicit ListingFrame(std::unique_ptr<ZenProgram> program) : program(std::move(program)) {
    setWindowTitle("blob_analysis.zeph");
    resize(700, 360);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZuiProcListingEditorWdg(this->program->GetMainProcedure(), nullptr, this));
  }

private:
  std::unique_ptr<ZenProgram> program;
};
} // namespace

std::unique_ptr<QWidget> ListingScene(const QString &) {
  ZenExecInstEditMutex::CreateInstance();
  if (!ZenExternProcMngr::Instance())
    ZenExternProcMngr::CreateInstance();
  auto program = std::make_unique<ZenProgram>();
  try {
    ZenProgLoader loader(ZEPH_EXAMPLES_DIR "/blob_analysis.zeph", program.get(), 1);
    loader.ReadProgram(true);
  } catch (const ZbException &error) {
    std::fprintf(stderr, "zephrel_gallery: example not read: %s\n", error.GetText().c_str());
  }
  return std::make_unique<ListingFrame>(std::move(program));
}
