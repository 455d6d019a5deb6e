// The default shortcuts of every window that registers with the shortcut
// manager, keyed by the window's object name (its class name).

#include "infra/shortcuts/ZuiShortcutTable.h"

#include <initializer_list>

namespace {

/// A two-stroke default "Mods+Key,Second" is followed by the same second
/// key with the prefix's modifiers held ("Mods+Key,Mods+Second"), so the
/// sequence works whether or not the modifiers are let go in between.
QStringList WithModifierRepeat(std::initializer_list<const char *> texts) {
  QStringList list;
  for (const char *raw : texts) {
    const QString text = QString::fromLatin1(raw);
    list << text;
    // The stroke separator is a comma that does not stand for the comma key
    // itself (as in "Ctrl+,").
    int separator = -1;
    for (int i = 1; i + 1 < text.size(); ++i)
      if (text[i] == QLatin1Char(',') && text[i - 1] != QLatin1Char('+')) {
        separator = i;
        break;
      }
    if (separator < 0)
      continue;
    const QString prefix = text.left(separator);
    const int lastPlus = prefix.lastIndexOf(QLatin1Char('+'));
    if (lastPlus <= 0)
      continue; // a prefix without modifiers has nothing to repeat
    list << prefix + QLatin1Char(',') + prefix.left(lastPlus + 1) + text.mid(separator + 1);
  }
  return list;
}

struct EntryFiller {
  ShortcutWndEntry &entry;
  EntryFiller &A(const char *action, std::initializer_list<const char *> texts) {
    entry.actions.insert(QLatin1String(action), WithModifierRepeat(texts));
    return *this;
  }
  /// The window and image size commands, alike in the main window and in
  /// every graphics window.
  EntryFiller &WindowSizes() {
    return A("actionWindowSize400", {"Ctrl+Shift+G,4"})
        .A("actionWindowSize200", {"Ctrl+Shift+G,2"})
        .A("actionWindowSize100", {"Ctrl+Shift+G,1"})
        .A("actionWindowSize50", {"Ctrl+Shift+G,5"})
        .A("actionWindowSizeDouble", {"Ctrl+Shift+G,+"})
        .A("actionWindowSizeHalf", {"Ctrl+Shift+G,-"})
        .A("actionWindowSizeAspect", {"Ctrl+Shift+G,="})
        .A("actionImageSizeFitWindow", {"Ctrl+Shift+G,Home"})
        .A("actionImageSizeDouble", {"Ctrl+Shift+G,Right"})
        .A("actionImageSizeHalf", {"Ctrl+Shift+G,Left"})
        .A("actionImageSizeAspect", {"Ctrl+Shift+G,."});
  }
  EntryFiller &B(const char *button, std::initializer_list<const char *> texts) {
    entry.buttons.insert(QLatin1String(button), WithModifierRepeat(texts));
    return *this;
  }
};

EntryFiller Fill(ShortcutWndMap &table, const char *window, bool watched,
                 bool triggerSingleKeys = false) {
  ShortcutWndEntry &entry = table[QLatin1String(window)];
  entry.watched = watched;
  entry.triggerSingleKeys = triggerSingleKeys;
  return EntryFiller{entry};
}

void FillMainWindow(ShortcutWndMap &table) {
  Fill(table, "ZuiMainWnd", false)
      .A("actionNewProgram", {"Ctrl+N"}).A("actionOpenProgram", {"Ctrl+O"})
      .A("actionSave", {"Ctrl+S"}).A("actionSaveProgramAs", {"Ctrl+Shift+S"})
      .A("actionSaveAll", {"Ctrl+Alt+S"}).A("actionPrint", {"Ctrl+P"})
      .A("actionQuit", {"Ctrl+Q"}).A("actionUndo", {"Ctrl+Z"}).A("actionRedo", {"Ctrl+Y"})
      .A("actionCut", {"Ctrl+X", "Shift+Del"}).A("actionCopy", {"Ctrl+C", "Ctrl+Ins"})
      .A("actionPaste", {"Ctrl+V", "Shift+Ins"}).A("actionDelete", {"Del"})
      .A("actionActivate", {"F3"}).A("actionDeactivate", {"F4"})
      .A("actionFind", {"Ctrl+F"}).A("actionFindAgain", {"Ctrl+G"})
      .A("actionResetExec", {"F2"}).A("actionResetProcExec", {"Shift+F2"})
      .A("actionRun", {"F5"}).A("actionRunTo", {"Shift+F5"}).A("actionStep", {"F6"})
      .A("actionStepToNext", {"Shift+F6"}).A("actionStepInto", {"F7"})
      .A("actionStepOut", {"F8"}).A("actionAbortProc", {"Shift+F8"}).A("actionStop", {"F9"})
      .A("actionStopAfterProc", {"Shift+F9"}).A("actionToggleBreakpoint", {"F10"})
      .A("actionToggleBreakpointActivation", {"Shift+F10"})
      .A("actionNextBookmark", {"F11"}).A("actionPrevBookmark", {"Shift+F11"})
      .A("actionToggleBookmark", {"Ctrl+F11"})
      .A("actionDeActivateProfiler", {"Ctrl+Shift+F,F"})
      .A("actionProfNumCalls", {"Ctrl+Shift+F,N"}).A("actionProfTimeSum", {"Ctrl+Shift+F,L"})
      .A("actionProfTimeAvg", {"Ctrl+Shift+F,A"}).A("actionProfTimeMin", {"Ctrl+Shift+F,I"})
      .A("actionProfTimeMax", {"Ctrl+Shift+F,X"}).A("actionProfTimeLast", {"Ctrl+Shift+F,M"})
      .A("actionProfExec", {"Ctrl+Shift+F,E"}).A("actionProfOp", {"Ctrl+Shift+F,O"})
      .A("actionProfTime", {"Ctrl+Shift+F,T"}).A("actionProfPerc", {"Ctrl+Shift+F,P"})
      .A("actionProfReset", {"Ctrl+Shift+F,R"}).A("actionProfStats", {"Ctrl+Shift+F,S"})
      .A("actionProfDeActivateCodeLine", {"Ctrl+Shift+F,V"})
      .A("actionProfActivateOnlyCodeLine", {"Ctrl+Shift+F,Y"})
      .A("actionOpenVisParamDlg", {"Ctrl+Shift+G,P"}).A("actionOpenWindow", {"Ctrl+Shift+G,O"})
      .A("actionClearGraphicsWindow", {"Ctrl+Shift+G,Del"})
      .A("actionCloseWindow", {"Ctrl+Shift+G,Q"}).A("actionSaveWindow", {"Ctrl+Shift+G,S"})
      .A("actionInsertCodeGC", {"Ctrl+Shift+G,I"}).A("actionRecordInteractions", {"Ctrl+I"})
      .WindowSizes()
      .A("actionSaveProcedureAs", {"Ctrl+Shift+P,S"}).A("actionCreateProc", {"Ctrl+Shift+P,C"})
      .A("actionEditProcInterface", {"Ctrl+Shift+P,I"})
      .A("actionDeleteCurrentProc", {"Ctrl+Shift+P,Del"})
      .A("actionOpenExample", {"Ctrl+E"}).A("actionReadImage", {"Ctrl+R"})
      .A("actionSelectOptions", {"Ctrl+Shift+O,S"}).A("actionGraphics", {"Ctrl+Shift+O,G"})
      .A("actionGraphicsInCanvas", {"Ctrl+Shift+O,B"}).A("actionProgram", {"Ctrl+Shift+O,P"})
      .A("actionVariable", {"Ctrl+Shift+O,V"}).A("actionOperator", {"Ctrl+Shift+O,O"})
      .A("actionCanvas", {"Ctrl+Shift+O,A"}).A("actionGrayHistogram", {"Ctrl+Shift+O,H"})
      .A("actionFeatureHistogram", {"Ctrl+Shift+O,F"})
      .A("actionFeatureInspection", {"Ctrl+Shift+O,I"})
      .A("actionLineProfile", {"Ctrl+Shift+O,L"}).A("actionCallStack", {"Ctrl+Shift+O,C"})
      .A("actionZoom", {"Ctrl+Shift+O,Z"}).A("actionOcrTFB", {"Ctrl+Shift+O,T"})
      .A("actionExport", {"Ctrl+Shift+O,X"}).A("actionEventLog", {"Ctrl+Shift+O,E"})
      .A("actionProgramLineView", {"Ctrl+Shift+O,R"})
      .A("actionBreakpoints", {"Ctrl+Shift+O,F10"}).A("actionBookmarks", {"Ctrl+Shift+O,F11"})
      .A("actionInvalidLines", {"Ctrl+Shift+O,F12"})
      .A("actionRestoreDefaultLayout", {"Ctrl+Shift+W,R"})
      .A("actionCascadeFloatingWindows", {"Ctrl+Shift+W,C"})
      .A("actionBringMainToFront", {"Ctrl+Shift+W,W"})
      .A("actionBringOthersToFront", {"Ctrl+Shift+W,B"})
      .A("actionFullScreen", {"Ctrl+Shift+W,F"})
      .A("actionNextWindow", {"Ctrl+Tab", "Ctrl+>"})
      .A("actionPrevWindow", {"Ctrl+Shift+Tab", "Ctrl+<"})
      .A("actionHelp", {"F1"}).A("actionHelpContext", {"Shift+F1"})
      .A("actionStartDlg", {"Ctrl+Shift+H,S"}).A("actionAbout", {"Ctrl+Shift+H,A"})
      .A("actionKeywords", {"Ctrl+Shift+H,K"}).A("actionZARVIKNews", {"Ctrl+Shift+H,W"})
      .A("actionSearchDocumentation", {"Ctrl+Shift+H,F"})
      .A("actionZephrelLanguage", {"Ctrl+Shift+H,L"})
      .A("actionZARVIKReference", {"Ctrl+Shift+H,R"})
      .A("actionZephrelReference", {"Ctrl+Shift+H,U"});
}

void FillProgramWindow(ShortcutWndMap &table) {
  Fill(table, "ZuiProgWnd", false)
      .A("actionRunUntilHere", {"Shift+F5"}).A("actionSetInsertCursor", {"Ctrl+."})
      .A("actionSetProgCounter", {"Ctrl+,"}).A("actionShowProc", {"Alt+Return", "Alt+Enter"})
      .A("actionShowProcInTab", {"Alt+Ctrl+Return", "Alt+Ctrl+Enter"})
      .A("actionShowProcInWnd", {"Alt+Shift+Return", "Alt+Shift+Enter"})
      .A("actionAutoIndent", {"Ctrl+Shift+I"}).A("actionSetPcUp", {"Ctrl+Up"})
      .A("actionSetPcDown", {"Ctrl+Down"}).A("actionOpenOperatorWnd", {"Ctrl+Shift+Space"})
      .A("actionApplyCurrentLine", {"Ctrl+Return", "Ctrl+Enter"})
      .A("actionGoToLineNumber", {"Alt+G"}).A("actionGoToPc", {"Alt+,"})
      .A("actionShowMain", {"Alt+Home"}).A("actionShowNextTab", {"Alt+Right"})
      .A("actionShowPrevTab", {"Alt+Left"}).A("actionGoToProcSelection", {"Alt+Up"})
      .A("actionMoveTabLeft", {"Ctrl+Alt+Shift+Left"})
      .A("actionMoveTabRight", {"Ctrl+Alt+Shift+Right"})
      .A("actionIncProcListingFontSize", {"Ctrl++"})
      .A("actionDecProcListingFontSize", {"Ctrl+-"})
      .A("actionToggleBreakpoint", {"F10"}).A("actionToggleBreakpointActivation", {"Shift+F10"})
      .A("actionToggleBookmark", {"Ctrl+F11"})
      .B("ProgramBackToolButton", {"Alt+Shift+Left"})
      .B("ProgramForwardToolButton", {"Alt+Shift+Right"})
      .B("NewTabButton", {"Alt+Ins"}).B("TabListButton", {"Alt+Down"});
}

void FillHelpWindows(ShortcutWndMap &table) {
  Fill(table, "ZuiHelpWnd", true)
      .A("actionLocate", {"Ctrl+L"}).A("actionBack", {"Alt+Left"})
      .A("actionForward", {"Alt+Right"}).A("actionHome", {"Alt+Home"})
      .A("actionIncreaseSize", {"Ctrl++"}).A("actionDecreaseSize", {"Ctrl+-"})
      .A("actionDefaultSize", {"Ctrl+0"}).A("actionBookmark", {"Ctrl+D"})
      .A("actionPrint", {"Ctrl+P"}).A("actionInsert", {"Alt+Return", "Alt+Enter"})
      .A("actionFind", {"Ctrl+F"});
  Fill(table, "ZuiHelpBrowserWdg", true);
  ShortcutWndEntry &toolBar = table[QStringLiteral("ZuiHelpBrowserWdg")].children[QStringLiteral("ToolBar")];
  EntryFiller{toolBar}.A("actionFindNext", {"Down"}).A("actionFindPrev", {"Up"});
}

void FillGraphicsWindow(ShortcutWndMap &table) {
  Fill(table, "ZuiGraphicsWnd", false)
      .A("actionDelete", {"Del"}).A("actionClearWindow", {"c", "Shift+c"})
      .A("actionSelect", {"s", "Shift+s"}).A("actionMove", {"m", "Shift+m"})
      .A("actionMagnify", {"z", "Shift+z"}).A("actionZoomIn", {"+"}).A("actionZoomOut", {"-"})
      .A("actionDrawRoi", {"r", "Shift+r"}).A("actionToggle3DMode", {"3"})
      .A("actionShowAxes3DMode", {"x", "Shift+x"}).A("actionShowGrid3DMode", {"g", "Shift+g"})
      .A("actionActive", {"a", "Shift+a"}).A("actionCloseWindow", {"Ctrl+Shift+G,Q"})
      .WindowSizes()
      .A("actionZoomInImage", {"Ctrl++"}).A("actionZoomOutImage", {"Ctrl+-"});
}

void FillPlotWidgets(ShortcutWndMap &table) {
  Fill(table, "ZuiPlotWdg", true, true)
      .A("actionZoomIn", {"+", "Ctrl+Shift++"}).A("actionZoomOut", {"-", "Ctrl+Shift+-"})
      .A("actionDataRange", {"d", "Ctrl+Shift+D"}).A("actionSelection", {"s", "Ctrl+Shift+S"})
      .A("actionReset", {"r", "Ctrl+Shift+R"}).A("actionBounds", {"b", "Ctrl+Shift+B"})
      .A("actionPosition", {"p", "Ctrl+Shift+P"}).A("actionValueX", {"x", "Ctrl+Shift+X"})
      .A("actionValueY", {"y", "Ctrl+Shift+Y"}).A("actionGrid", {"g", "Ctrl+Shift+G"})
      .A("actionResetWidth", {"w", "Ctrl+Shift+W"})
      .A("actionResetHeight", {"h", "Ctrl+Shift+H"})
      .A("actionLeft", {"Shift+Left", "Shift+4"}).A("actionRight", {"Shift+Right", "Shift+6"})
      .A("actionUp", {"Shift+Up", "Shift+8"}).A("actionDown", {"Shift+Down", "Shift+2"});
  // The histogram and profile windows take the complete plot entry.
  const ShortcutWndEntry plot = table.value(QStringLiteral("ZuiPlotWdg"));
  for (const char *window : {"ZuiGrayHistoDlg", "ZuiFeatureHistoDlg", "ZuiLineProfileDlg",
                             "ZuiVarFunctionInspectWdg"})
    table.insert(QLatin1String(window), plot);
}

void FillInspectionAndTools(ShortcutWndMap &table) {
  Fill(table, "ZuiVarInspectWdg", true)
      .A("actionCut", {"Ctrl+X", "Shift+Del"}).A("actionCopy", {"Ctrl+C", "Ctrl+Ins"})
      .A("actionPaste", {"Ctrl+V", "Shift+Ins"}).A("actionDelete", {"Del"})
      .A("actionInsert", {"Ctrl+Shift+V"});
  Fill(table, "ZuiCanvasGraphicsView", true)
      .A("actionZoomIn", {"Ctrl+Shift++"}).A("actionZoomOut", {"Ctrl+Shift+-"});
  Fill(table, "ZuiVarHandleInspectWdg", true).A("actionCopy", {"Ctrl+C", "Ctrl+Ins"});
  Fill(table, "ZasOcrTfbWnd", true)
      .A("actionNewTrainingFile", {"Ctrl+N"}).A("actionLoadTrainingFiles", {"Ctrl+O,T"})
      .A("actionSaveTrainingFile", {"Ctrl+S"}).A("actionCloseTrainingFile", {"Ctrl+L"})
      .A("actionSaveAllTrainingFiles", {"Ctrl+Alt+S"})
      .A("actionCloseAllTrainingFiles", {"Ctrl+Alt+L"})
      .A("actionSaveTrainingFileAs", {"Ctrl+Shift+S"}).A("actionLoadClassifier", {"Ctrl+O,C"})
      .A("actionUndo", {"Ctrl+Z"}).A("actionRedo", {"Ctrl+Y"})
      .A("actionCut", {"Ctrl+X", "Shift+Del"}).A("actionCopy", {"Ctrl+C", "Ctrl+Ins"})
      .A("actionPaste", {"Ctrl+V", "Shift+Ins"}).A("actionDelete", {"Del"})
      .A("actionAddSymbolName", {"Ctrl+E,N"}).A("actionVariations", {"Ctrl+E,V"})
      .A("actionImportFont", {"Ctrl+E,F"}).A("actionDetailedViewPane", {"Ctrl+Shift+V,D"})
      .A("actionThumbnailsViewPane", {"Ctrl+Shift+V,T"});
  Fill(table, "ZuiStartDlg", true)
      .A("actionNewProgram", {"Ctrl+N"}).A("actionOpenProgram", {"Ctrl+O"})
      .A("actionOpenExample", {"Ctrl+E"}).A("actionQuit", {"ESC"});
}

} // namespace

void FillDefaultShortcuts(ShortcutWndMap &table) {
  FillMainWindow(table);
  FillProgramWindow(table);
  FillHelpWindows(table);
  FillGraphicsWindow(table);
  FillPlotWidgets(table);
  FillInspectionAndTools(table);
}
