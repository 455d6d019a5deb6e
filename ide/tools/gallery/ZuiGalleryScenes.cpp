#include "ZuiGalleryScenes.h"

#include "gui/ZuiGuiGlobals.h"
#include "themes/ZuiTheme.h"
#include "themes/ZuiThemeManager.h"
#include "widgets/ZuiDoubleSlider.h"
#include "widgets/ZuiMessageBox.h"
#include "widgets/ZuiMessageDialog.h"
#include "widgets/ZuiSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {
std::unique_ptr<QWidget> MessageDialogScene(const QString &) {
  auto dialog = std::make_unique<ZuiMessageDialog>();
  dialog->setWindowTitle("Zephrel - Info");
  dialog->SetIcon(QIcon(":/images/not_themed/icon_info_korvane.svg"));
  dialog->SetText("Usage: zephrel [options] [program]\n\n"
                  "  -run                 run the program after loading it\n"
                  "  -convert <in> <out>  convert a program to another format\n"
                  "  -no_msg_box          report messages on standard error\n"
                  "  -reset_settings      start with the default settings\n"
                  "  -help                show this text\n");
  return dialog;
}

std::unique_ptr<QWidget> MessageBoxScene(const QString &) {
  auto box = std::make_unique<ZuiMessageBox>(
      "The program 'inspect.zeph' has been modified.\nDo you want to save the changes?", "Save",
      QMessageBox::Question, nullptr);
  ZuiMessageBox::AddButtons(box.get(), {{QMessageBox::Save, true},
                                        {QMessageBox::Discard, false},
                                        {QMessageBox::Cancel, false}});
  ZuiMessageBox::AddCheckBoxRows(box.get(), "Do not ask again", true);
  return box;
}

std::unique_ptr<QWidget> FileDialogScene(const QString &imageDir) {
  auto dialog = std::make_unique<QFileDialog>(nullptr, "Read Image", imageDir,
                                              ImageReadFileFilter());
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  dialog->setViewMode(QFileDialog::Detail);
  dialog->resize(820, 480);
  return dialog;
}

QWidget *IconGrid() {
  static const char *const names[] = {
      "open_prog", "save", "save_all", "cut", "copy", "paste", "undo", "redo", "find",
      "run", "step", "stepinto", "stepout", "stop", "breakpoint", "breakpoint_inactive",
      "prog_counter", "bookmark", "zoom_in", "zoom_out", "zoom_reset", "region", "roi_op_union",
      "roi_op_intersection", "gen_circle", "gen_rect2", "histo", "line_profile",
      "ass_image_acq", "ass_matching", "ass_measure", "ass_ocr", "proc_lib", "param_in",
      "param_out", "threads", "status_icon_execute0", "status_icon_stopped", "preferences",
      "help", "korvane_logo", "icon_exception_filled"};
  auto *box = new QGroupBox("Icons");
  auto *grid = new QGridLayout(box);
  int i = 0;
  for (const char *name : names) {
    auto *button = new QToolButton;
    button->setIcon(QIcon::fromTheme(QString(name) + "_korvane"));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setToolTip(name);
    grid->addWidget(button, i / 14, i % 14);
    ++i;
  }
  for (int kind = 0; kind < ZuiThemeManager::KindCount; ++kind) {
    auto *label = new QLabel;
    label->setPixmap(ZuiThemeManager::GetProcDecoIcon(kind, kind % 3, kind % 2, kind % 6, kind == 2)
                         .pixmap(16, 16));
    grid->addWidget(label, 3, kind);
  }
  return box;
}

