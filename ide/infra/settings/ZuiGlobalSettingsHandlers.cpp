// The change handlers of the program-wide settings: each turns a change
// notice into the value's program-wide effect.

#include "infra/settings/ZuiGlobalSettingsImpl.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstMain.h"
#include "infra/settings/ZuiGlobalSwitches.h"
#include "infra/settings/ZuiLanguages.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "utilities/text/ZenNumber.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <limits>

namespace {

// Redisplay reasons of the program windows' listings.
constexpr int kRedisplayIndent = 16;
constexpr int kRedisplayColors = 4;

/// The store of a change notice; null for anything else, which the
/// handlers ignore.
ZuiSettingsStore *ChangeStore(ZuiSettingChangeContext *context) {
  if (!context || !context->GetStore() || context->GetType() != ZbChangeContext::Change)
    return nullptr;
  return context->GetStore();
}

template <class F, class... Args> void Call(const F &hook, Args &&...args) {
  if (hook)
    hook(std::forward<Args>(args)...);
}

ZuiGlobalSettingsImpl::Hooks &GlobalHooks() { return ZuiGlobalSettingsImpl::GetHooks(); }

} // namespace

void ZuiGlobalSettingsImpl::OnIndentBaseString(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (!store)
    return;
  std::string indent;
  ReadSettingStdString(*store, indent, QStringLiteral("IndentBaseString"));
  ZenProcLine::SetIndentUnit(indent);
  Call(GlobalHooks().applyListingSettingToAll, kRedisplayIndent);
}

void ZuiGlobalSettingsImpl::OnListingColor(ZuiSettingChangeContext *context) {
  if (!ChangeStore(context))
    return;
  Call(GlobalHooks().updateInsertCursorIcon);
  Call(GlobalHooks().applyListingSettingToAll, kRedisplayColors);
}

void ZuiGlobalSettingsImpl::OnMainFont(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (!store)
    return;
  Call(GlobalHooks().applyMainFont, ReadSettingFont(*store, QStringLiteral("MainFont")));
}

void ZuiGlobalSettingsImpl::OnRoiOpacity(ZuiSettingChangeContext *context) {
  if (ChangeStore(context))
    Call(GlobalHooks().redrawGraphicsWindows);
}

void ZuiGlobalSettingsImpl::OnLanguage(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (!store)
    return;
  QString chosen = ReadSettingString(*store, QStringLiteral("Language"));
  if (chosen.isEmpty())
    chosen = GetSystemDefaultLanguageCode();
  const QString inUse = GetUiLanguage().first;
  if (chosen == inUse)
    return;
  // Takes effect at the next start; the user is told in both languages.
  Call(GlobalHooks().showWarning, ComposeLanguageNotice(inUse, chosen, LanguageNoticeTexts(QString()),
                                                  LanguageNoticeTexts(chosen)));
}

void ZuiGlobalSettingsImpl::OnHelpLanguage(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (!store || !GlobalHooks().getHelpLanguage)
    return;
  const QString stored = ReadSettingString(*store, QStringLiteral("HelpLanguage"));
  const QString chosen = stored.isEmpty() ? GetSystemDefaultLanguageCode() : stored;
  if (chosen == GlobalHooks().getHelpLanguage())
    return;
  Call(GlobalHooks().setHelpLanguage, stored);
  Call(GlobalHooks().showWarning, HelpLanguageNoticeText());
}

void ZuiGlobalSettingsImpl::OnAutoSaveOnExec(ZuiSettingChangeContext *context) {
  if (ZuiSettingsStore *store = ChangeStore(context))
    AutoSaveSwitch = ReadSettingBool(*store, QStringLiteral("AutoSaveOnExec"));
}

void ZuiGlobalSettingsImpl::OnDoubleValuePrecision(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (!store)
    return;
  SetDoubleValuePrecision(ReadSettingInt(*store, QStringLiteral("DoubleValuePrecision")));
  Call(GlobalHooks().refreshVariableValues);
}

void ZuiGlobalSettingsImpl::OnDispStringValuesQuoted(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (!store)
    return;
  QuotedStringsSwitch = ReadSettingBool(*store, QStringLiteral("DispStringValuesQuoted"));
  Call(GlobalHooks().refreshVariableValues);
}

void ZuiGlobalSettingsImpl::OnMousePrecision(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (!store)
    return;
  MousePrecisionValue = ReadSettingInt(*store, QStringLiteral("MousePrecision"));
  Call(GlobalHooks().updateMousePrecision, MousePrecisionValue.load());
}

void ZuiGlobalSettingsImpl::OnMouseSpinningZoomIn(ZuiSettingChangeContext *context) {
  if (ZuiSettingsStore *store = ChangeStore(context))
    WheelZoomInSwitch = ReadSettingBool(*store, QStringLiteral("MouseSpinningZoomIn"));
}

