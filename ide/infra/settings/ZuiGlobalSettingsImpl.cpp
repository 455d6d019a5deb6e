#include "infra/settings/ZuiGlobalSettingsImpl.h"

#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiWindowSettingGroups.h"
#include "infra/theme/ZuiListingColors.h"

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QGuiApplication>
#include <QList>
#include <QUuid>
#include <QVariantMap>
#include <QVector>

Q_DECLARE_METATYPE(QList<QColor>)

namespace {

ZuiGlobalSettingsImpl *s_instance = nullptr;

// The INI store serialises these through their data-stream operators; the
// comparators let a list equal to its default be recognised as such.
void RegisterValueTypes() {
  static const bool once = [] {
    qRegisterMetaTypeStreamOperators<QList<QColor>>("QList<QColor>");
    QMetaType::registerEqualsComparator<QList<QColor>>();
    qRegisterMetaTypeStreamOperators<QVector<QByteArray>>("QVector<QByteArray>");
    QMetaType::registerEqualsComparator<QVector<QByteArray>>();
    return true;
  }();
  (void)once;
}

QVariant FontDefault(const QString &family) { return QFont(family, 10).toString(); }

QVariant MainFontDefault() {
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    QFont font = QGuiApplication::font();
    font.setPointSize(10);
    return font.toString();
  }
  return QFont().toString();
}

const char *const kListingColorNames[ZuiListingColors::RoleCount] = {
    "ListingColorZarvikOp",         "ListingColorInternOp",
    "ListingColorInternProc",       "ListingColorExternProc",
    "ListingColorControlOp",        "ListingColorCommentOp",
    "ListingColorInactiveOp",       "ListingColorInvalidOp",
    "ListingColorWarningOp",        "ListingColorLineNumber",
    "ListingColorBackground",       "ListingColorCurrentLineFrame",
    "ListingColorBackgroundDebug",  "ListingColorBackgroundAutoHighlight",
};

} // namespace

ZuiGlobalSettingsImpl *ZuiGlobalSettingsImpl::Create(ZuiSettingMngr *registry) {
  if (!s_instance)
    s_instance = new ZuiGlobalSettingsImpl(registry);
  return s_instance;
}

ZuiGlobalSettingsImpl *ZuiGlobalSettingsImpl::Instance() { return s_instance; }

void ZuiGlobalSettingsImpl::Destroy() {
  delete s_instance;
  s_instance = nullptr;
}

ZuiGlobalSettingsImpl::Hooks &ZuiGlobalSettingsImpl::GetHooks() {
  static Hooks hooks;
  return hooks;
}

ZuiGlobalSettingsImpl::~ZuiGlobalSettingsImpl() { UnsubscribeAll(); }

void ZuiGlobalSettingsImpl::SetGroup(const QString &path) {
  m_group = m_registry->AddGroup(nullptr, path);
}

ZuiSetting *ZuiGlobalSettingsImpl::Add(const QString &key, const QVariant &defaultValue) {
  return m_registry->AddSetting(m_group, key, defaultValue);
}

ZuiSetting *ZuiGlobalSettingsImpl::AddWithHandler(const QString &key, Handler handler,
                                                  const QVariant &defaultValue) {
  return m_registry->AddSettingSubscribed(m_group, key, this, handler, defaultValue);
}

ZuiGlobalSettingsImpl::ZuiGlobalSettingsImpl(ZuiSettingMngr *registry) : m_registry(registry) {
  RegisterValueTypes();
  DeclareUserInterface();
  DeclareGeneralOptions();
  DeclareDirectories();
  DeclareRest();
}

