// The export run of the export dialog: from the controls to the options,
// the checks of the target, the procedures of the range, the questions
// about locked procedures and invalid lines, the exporters, the status
// text, and closing or keeping the dialog.
#include "presentation/export/dialog/ZuiExportProgDlg.h"

#include "ReportInvalidProgramLines.h"
#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "graphics/ZuiComboBox.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/ZbException.h"
#include "presentation/export/ExportCollection.h"
#include "presentation/export/ExportPluginSwitch.h"
#include "presentation/export/ZuiExporter.h"
#include "presentation/export/dialog/ExportDialogMemory.h"
#include "presentation/export/dialog/ZuiExportDlgQuestions.h"
#include "telemetry/TelemetryEvents.h"
#include "utilities/text/ZenPathUtils.h"
#include "zarvik/ztext.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

bool Answered(const QString &text) {
  return ZuiExportDlgQuestions::Current().askYesNo(ZuiMainWndLink::MainWindow(), text) != QMessageBox::No;
}

void ClearExportCollection(ExportCollection &collection) { collection = ExportCollection(); }

bool CollectionHasGlobals(const ExportCollection &c) {
  return !c.iconicGlobals.empty() || !c.iconicVectorGlobals.empty() || !c.usedIconicGlobals.empty() ||
         !c.usedIconicVectorGlobals.empty() || !c.controlGlobals.empty() || !c.controlVectorGlobals.empty() ||
         !c.usedControlGlobals.empty() || !c.usedControlVectorGlobals.empty();
}

QString ExportFileBaseName(ZenProcedure *procedure, const ExportNameTable &names) {
  auto it = names.find(procedure);
  return QString::fromStdString(it != names.end() ? it->second : procedure->GetName());
}

/// True when a file exists at `path` whose modification time is newer than
/// `stamp`: the procedure behind it is skipped.
bool ExportFileIsNewer(const QString &path, int64_t stamp) {
  Zstat_rec status;
  return ZStat(path.toUtf8().constData(), &status) == Z_MSG_TRUE && stamp < status.mtime;
}

/// True when `dir` (ending in "/") is a writable directory listed by its
/// parent.
bool IsWritableDirectory(QString dir) {
  QDir parent(dir);
  if (!parent.cdUp())
    dir += QStringLiteral("./");
  const std::string wanted = NormalizePath(dir.toStdString());
  QString base = parent.path();
  if (!base.endsWith(QLatin1Char('/')))
    base += QLatin1Char('/');
  for (const QString &entry : parent.entryList(QDir::AllDirs | QDir::Writable))
    if (NormalizePath((base + entry + QLatin1Char('/')).toStdString()) == wanted)
      return true;
  return false;
}

} // namespace

void ZuiExportProgDlg::BeginBusy(const QString &text) {
  if (ZuiStatusBar *bar = ZuiStatusBar::Instance())
    bar->ShowExclusiveMessage(text, 0);
  ProcessPendingEvents(false);
  SetWaitCursor();
}

void ZuiExportProgDlg::EndBusy() {
  if (ZuiStatusBar *bar = ZuiStatusBar::Instance())
    bar->RestoreItems();
  RestoreCursor();
}

