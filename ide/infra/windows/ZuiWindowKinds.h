//===- ZuiWindowKinds.h - The kinds of tool window and their class names -===//
//
// Tool windows are made by kind and remembered between runs by class name;
// this table ties the two together. A window that stands in for a kind not
// built yet carries the kind's class name in the property
// "zuiWindowClassName", so that layouts it took part in stay valid once the
// real window arrives.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUIWINDOWKINDS_H
#define ZEPH_IDE_WINDOWS_ZUIWINDOWKINDS_H

#include <QString>

class QObject;

namespace Zui {
namespace WindowManager {

enum WndCreateCallEnum {
  ExampleDlg = 0,
  ProcInterfaceDlg = 1,
  EventLogSettingsDlg = 2,
  ExecWnd = 3,
  ProjectExportDialog = 4,
  FeatureHistoDlg = 5,
  FeatureDlg = 6,
  FindReplaceDlg = 7,
  Canvas = 8,
  GraphicsWnd = 9,
  GrayHistoDlg = 10,
  HelpWnd = 11,
  IconicObjectSelectDlg = 12,
  LineProfileDlg = 13,
  OcrTfbWnd = 14,
  OperatorWnd = 15,
  EventLogWdg = 16,
  PlotBoundsDlg = 17,
  OptionsDlg = 18,
  ProcLibraryDlg = 19,
  ProgWnd = 20,
  ProcLineResultDlg = 21,
  RoiDlg = 22,
  RoiInspectWdg = 23,
  RuntimeStatisticsWdg = 24,
  TelemetryReachOutViewer = 25,
  VarFGInspectWdg = 26,
  VarFunctionInspectWdg = 27,
  VarHandleInspectWdg = 28,
  VarInspectWdg = 29,
  VarMatrixInspectWdg = 30,
  VarModel3DInspectWdg = 31,
  VarModel3DVisualizeWnd = 32,
  VarPoseInspectWdg = 33,
  VarWnd = 34,
  VisParamDlg = 35,
  ZoomWnd = 36,
};

constexpr int WindowKindCount = 37;

} // namespace WindowManager
} // namespace Zui

/// The class name of a window kind; empty outside 0 to 36.
QString WindowClassNameList(int kind);
/// The kind of a class name, or -1.
int WindowKindOfClassName(const QString &className);
/// The class name a window is recorded under: its stand-in property when
/// set, else its meta-object's class name. Empty for null.
QString WindowClassNameOf(const QObject *window);

/// The property a stand-in window carries.
constexpr const char *WindowClassNameProperty = "zuiWindowClassName";

#endif