void ZuiGlobalSettingsImpl::DeclareUserInterface() {
  using G = ZuiGlobalSettingsImpl;
  SetGroup(QStringLiteral("UserInterface"));
  SetGroup(QStringLiteral("UserInterface/Listing"));
  AddWithHandler(QStringLiteral("IndentBaseString"), &G::OnIndentBaseString, QStringLiteral("    "));
  Add(QStringLiteral("SettingVersion"), 0);
  const char *const suffixes[] = {"_V2", "_21.11", "_20.11"};
  for (int role = 0; role < ZuiListingColors::RoleCount; ++role) {
    const QVariant colors = QVariant::fromValue(ZuiListingColors::Defaults(role));
    for (const char *suffix : suffixes)
      AddWithHandler(QLatin1String(kListingColorNames[role]) + QLatin1String(suffix),
                     &G::OnListingColor, colors);
  }

  SetGroup(QStringLiteral("UserInterface/Fonts"));
  AddWithHandler(QStringLiteral("MainFont"), &G::OnMainFont, MainFontDefault());
  for (const char *key : {"ProcListingFont", "AutoCompletionFont", "ValueEditFont", "PrintFont"})
    Add(QLatin1String(key), FontDefault(QStringLiteral("Consolas")));

  SetGroup(QStringLiteral("UserInterface/Colors"));
  Add(QStringLiteral("ErrorColor"), QColor(0xFF, 0x00, 0x00));
  Add(QStringLiteral("WarningColor"), QColor(0xFF, 0xFF, 0x00));
  Add(QStringLiteral("OkColor"), QColor(0x00, 0xFF, 0x00));
  AddWithHandler(QStringLiteral("RoiOpacity"), &G::OnRoiOpacity, 50);
  Add(QStringLiteral("RoiOpacityControlOpen"), false);

  SetGroup(QStringLiteral("UserInterface/Language"));
  AddWithHandler(QStringLiteral("Language"), &G::OnLanguage, QString());
  AddWithHandler(QStringLiteral("HelpLanguage"), &G::OnHelpLanguage, QString());

  SetGroup(QStringLiteral("UserInterface/Themes"));
  AddWithHandler(QStringLiteral("CurrentTheme"), &G::OnListingColor, ThemeNameLight);

  SetGroup(QStringLiteral("UserInterface/Help"));
  Add(QStringLiteral("HelpWndOverrideFonts"), false);
  Add(QStringLiteral("HelpWndUsePdfPlugin"), false);

  SetGroup(QStringLiteral("ExternalProcs"));
  SetGroup(QStringLiteral("ExternalProcs/Directories"));
  AddWithHandler(QStringLiteral("ExternProcDirs"), &G::OnExternProcDirs, QVariant());
  Add(QStringLiteral("ExternProcStdDirsActive"), true);
}

void ZuiGlobalSettingsImpl::DeclareGeneralOptions() {
  using G = ZuiGlobalSettingsImpl;
  SetGroup(QStringLiteral("GeneralOptions"));
  SetGroup(QStringLiteral("GeneralOptions/GeneralOptions"));
  Add(QStringLiteral("uuid"), QUuid().toString());
  Add(QStringLiteral("ShowStartDialog"), true);
  Add(QStringLiteral("EditorBugDiagSize"), 0);
  Add(QStringLiteral("EditorBugMitigation"), true);
  Add(QStringLiteral("ExecAtEnterOperator"), false);
  Add(QStringLiteral("AutoLoadLatestProgAtStart"), false);
  AddWithHandler(QStringLiteral("AutoSaveOnExec"), &G::OnAutoSaveOnExec, false);
  Add(QStringLiteral("RecentNum"), 10);
  Add(QStringLiteral("ShowAllRecentFiles"), true);
  Add(QStringLiteral("SaveProgEncodingIsUtf8"), true);
  AddWithHandler(QStringLiteral("DoubleValuePrecision"), &G::OnDoubleValuePrecision, 6);
  AddWithHandler(QStringLiteral("DispStringValuesQuoted"), &G::OnDispStringValuesQuoted, true);
  AddWithHandler(QStringLiteral("MousePrecision"), &G::OnMousePrecision, 0);
  Add(QStringLiteral("DefaultResizeMode"), 1);
  AddWithHandler(QStringLiteral("MouseSpinningZoomIn"), &G::OnMouseSpinningZoomIn, false);
  AddWithHandler(QStringLiteral("UpdateWinSingleStep"), &G::OnUpdateWinSingleStep, 1);
  Add(QStringLiteral("ReplaceBackslashInPastedPaths"), 0);
  Add(QStringLiteral("CopyLocalProceduresInFTE"), 0);
  AddWithHandler(QStringLiteral("MaxSubthreadNum"), &G::OnMaxSubthreadNum, 20);
  AddWithHandler(QStringLiteral("OpenOffsetRow"), &G::OnOpenOffsetRow, 100);
  AddWithHandler(QStringLiteral("OpenOffsetColumn"), &G::OnOpenOffsetColumn, 0);
  AddWithHandler(QStringLiteral("OriginOfCoordinates"), &G::OnOriginOfCoordinates, 0);
  Add(QStringLiteral("FloatingWindowsBehaviour"), 0);
  Add(QStringLiteral("FileTracking"), 1);
  Add(QStringLiteral("RunProgramWith"), 1);
  Add(QStringLiteral("DefaultUseCanvas"), true);
  for (const char *key : {"CanvasGrid", "CanvasGraphicsWindowToolbar", "CanvasWindowFrame",
                          "CanvasAutoCenterWindows"})
    Add(QLatin1String(key), false);
  Add(QStringLiteral("CanvasAutoZoomOut"), true);
  Add(QStringLiteral("CanvasAutoZoomIn"), true);
  for (const char *key : {"AutoInsertOtherBlockSide", "AutoDeleteOtherBlockSide",
                          "AutoDeleteBlockJumps", "AutoDeactivateOtherBlockSide",
                          "AutoDeactivateBlockJumps"})
    Add(QLatin1String(key), true);
  Add(QStringLiteral("OperatorWindowLayout"), 0);
  Add(QStringLiteral("ExecIgnoreInvalidProcLine"), 0);
  Add(QStringLiteral("StatusBarHistoryCount"), 10);

  SetGroup(QStringLiteral("GeneralOptions/BetaOptions"));
  Add(QStringLiteral("DebugWindowMode"), false);
  Add(QStringLiteral("NoAutoUpdateOfScriptWindows"), false);

  SetGroup(QStringLiteral("GeneralOptions/Debugging"));
  Add(QStringLiteral("DebugLastHostName"), QStringLiteral("localhost"));
  Add(QStringLiteral("DebugLastHostPort"), 57786);
}