void ZuiExportProgDlg::AcceptSlot() {
  ZuiExportDlgQuestions &ask = ZuiExportDlgQuestions::Current();
  QWidget *main = ZuiMainWndLink::MainWindow();
  const QString name = ExportNameLineEdit->text();
  if (name.isEmpty())
    return;
  // A format list without a current item (a stored format this build does
  // not know) exports as text, never to a name without extension.
  if (FormatIndex() < 0)
    ExportFormatComboBox->setCurrentIndex(0);
  const int format = FormatIndex();

  ZuiExportOptions options;
  options.exportLanguage = FormatIndexToLanguage(format);
  options.encoding = EncUtf8Button->isChecked() ? 1 : 0;
  options.namespaceName = NamespaceLineEdit->text().trimmed().toStdString();
  options.localProcBodies = ExportBodyLocal->isChecked();
  options.externalProcBodies = ExportBodyExternal->isChecked();
  options.useTemplate = WinExpTemplateButton->isChecked();
  options.testMode = 0;
  options.externalToSeparateFiles = IsSeparateDestination();
  options.opPluginCode = GetExportOpPluginCode();
  const bool referencedOption = ExportReferencedExternal->isChecked();
  const bool libraryDestination = IsLibraryDestination();
  const bool newerOnly = ExportIfNewer->isChecked();
  const bool separate = IsSeparateDestination();
  const int mode = separate ? 1 : 0;

  // The target.
  if (separate) {
    QString dir = name;
    if (!dir.endsWith(QLatin1Char('/')))
      dir += QLatin1Char('/');
    if (!QDir(dir).exists() && !QDir().mkdir(dir)) {
      EndBusy();
      if (!Answered(tr("External procedures export directory could not be created.\nContinue export?")))
        return;
    } else if (!IsWritableDirectory(dir)) {
      EndBusy();
      if (!Answered(tr("External procedures export directory is not writeable.\nContinue export?")))
        return;
    }
  } else {
    const QString file = AppendFormatExtension(format, name, IsHeaderExport());
    const int checked = ask.confirmSaveFilePath(file, main);
    if (checked == -1) {
      if (!KeepOpenBox->isChecked())
        accept();
      return;
    }
    if (checked == 1)
      return;
    options.exportFileName = file.toStdString();
  }

  const int range = ExportRange();
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  ZenProcedure *active = manager ? manager->GetActProc() : nullptr;
  ZenProcLibrary *library = range == 2 && active ? active->GetLibrary() : nullptr;
  if (range == 1 && (!active || (program && active == program->GetMainProcedure())))
    return;

  static const char *const busyTexts[] = {QT_TR_NOOP("Exporting program ..."),
                                          QT_TR_NOOP("Exporting current procedure ..."),
                                          QT_TR_NOOP("Exporting current library ..."),
                                          QT_TR_NOOP("Exporting external procedures ...")};
  const QString busyText = tr(busyTexts[range]);
  BeginBusy(busyText);

  ExportProcedureSet exportSet, localSet, externalSet, libraryProcSet, referenced;
  std::vector<ZenProcLibrary *> librarySet;
  ExportNameTable names;
  ExportCollection collection;
  switch (range) {
  case 0:
    if (program)
      ExportCollectProgramProcedures(exportSet, names, program, true, !referencedOption);
    break;
  case 1:
    ExportCollectProcedureCallees(exportSet, active, true, !referencedOption);
    break;
  case 2:
    if (library)
      ExportCollectUsedProcedures(exportSet, library, referencedOption);
    break;
  default:
    if (ZenExternProcMngr *procedures = ZenExternProcMngr::Instance()) {
      std::list<ZenProcedure *> known;
      procedures->CollectSourceProcedures(known);
      for (ZenProcLibrary *each : procedures->GetLibraries())
        if (each)
          known.insert(known.end(), each->GetProcedures().begin(), each->GetProcedures().end());
      for (ZenProcedure *procedure : known) {
        bool notLoaded = false;
        procedure->LoadBodyOnDemand(false, &notLoaded);
        if (!notLoaded)
          exportSet.insert(procedure);
      }
    }
    break;
  }

  for (ZenProcedure *procedure : exportSet) {
    if (IsExternalOrLibrary(procedure)) {
      externalSet.insert(procedure);
      if (procedure->IsLibraryProc()) {
        libraryProcSet.insert(procedure);
        ZenProcLibrary *owner = procedure->GetLibrary();
        if (libraryDestination && owner && std::find(librarySet.begin(), librarySet.end(), owner) == librarySet.end())
          librarySet.push_back(owner);
      }
    } else {
      localSet.insert(procedure);
    }
  }
  for (ZenProcedure *procedure : externalSet)
    if (!procedure->IsLibraryProc())
      AssignExportNames(names, procedure);
  for (ZenProcedure *procedure : libraryProcSet)
    AssignExportNames(names, procedure);
  if (range == 1)
    for (ZenProcedure *procedure : localSet)
      AssignExportNames(names, procedure);

  if (AnyProtectedProcedure(exportSet)) {
    EndBusy();
    if (!Answered(tr("At least one locked procedure's body cannot be exported.\nThe exported code might be "
                     "inconsistent. Continue export?")))
      return;
    BeginBusy(busyText);
  }

  const bool withGlobals = options.externalProcBodies;
  switch (range) {
  case 0:
    CollectExportProcedures(program, exportSet, collection, mode, &referenced, withGlobals);
    break;
  case 1:
    ExportCollectProcLineRefs(exportSet, collection, mode, &referenced, withGlobals);
    break;
  case 2:
    if (library)
      ExportCollectLibraryRefs(library, exportSet, collection, mode, &referenced, withGlobals);
    break;
  default:
    for (ZenProcedure *procedure : exportSet)
      if (!procedure->IsLocked())
        collection.CollectLines(procedure, mode, withGlobals, &referenced);
    break;
  }

  if (!collection.invalidLines.empty()) {
    EndBusy();
    if (!Answered(ReportInvalidProgramLines(collection.invalidLines) + QObject::tr("\n\n\nContinue export?\n")))
      return;
    BeginBusy(busyText);
  }
  if (!collection.packageRoots.empty()) {
    EndBusy();
    QString text = tr("Note that the exported code contains operators from extension packages.\nTherefore, when "
                      "compiling the exported code you have to add the corresponding\ninclude directories (and "
                      "libraries) for the packages to your project or makefile.\nThe exported code contains "
                      "operators from following extension packages:\n");
    for (const std::string &root : collection.packageRoots)
      text += QLatin1Char('\n') + QString::fromStdString(root);
    ask.warning(main, text);
    BeginBusy(busyText);
  }
  UpdateNamespaceState(CollectionHasGlobals(collection));

  const QString directory = name;
  try {
    if (main && main->metaObject()->indexOfMethod("CleanupSlot(bool)") >= 0)
      QMetaObject::invokeMethod(main, "CleanupSlot", Q_ARG(bool, false));
    auto separateName = [&](const QString &base, bool header) {
      return AppendFormatExtension(format, directory + QLatin1Char('/') + base, header).toStdString();
    };
    ZuiExportOptions noExternalBodies = options;
    noExternalBodies.externalProcBodies = false;
    switch (range) {
    case 0:
      if (!separate) {
        ZenProgExporter(program, exportSet, options, collection, &names).Export();
      } else {
        options.exportFileName = separateName(QStringLiteral("main"), IsHeaderExport());
        ClearExportCollection(collection);
        referenced.clear();
        CollectExportProcedures(program, localSet, collection, mode, &referenced, withGlobals);
        noExternalBodies.exportFileName = options.exportFileName;
        ZenProgExporter(program, exportSet, noExternalBodies, collection, &names).Export();
      }
      break;
    case 1:
      if (!separate) {
        ZenCurrProcExporter(active, exportSet, noExternalBodies, collection, &names).Export();
      } else if (active->IsLocal(false)) {
        options.exportFileName = separateName(ExportFileBaseName(active, names), IsHeaderExport());
        ClearExportCollection(collection);
        referenced.clear();
        ExportCollectProcLineRefs(localSet, collection, mode, &referenced, withGlobals);
        noExternalBodies.exportFileName = options.exportFileName;
        ZenCurrProcExporter(active, exportSet, noExternalBodies, collection, &names).Export();
      }
      break;
    case 2:
      if (!separate && library)
        ZenExtProcsLibExporter(library, exportSet, options, collection, referenced, &names).Export();
      break;
    default:
      if (!separate)
        ZenExtProcsExporter(exportSet, options, collection, &names).Export();
      break;
    }

    if (separate && !externalSet.empty()) {
      const bool header = !ExportBodyExternal->isChecked();
      for (ZenProcedure *procedure : externalSet) {
        if (libraryDestination && procedure->IsLibraryProc())
          continue;
        options.exportFileName = separateName(ExportFileBaseName(procedure, names), header);
        if (newerOnly && ExportFileIsNewer(QString::fromStdString(options.exportFileName), procedure->GetFileTime()))
          continue;
        ClearExportCollection(collection);
        referenced.clear();
        ExportProcedureSet callees;
        ExportCollectProcedureCallees(callees, procedure, true, false);
        if (!procedure->IsLocked())
          collection.CollectLines(procedure, mode, true, &referenced);
        ZenExtProcExporter(procedure, callees, options, collection).Export();
      }
      for (ZenProcLibrary *each : librarySet) {
        options.exportFileName = separateName(QString::fromStdString(each->GetName()), header);
        if (newerOnly && ExportFileIsNewer(QString::fromStdString(options.exportFileName), each->GetFileTime()))
          continue;
        ExportProcedureSet subset;
        for (ZenProcedure *procedure : each->GetProcedures())
          if (externalSet.count(procedure))
            subset.insert(procedure);
        ClearExportCollection(collection);
        referenced.clear();
        ExportCollectLibraryRefs(each, subset, collection, 1, &referenced, withGlobals);
        ZuiExportOptions libraryOptions = options;
        libraryOptions.externalToSeparateFiles = true;
        ZenExtProcsLibExporter(each, subset, libraryOptions, collection, referenced, &names).Export();
      }
    }
    if (separate)
      options.exportFileName = directory.toStdString();
  } catch (ZbException &exception) {
    EndBusy();
    ask.exception(main, exception, tr("Code Export"));
    return;
  }

  static const char *const doneTexts[] = {QT_TR_NOOP("Exported program to '%1'"),
                                          QT_TR_NOOP("Exported current procedure to '%1'"),
                                          QT_TR_NOOP("Exported current library to '%1'"),
                                          QT_TR_NOOP("Exported external procedures to '%1'")};
  const QString done = tr(doneTexts[range]).arg(QString::fromStdString(options.exportFileName));
  if (ZuiStatusBar *bar = ZuiStatusBar::Instance())
    bar->ShowExclusiveMessage(done, 0);
  RestoreCursor();

  ExportDialogMemory::Instance().lastExportName = name;
  if (name.contains(QLatin1Char('/')))
    lastDir = name.left(name.lastIndexOf(QLatin1Char('/')));
  if (separate)
    ExportDialogMemory::Instance().lastExportName.clear();
  if (KeepOpenBox->isChecked())
    settings->SaveSettingsAccepted(true);
  else
    accept();
  static const Telemetry::Name languages[] = {Telemetry::LanguageASCII, Telemetry::LanguageC, Telemetry::LanguageCPP,
                                              Telemetry::LanguageVB, Telemetry::LanguageCSharp};
  TrackTelemetryEvent(0, "Export", languages[format]);
}