QWidget *InputsBox() {
  auto *box = new QGroupBox("Inputs");
  auto *grid = new QGridLayout(box);
  grid->addWidget(new QPushButton(QIcon::fromTheme("run_korvane"), "Run"), 0, 0);
  auto *disabled = new QPushButton(QIcon::fromTheme("stop_korvane"), "Stop");
  disabled->setEnabled(false);
  grid->addWidget(disabled, 0, 1);
  auto *check = new QCheckBox("Update windows");
  check->setChecked(true);
  grid->addWidget(check, 1, 0);
  grid->addWidget(new QCheckBox("Show line numbers"), 1, 1);
  auto *radio = new QRadioButton("Canvas");
  radio->setChecked(true);
  grid->addWidget(radio, 2, 0);
  grid->addWidget(new QRadioButton("Docked"), 2, 1);
  auto *spin = new ZuiSpinBox(nullptr, false);
  spin->setRange(0, 255);
  spin->setValue(128);
  grid->addWidget(spin, 3, 0);
  auto *real = new ZuiDoubleSpinBox(nullptr, false);
  real->setValue(1.5);
  grid->addWidget(real, 3, 1);
  auto *slider = new ZuiDoubleSlider(Qt::Horizontal);
  slider->SetRangeWithLimit(2, 10000, 100);
  slider->setValue(125);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->SetTickInterval(1);
  grid->addWidget(slider, 4, 0, 1, 2);
  auto *combo = new QComboBox;
  combo->addItems({"light", "dark"});
  grid->addWidget(combo, 5, 0, 1, 2);
  return box;
}

QWidget *ViewsBox() {
  auto *tabs = new QTabWidget;
  tabs->setTabsClosable(true);
  auto *table = new QTableWidget(4, 3);
  table->setHorizontalHeaderLabels({"Variable", "Type", "Value"});
  const char *rows[][3] = {{"Image", "image", "640 x 480 byte"},
                           {"Regions", "region array", "12 regions"},
                           {"Area", "integer", "[1532, 877, 402]"},
                           {"Threshold", "real", "128.5"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
  table->setAlternatingRowColors(true);
  table->selectRow(1);
  tabs->addTab(table, QIcon::fromTheme("open_var_view_wnd_korvane"), "Variables");
  auto *list = new QListWidget;
  list->addItem(new QListWidgetItem(ZuiThemeManager::GetMessageKindIcon(-40), "Program loaded"));
  list->addItem(new QListWidgetItem(ZuiThemeManager::GetMessageKindIcon(-36), "Image not found"));
  list->addItem(new QListWidgetItem(ZuiThemeManager::GetMessageKindIcon(-32), "Operator failed"));
  tabs->addTab(list, QIcon::fromTheme("open_event_log_wnd_korvane"), "Output");
  return tabs;
}

QWidget *SubWindows() {
  auto *area = new QMdiArea;
  area->setMinimumSize(420, 220);
  for (int i = 0; i < 2; ++i) {
    auto *inner = new QLabel(i ? "Graphics window 2" : "Graphics window 1");
    inner->setAlignment(Qt::AlignCenter);
    QMdiSubWindow *sub = area->addSubWindow(inner);
    sub->setWindowTitle(inner->text());
    sub->setWindowIcon(ZuiThemeManager::GetApplicationIcon());
    sub->setGeometry(20 + 160 * i, 20 + 40 * i, 220, 140);
  }
  return area;
}

std::unique_ptr<QWidget> WidgetSetScene(const QString &) {
  auto window = std::make_unique<QWidget>();
  window->setWindowTitle("Zephrel - Widgets");
  auto *grid = new QGridLayout(window.get());
  grid->addWidget(IconGrid(), 0, 0, 1, 2);
  grid->addWidget(InputsBox(), 1, 0, Qt::AlignTop);
  grid->setColumnStretch(1, 1);
  auto *splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName("ProcLineSplitter");
  splitter->addWidget(ViewsBox());
  splitter->addWidget(SubWindows());
  splitter->setSizes({260, 300});
  grid->addWidget(splitter, 1, 1);
  window->resize(1000, 720);
  return window;
}
} // namespace

std::vector<ZuiGalleryScene> GalleryScenes() {
  return {{"message_dialog", MessageDialogScene},
          {"message_box", MessageBoxScene},
          {"file_dialog", FileDialogScene},
          {"widgets", WidgetSetScene},
          {"graphics_window", GraphicsWindowScene},
          {"listing_example", ListingScene},
          {"listing_invalid_line", ListingErrorScene}};
}