void ZuiGlobalSettingsImpl::DeclareDirectories() {
  using G = ZuiGlobalSettingsImpl;
  SetGroup(QStringLiteral("GeneralOptions/Directories"));
  for (const char *key : {"OperatorLastDir", "ProgramLastDir", "ExternProcLastDir",
                          "LastProcLibPath", "SaveWindowLastDir"})
    Add(QLatin1String(key), QVariant());
  Add(QStringLiteral("ProgramDefaultExt"), QStringLiteral(".zeph"));
  AddWithHandler(QStringLiteral("ExternProcDefaultExt"), &G::OnExternProcDefaultExt,
                 QStringLiteral(".zphp"));
  Add(QStringLiteral("ExpUserRelFilePaths"), false);
  for (const char *key : {"ReadImageDirs", "ReadImageLastFileName", "WriteTupleLastDir",
                          "WriteImageLastDir"})
    Add(QLatin1String(key), QVariant());
  Add(QStringLiteral("WriteImageLastExt"), QStringLiteral("tiff"));
  Add(QStringLiteral("WriteObjectModel3dLastExt"), QStringLiteral("om3"));
  Add(QStringLiteral("WriteMatrixLastFormat"), QStringLiteral("binary"));
  // "ReadOcrDictonaryLastDir" is spelt so in existing settings files.
  for (const char *key : {"ReadOcrClassifierLastDir", "ReadCalibrationLastDir",
                          "ImageAcqLastConnectedDevice", "ModelLastDir", "ModelImageLastDir",
                          "ImageLastDir", "TestImageLastDir", "OcrTfbLastPath",
                          "ReadOcrFontLastDir", "ReadOcrDictonaryLastDir"})
    Add(QLatin1String(key), QVariant());
  // Several windows may add to the list: always read it from the file.
  Add(QStringLiteral("RecentPrograms"), QVariant())->SetCached(false);

  SetGroup(QStringLiteral("GeneralOptions/ExperienceUsers"));
  AddWithHandler(QStringLiteral("ExpUserShowLowError"), &G::OnExpUserShowLowError, false);
  Add(QStringLiteral("ExpUserSemTypeIgnore"), false);
  AddWithHandler(QStringLiteral("ExpUserNoOperatorComment"), &G::OnExpUserNoOperatorComment,
                 false);
  Add(QStringLiteral("ExpUserNoAcquisitionHelp"), false);
  AddWithHandler(QStringLiteral("ExpUserDispMemUsage"), &G::OnExpUserDispMemUsage, false);
  AddWithHandler(QStringLiteral("ExpUserSuppressErrMsgBox"), &G::OnExpUserSuppressErrMsgBox,
                 true);
  AddWithHandler(QStringLiteral("ExpUserExecProcsJitCompiled"),
                 &G::OnExpUserExecProcsJitCompiled, false);
  AddWithHandler(QStringLiteral("ExpUserFailOnInvalidProcLines"),
                 &G::OnExpUserFailOnInvalidProcLines, true);

  SetGroup(QStringLiteral("GeneralOptions/OtherOptions"));
  Add(QStringLiteral("MaxEventListSize"), 50);
  Add(QStringLiteral("ProfilerActive"), false);
}

void ZuiGlobalSettingsImpl::DeclareRest() {
  using G = ZuiGlobalSettingsImpl;
  SetGroup(QStringLiteral("VisualizationSettings"));
  AddWithHandler(QStringLiteral("UpdateCurrentObj"), &G::OnUpdateCurrentObj, true);

  m_group = WindowLayoutGroup();
  Add(QStringLiteral("ZephWindows_Canvas"), QVariantMap());
  Add(QStringLiteral("MainWndDockingLayout_Canvas"), QByteArray());

  SetGroup(QStringLiteral("ToolProperties"));

  SetGroup(QStringLiteral("ShortInfos"));
  Add(QStringLiteral("MaximumAgeOfNewsToViewInMonth"), 12);
  Add(QStringLiteral("AdditionalRSSNews"), QString());
  Add(QStringLiteral("NewestNewsDate"), QString());
  Add(QStringLiteral("LastViewedNewsDate"), QString());
  Add(QStringLiteral("LastViewedTipOfTheDayIdx"), 0);
}
