//===- ZuiGlobalSettingsImpl.h - The program-wide settings -------*- C++ -*-===//
//
// Declares every program-wide setting with its group and default, and for
// about a third of them the handler that applies a changed value: a switch
// of the engine or of a window, a library system parameter, or a notice to
// the user. Windows that do not exist yet are reached through hooks that
// they fill in; an empty hook skips that step.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUIGLOBALSETTINGSIMPL_H
#define ZUI_INFRA_SETTINGS_ZUIGLOBALSETTINGSIMPL_H

#include "infra/notify/ZbSubscriber.h"

#include <QFont>
#include <QString>
#include <QVariant>

#include <functional>

class ZuiSetting;
class ZuiSettingChangeContext;
class ZuiSettingGroup;
class ZuiSettingMngr;

class ZuiGlobalSettingsImpl : public ZbSubscriber {
public:
  using Handler = void (ZuiGlobalSettingsImpl::*)(ZuiSettingChangeContext *);

  /// What the handlers do to windows and services outside the settings.
  struct Hooks {
    /// Every program window redisplays its listing with this reason.
    std::function<void(int reason)> applyListingSettingToAll;
    std::function<void()> updateInsertCursorIcon;
    std::function<void(const QFont &)> applyMainFont;
    std::function<void()> redrawGraphicsWindows;
    std::function<void()> refreshVariableValues;
    std::function<void(int precision)> updateMousePrecision;
    std::function<void(int step)> setUpdateWinSingleStep;
    std::function<void(int mode)> setPlacementMode;
    std::function<void()> redisplayCurrentObject;
    /// The help service's language, and the change of it.
    std::function<QString()> getHelpLanguage;
    std::function<void(const QString &)> setHelpLanguage;
    /// Hands "ExternProcDirs" and "ExternProcStdDirsActive" to the external
    /// procedure manager.
    std::function<void(bool waitCursor)> applyExternProcPaths;
    /// A warning for the user (a message box in the GUI).
    std::function<void(const QString &)> showWarning;
  };

  /// Creates the single instance for `registry` unless one exists.
  static ZuiGlobalSettingsImpl *Create(ZuiSettingMngr *registry);
  static ZuiGlobalSettingsImpl *Instance();
  /// Drops the instance and its subscriptions.
  static void Destroy();
  /// Where the handlers reach windows and services.
  static Hooks &GetHooks();

  ~ZuiGlobalSettingsImpl() override;

  void SetGroup(const QString &path);
  ZuiSetting *Add(const QString &key, const QVariant &defaultValue);
  ZuiSetting *AddWithHandler(const QString &key, Handler handler, const QVariant &defaultValue);

  // Handlers (kind -96 unless said otherwise).
  void OnIndentBaseString(ZuiSettingChangeContext *context);
  void OnListingColor(ZuiSettingChangeContext *context);
  void OnMainFont(ZuiSettingChangeContext *context);
  void OnRoiOpacity(ZuiSettingChangeContext *context);
  void OnLanguage(ZuiSettingChangeContext *context);
  void OnHelpLanguage(ZuiSettingChangeContext *context);
  /// Also on -94: writes the manager's live paths back.
  void OnExternProcDirs(ZuiSettingChangeContext *context);
  void OnAutoSaveOnExec(ZuiSettingChangeContext *context);
  void OnDoubleValuePrecision(ZuiSettingChangeContext *context);
  void OnDispStringValuesQuoted(ZuiSettingChangeContext *context);
  void OnMousePrecision(ZuiSettingChangeContext *context);
  void OnMouseSpinningZoomIn(ZuiSettingChangeContext *context);
  void OnUpdateWinSingleStep(ZuiSettingChangeContext *context);
  void OnMaxSubthreadNum(ZuiSettingChangeContext *context);
  void OnOpenOffsetRow(ZuiSettingChangeContext *context);
  void OnOpenOffsetColumn(ZuiSettingChangeContext *context);
  void OnOriginOfCoordinates(ZuiSettingChangeContext *context);
  void OnExpUserNoOperatorComment(ZuiSettingChangeContext *context);
  void OnExpUserDispMemUsage(ZuiSettingChangeContext *context);
  void OnExpUserExecProcsJitCompiled(ZuiSettingChangeContext *context);
  void OnUpdateCurrentObj(ZuiSettingChangeContext *context);
  void OnExpUserFailOnInvalidProcLines(ZuiSettingChangeContext *context);
  void OnExpUserSuppressErrMsgBox(ZuiSettingChangeContext *context);
  void OnExpUserShowLowError(ZuiSettingChangeContext *context);
  void OnExternProcDefaultExt(ZuiSettingChangeContext *context);

private:
  explicit ZuiGlobalSettingsImpl(ZuiSettingMngr *registry);
  void DeclareUserInterface();
  void DeclareGeneralOptions();
  void DeclareDirectories();
  void DeclareRest();

  ZuiSettingMngr *m_registry;
  ZuiSettingGroup *m_group = nullptr;
};

#endif
