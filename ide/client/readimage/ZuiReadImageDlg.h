//===- ZuiReadImageDlg.h - Choosing an image file to read ---------*- C++ -*-===//
//
// The user picks an image file or a file of serialised iconic objects,
// sees what it holds and a preview, names the variable, and gets one
// `read_image` (or `read_object`) line in the procedure of the active
// program window, at the insert cursor or the program counter, as one
// undo step. The dialog remembers the last file and the directories used.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_READIMAGE_ZUIREADIMAGEDLG_H
#define ZEPH_IDE_READIMAGE_ZUIREADIMAGEDLG_H

#include "utilities/ZenZobject.h"
#include "windows/ZuiWndSettingsBase.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class ZuiActProcWindow;
class ZuiComboBox;
class ZuiIconicConvert;
class ZuiIconLabel;

class ZuiReadImageDlg : public QDialog {
  Q_OBJECT
public:
  /// Only the size is remembered, under "ReadImageDlg".
  class WndSettings : public ZuiWndSettings<ZuiReadImageDlg> {
  public:
    explicit WndSettings(ZuiReadImageDlg *window);
  };

  /// What a file holds: kind 1 nothing usable, 2 one image, 3 objects.
  struct FileInfo {
    QString message;
    int kind = 0;
    QString width, height, channels, pixelType, objectCount, objectType;
  };

  /// An empty name opens the last file used.
  explicit ZuiReadImageDlg(const QString &fileName);
  ~ZuiReadImageDlg() override;

  /// Opens the dialog for a file (the start-up image argument, dropped
  /// files, the Read Image command) and runs it modally.
  static int Run(const QString &fileName);
  /// Replaces the modal run (tests answer the dialog without an event
  /// loop of its own); null restores it.
  static void SetRunner(std::function<int(ZuiReadImageDlg *)> runner);

  FileInfo AnalyzeFile(const QString &fileName);
  void ShowFileInfo(const FileInfo &info);
  void UpdateVariableNames();
  static void AddImageDirectory(const QString &directory);
  /// The proposals a file's base name gives (before the procedure's own
  /// iconic variables).
  static QStringList NameProposals(const QString &fileName);

  int GetKind() const { return kind; }

public slots:
  void FileSelectButtonSlot();
  void FileNameChangedSlot(const QString &text);
  void FileDirChangedSlot(const QString &text);
  void OkSlot();
  void DispPreviewSlot();

private:
  void BuildForm();
  void FillDirectoryList();

  std::unique_ptr<WndSettings> settings;
  QString fileName;
  ZenZobject objects;
  int kind = 0;
  ZuiActProcWindow *programWindow = nullptr;
  std::unique_ptr<ZuiIconicConvert> preview;

  ZuiComboBox *fileNameCombo = nullptr;
  QToolButton *fileSelectButton = nullptr;
  ZuiComboBox *varNameCombo = nullptr;
  QLabel *previewFrame = nullptr;
  QGroupBox *imageInfo = nullptr;
  QGroupBox *objInfo = nullptr;
  QLineEdit *widthEdit = nullptr, *heightEdit = nullptr, *typeEdit = nullptr, *channelEdit = nullptr;
  QLineEdit *objNumEdit = nullptr, *objTypeEdit = nullptr;
  QRadioButton *insertCursorButton = nullptr;
  QRadioButton *programCounterButton = nullptr;
  QPushButton *okButton = nullptr;
  ZuiIconLabel *statusIcon = nullptr;
  QLabel *statusLabel = nullptr;
};

#endif
