//===- ZuiProgActionHandler.h - The object behind the program commands -*- C++ -*-===//
//
// Stands behind the main window's commands that act on the program. Made
// by the start-up before the main window; the main window's constructor
// lets it wire the form's actions and menus and fill the visualisation
// menus, and only then is it the process-wide instance. Commands whose
// work is not built yet are offered disabled ("not available yet").
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUIPROGACTIONHANDLER_H
#define ZEPH_IDE_CLIENT_ZUIPROGACTIONHANDLER_H

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

class QAction;
class QActionGroup;
class ZenTuple;
class ZuiObjGraphicsContext;
class QMenu;
class ZuiDisabledItemsManager;
class ZuiMainWnd;
struct ZuiMainWndForm;

class ZuiProgActionHandler : public QObject {
  Q_OBJECT
public:
  ZuiProgActionHandler();
  ~ZuiProgActionHandler() override;

  /// Null until SetupActions has run to its end, and after destruction.
  static ZuiProgActionHandler *Instance();

  /// Wires the form of `mainWindow`; called once by its constructor.
  void SetupActions(ZuiMainWnd *mainWindow, ZuiMainWndForm *form, ZuiDisabledItemsManager &disabled);
  /// The actions this handler connected to working commands.
  const QSet<QString> &WiredActions() const { return m_wired; }
  /// Opens the export dialog; set at start-up, as the dialog lives above
  /// this library.
  static std::function<void()> ExportDialogOpener;

public slots:
  void ExportSlot();
  // Display parameters of the output window (ZuiProgActionHandlerGraphics.cpp)
  void GcSetColoredSlot(QAction *entry);
  void GcSetDrawSlot(QAction *entry);
  void GcSetContourStyleSlot(QAction *entry);
  void GcSetLineWidthSlot(QAction *entry);
  void GcSetPaintSlot(QAction *entry);

signals:
  void FileAboutToBeSaved(QString file_name);
  void FileSaved(QString file_name);
  void ReloadAll();
  void ProceduresClosed();

private:
  void FillVisualizationMenus(ZuiDisabledItemsManager &disabled);
  /// Changes the output window's context with the library value `op`; with
  /// "apply immediately" the object shown last takes it too.
  void ChangeOutputContext(const char *op, const ZenTuple &value,
                           const std::function<void(ZuiObjGraphicsContext &)> &store);

  ZuiMainWnd *m_mainWindow = nullptr;
  ZuiMainWndForm *m_form = nullptr;
  QTimer m_activateTimer;
  QTimer m_deactivateTimer;
  QString m_fileToOpen;
  bool m_recover = false;
  QActionGroup *m_updateWindowGroup = nullptr;
  QSet<QString> m_wired;
};

#endif