void ZuiGlobalSettingsImpl::OnUpdateWinSingleStep(ZuiSettingChangeContext *context) {
  if (ZuiSettingsStore *store = ChangeStore(context))
    Call(GlobalHooks().setUpdateWinSingleStep, ReadSettingInt(*store, QStringLiteral("UpdateWinSingleStep")));
}

void ZuiGlobalSettingsImpl::OnMaxSubthreadNum(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (!store)
    return;
  // An unreadable stored value has already fallen back to the default; a
  // negative one allows no thread, a huge one is capped.
  QVariant value;
  ReadSettingValue(*store, QStringLiteral("MaxSubthreadNum"), value);
  const qlonglong count = value.toLongLong();
  const qlonglong capped =
      count < 0 ? 0 : std::min<qlonglong>(count, std::numeric_limits<int>::max());
  ZenExecInstMain::SetMaxSubThreads(static_cast<int>(capped));
}

void ZuiGlobalSettingsImpl::OnOpenOffsetRow(ZuiSettingChangeContext *context) {
  if (ZuiSettingsStore *store = ChangeStore(context))
    GraphicsWndOpenOffset.row = ReadSettingInt(*store, QStringLiteral("OpenOffsetRow"));
}

void ZuiGlobalSettingsImpl::OnOpenOffsetColumn(ZuiSettingChangeContext *context) {
  if (ZuiSettingsStore *store = ChangeStore(context))
    GraphicsWndOpenOffset.column = ReadSettingInt(*store, QStringLiteral("OpenOffsetColumn"));
}

void ZuiGlobalSettingsImpl::OnOriginOfCoordinates(ZuiSettingChangeContext *context) {
  if (!ChangeStore(context))
    return;
  ZuiSettingsStore store;
  Call(GlobalHooks().setPlacementMode, ReadSettingInt(store, QStringLiteral("OriginOfCoordinates")));
}

void ZuiGlobalSettingsImpl::OnExpUserNoOperatorComment(ZuiSettingChangeContext *context) {
  if (ZuiSettingsStore *store = ChangeStore(context))
    NoOperatorCommentSwitch = ReadSettingBool(*store, QStringLiteral("ExpUserNoOperatorComment"));
}

void ZuiGlobalSettingsImpl::OnExpUserDispMemUsage(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (!store)
    return;
  DispMemUsageSwitch = ReadSettingBool(*store, QStringLiteral("ExpUserDispMemUsage"));
  const ZenTuple name(1, "trace_memory");
  const ZenTuple value(1, DispMemUsageSwitch ? "true" : "false");
  ZenZarvik::SetSystem(name, value);
}

void ZuiGlobalSettingsImpl::OnExpUserExecProcsJitCompiled(ZuiSettingChangeContext *context) {
  if (ZuiSettingsStore *store = ChangeStore(context))
    ZenProcLine::SetExecProcsJitCompiled(
        ReadSettingBool(*store, QStringLiteral("ExpUserExecProcsJitCompiled")));
}

void ZuiGlobalSettingsImpl::OnUpdateCurrentObj(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (store && ReadSettingBool(*store, QStringLiteral("UpdateCurrentObj")))
    Call(GlobalHooks().redisplayCurrentObject);
}

void ZuiGlobalSettingsImpl::OnExpUserFailOnInvalidProcLines(ZuiSettingChangeContext *context) {
  if (ZuiSettingsStore *store = ChangeStore(context))
    ZenProcLine::SetFailOnInvalidLines(
        ReadSettingBool(*store, QStringLiteral("ExpUserFailOnInvalidProcLines")));
}

void ZuiGlobalSettingsImpl::OnExpUserSuppressErrMsgBox(ZuiSettingChangeContext *context) {
  if (ZuiSettingsStore *store = ChangeStore(context))
    ZenExecInst::SetReportCaughtExceptions(
        !ReadSettingBool(*store, QStringLiteral("ExpUserSuppressErrMsgBox")));
}

void ZuiGlobalSettingsImpl::OnExpUserShowLowError(ZuiSettingChangeContext *context) {
  if (ZuiSettingsStore *store = ChangeStore(context))
    LowLevelErrorSwitch = ReadSettingBool(*store, QStringLiteral("ExpUserShowLowError"));
}

void ZuiGlobalSettingsImpl::OnExternProcDefaultExt(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = ChangeStore(context);
  if (!store)
    return;
  std::string extension;
  ReadSettingStdString(*store, extension, QStringLiteral("ExternProcDefaultExt"));
  ZenProcedure::SetDefaultProcFileExt(extension);
}
