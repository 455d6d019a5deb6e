#include "windows/ZuiWindowKinds.h"

#include <QObject>
#include <QVariant>

namespace {

const char *const ClassNames[Zui::WindowManager::WindowKindCount] = {
    "ZuiExampleDlg",          "ZuiProcInterfaceDlg",      "ZuiEventLogSettingsDlg",
    "ZuiExecWnd",             "ProjectExportDialog",      "ZuiFeatureHistoDlg",
    "ZuiFeatureDlg",          "ZuiFindReplaceDlg",        "ZuiCanvas",
    "ZuiGraphicsWnd",         "ZuiGrayHistoDlg",          "ZuiHelpWnd",
    "ZuiIconicObjectSelectDlg", "ZuiLineProfileDlg",      "ZasOcrTfbWnd",
    "ZuiOperatorWnd",         "ZuiEventLogWdg",           "ZuiPlotBoundsDlg",
    "ZuiOptionsDlg",          "ZuiProcLibraryDlg",        "ZuiProgWnd",
    "ZuiProcLineResultDlg",   "ZuiRoiDlg",                "ZuiRoiInspectWdg",
    "ZuiRuntimeStatisticsWdg", "ZuiTelemetryReachOutViewer", "ZuiVarFGInspectWdg",
    "ZuiVarFunctionInspectWdg", "ZuiVarHandleInspectWdg", "ZuiVarInspectWdg",
    "ZuiVarMatrixInspectWdg", "ZuiVarModel3DInspectWdg",  "ZuiVarModel3DVisualizeWnd",
    "ZuiVarPoseInspectWdg",   "ZuiVarWnd",                "ZuiVisParamDlg",
    "ZuiZoomWnd",
};

} // namespace

QString WindowClassNameList(int kind) {
  if (kind < 0 || kind >= Zui::WindowManager::WindowKindCount)
    return QString();
  return QString::fromLatin1(ClassNames[kind]);
}

int WindowKindOfClassName(const QString &className) {
  for (int kind = 0; kind < Zui::WindowManager::WindowKindCount; ++kind)
    if (className == QLatin1String(ClassNames[kind]))
      return kind;
  return -1;
}

QString WindowClassNameOf(const QObject *window) {
  if (!window)
    return QString();
  const QVariant standIn = window->property(WindowClassNameProperty);
  if (standIn.isValid())
    return standIn.toString();
  return QString::fromLatin1(window->metaObject()->className());
}
