//===- ZuiExportProgDlg.h - The dialog from which users export code -*- C++ -*-===//
//
// Exports the current program, the current procedure, the current library
// or all external procedures as source text of one language, into one file
// or one file per external procedure or library. The controls follow each
// other (range, format, destination, bodies); their states persist through
// the dialog's settings. Window-modal over the main window, deleted when it
// closes; the caller keeps no pointer.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_DIALOG_ZUIEXPORTPROGDLG_H
#define ZEPH_EXPORT_DIALOG_ZUIEXPORTPROGDLG_H

#include "presentation/export/dialog/ZuiExportProgDlgSettings.h"
#include "windows/ZuiWndSettingsBase.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QPushButton;
class ZenProgram;
class ZuiComboBox;

class ZuiExportProgDlg : public QDialog {
  Q_OBJECT
public:
  /// Size through the window framework, the fourteen keys through the
  /// export settings bound to the dialog's state record.
  class WndSettings : public ZuiWndSettings<ZuiExportProgDlg> {
  public:
    explicit WndSettings(ZuiExportProgDlg *dialog);
    /// Saves an accepted dialog that was not closed by a close event while
    /// the dialog's controls still exist.
    ~WndSettings() override;

  protected:
    void RestoreExtra(ZuiSettingsStore *store) override;
    void SaveExtra(ZuiSettingsStore *store, bool accepted) override;

  private:
    ZuiExportProgDlgSettings keys;
  };

  /// Builds, restores and shows the dialog as a child of the main window.
  explicit ZuiExportProgDlg(ZenProgram *program);
  ~ZuiExportProgDlg() override;

  /// The export command: a dialog for the engine's current program.
  static void OpenForCurrentProgram();
  /// Forgets the name of the last single-file export (a new program).
  static void ClearLastExportName();

  bool IsSeparateDestination() const;
  bool IsLibraryDestination() const;
  bool IsHeaderExport() const;
  static int FormatIndexToLanguage(int index);
  static QString AppendFormatExtension(int formatIndex, const QString &name, bool header);
  static QString StripExportExtension(const QString &name);
  /// 0 program, 1 current procedure, 2 current library, 3 external procedures.
  int ExportRange() const;
  const QString &GetLastDir() const { return lastDir; }

public Q_SLOTS:
  void AcceptSlot();
  void RejectSlot();
  void SetFileAndTypeSlot();
  void EditExportNameSlot();
  void ExportFormatChangedSlot();
  void BodyLocalChangedSlot();
  void BodyExternalChangedSlot();
  void ReferencedChangedSlot();
  void ExportDestinationChangedSlot();
  void IfNewerChangedSlot();
  void NamespaceInfoLinkActivatedSlot();
  void NamespaceChangedSlot();

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  friend class WndSettings;

  void SetupUi();
  void RetranslateUi();
  void FillLists();
  void Connect();
  void ApplyState();
  void CaptureState();
  void DisableUnavailableRanges();
  void InitExportName();
  void UpdateOptionStates();
  void UpdateWindowExportState();
  void UpdateNamespaceState(bool globalNote);
  /// The single-file name with the extension of the current format.
  void RederiveExtension();
  bool CurrentProcIsMain() const;
  bool HasExternalProcedures() const;
  bool CurrentProcIsLibraryProc() const;
  int FormatIndex() const;
  void BeginBusy(const QString &text);
  void EndBusy();

  // The form.
  QGroupBox *FileGroupBox;
  QLineEdit *ExportNameLineEdit;
  QToolButton *FileAndTypeButton;
  ZuiComboBox *ExportFormatComboBox;
  QGroupBox *RangeGroupBox;
  QRadioButton *ProgRangeButton;
  QRadioButton *CurrProcRangeButton;
  QRadioButton *ExtProcsRangeButton;
  QRadioButton *CurrLibRangeButton;
  QGroupBox *OptionsGroupBox;
  QCheckBox *ExportBodyLocal;
  QCheckBox *ExportBodyExternal;
  QCheckBox *ExportReferencedExternal;
  QLabel *label;
  ZuiComboBox *ExportDestinationComboBox;
  QCheckBox *ExportIfNewer;
  QGroupBox *WindowOpExpGroupBox;
  QRadioButton *WinExpZarvikWinButton;
  QRadioButton *WinExpTemplateButton;
  QGroupBox *EncodingGroupBox;
  QRadioButton *EncNativeButton;
  QRadioButton *EncUtf8Button;
  QGroupBox *NamespaceGroupBox;
  QLabel *NamespaceInfoLabel;
  QLineEdit *NamespaceLineEdit;
  QCheckBox *KeepOpenBox;
  QPushButton *ExportButton;
  QPushButton *CancelButton;

  ZuiExportProgDlgState state;
  std::unique_ptr<WndSettings> settings;
  bool rejected = false;
  ZenProgram *program;
  QString lastDir;
};

#endif
