#include "ZuiLoadAndExport.h"

#include "LoadAndExportClient.h"
#include "ZuiProtectionChange.h"
#include "ZuiStartupFlags.h"
#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "presentation/export/ExportConvert.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include <functional>
#include <memory>
#include <set>

namespace {

enum class SourceKind { Program, Library, Procedure };

QString Tr(const char *text) { return QCoreApplication::translate("ZuiLoadAndExport", text); }

bool EndsWith(const QString &text, std::initializer_list<const char *> endings,
              Qt::CaseSensitivity cs) {
  for (const char *ending : endings)
    if (text.endsWith(QLatin1String(ending), cs))
      return true;
  return false;
}

SourceKind KindOfSource(const QString &source) {
  if (EndsWith(source, {"zeph", "dev", "zep"}, Qt::CaseInsensitive))
    return SourceKind::Program;
  if (EndsWith(source, {"zppl", "zpp", "kvtool", "kvt"}, Qt::CaseInsensitive))
    return SourceKind::Library;
  return SourceKind::Procedure;
}

std::string AbsoluteUtf8(const QString &path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toStdString();
}

/// Runs `step`; an engine exception is reported with `message` and ends
/// the process.
void Guarded(LoadAndExportClient &client, const QString &message, const std::function<void()> &step) {
  try {
    step();
  } catch (const ZbException &error) {
    client.ReportError(error, message);
  }
}

/// The local procedures that an external or library procedure of the same
/// name repeats line for line.
void DeleteIdenticalExternalProcedures(ZenProgram *program) {
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  if (!manager)
    return;
  std::list<ZenProcedure *> marked;
  for (size_t i = 0; i < program->GetProcedureCount(); ++i) {
    ZenProcedure *local = program->GetProcedureAt(i);
    std::list<ZenProcedure *> candidates;
    manager->FindProceduresByName(local->GetName(), candidates);
    for (ZenProcedure *external : candidates) {
      if (!external->LoadBodyOnDemand())
        continue;
      int64_t localCounts[4] = {0, 0, 0, 0};
      int64_t externalCounts[4] = {0, 0, 0, 0};
      local->GetParamCounts(localCounts);
      external->GetParamCounts(externalCounts);
      bool same = std::equal(localCounts, localCounts + 4, externalCounts) &&
                  local->GetLineCount() == external->GetLineCount();
      for (uint64_t line = 0; same && line < local->GetLineCount(); ++line)
        same = local->GetLine(line)->GetText() == external->GetLine(line)->GetText();
      if (same) {
        marked.push_back(local);
        break;
      }
    }
  }
  for (ZenProcedure *procedure : marked)
    delete program->RemoveProcedure(procedure);
}

bool AnyLocked(const std::list<ZenProcedure *> &procedures) {
  for (ZenProcedure *procedure : procedures)
    if (procedure->IsLocked())
      return true;
  return false;
}

std::list<ZenProcedure *> ProceduresOf(ZenProgram *program) {
  std::list<ZenProcedure *> procedures;
  for (size_t i = 0; i < program->GetProcedureCount(); ++i)
    procedures.push_back(program->GetProcedureAt(i));
  return procedures;
}

void CopyToStdout(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return;
  const QByteArray bytes = file.readAll();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  std::fflush(stdout);
}

/// Exports the loaded source as source code into `targetPath`: selects
/// the procedures that go with it, names them, prepares and writes. True
/// when invalid program lines were reported.
bool ExportSourceCode(SourceKind kind, ZenProgram *program, ZenProcLibrary *library,
                      ZenProcedure *procedure, const QString &source, const QString &target,
                      const std::string &targetPath, const QString &workingDirectory,
                      bool exportReferredProcs, ZuiExportOptions &options,
                      LoadAndExportClient &client) {
  ExportSelection selection;
  Guarded(client, Tr("Collecting of referenced procedures failed"), [&] {
    if (kind == SourceKind::Program)
      CollectExportReferences(selection, program, exportReferredProcs);
    else if (kind == SourceKind::Library)
      CollectExportReferences(selection, library, exportReferredProcs);
    else
      CollectExportReferences(selection, procedure, exportReferredProcs);
  });
  Guarded(client, Tr("Setting of the export procedure names failed"),
          [&] { ExportProcedureInterfaces(selection.names, selection.procedures); });
  options.exportFileName = targetPath;
  bool found = false;
  const InvalidLineReport report = [&](const std::set<std::string> &lines) {
    found = client.WarnInvalidProgramLines(lines) != 0;
  };
  if (kind == SourceKind::Library) {
    Guarded(client, Tr("Exporting of library '%1' to '%2' failed").arg(source, target),
            [&] { WriteLibraryExport(library, selection, options, report); });
  } else if (kind == SourceKind::Procedure) {
    Guarded(client, Tr("Exporting of external procedure '%1' to '%2' failed").arg(source, target), [&] {
      WriteProcedureExport(procedure, selection, exportReferredProcs, options, report);
    });
  } else {
    Guarded(client, Tr("Exporting of program '%1' to '%2' failed").arg(source, target), [&] {
      // Loading may have moved the working directory; a relative target
      // means the one the command was started in.
      QDir::setCurrent(workingDirectory);
      WriteProgramExport(program, selection, options, report);
    });
  }
  return found;
}

} // namespace

void ConvertAndExportFile(const QString &source, const QString &destination, bool exportViaCom,
                          ZuiExportOptions &options, bool deleteLocalProcs,
                          bool deleteUnusedLocalProcs, bool resetFreeText,
                          bool exportReferredProcs, bool protect, bool unprotect, bool unlock,
                          LoadAndExportClient &client, const QString &password) {
  const SourceKind kind = KindOfSource(source);
  const QString workingDirectory = QDir::currentPath();
  std::unique_ptr<ZenProgram> program(new ZenProgram());
  std::unique_ptr<ZenProcedure> procedure;
  ZenProcLibrary *library = nullptr;

  // Load.
  if (kind == SourceKind::Program) {
    Guarded(client, Tr("Loading of program '%1' failed").arg(source), [&] {
      ZenProgLoader loader(AbsoluteUtf8(source), program.get(), 0);
      loader.ReadProgram(true);
      if (deleteLocalProcs)
        DeleteIdenticalExternalProcedures(program.get());
      if (deleteUnusedLocalProcs)
        program->DeleteUnusedProcedures();
    });
  } else if (kind == SourceKind::Library) {
    Guarded(client, Tr("Loading of procedure library '%1' failed").arg(source), [&] {
      const std::string path = AbsoluteUtf8(source);
      ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
      if (!manager)
        manager = (ZenExternProcMngr::CreateInstance(), ZenExternProcMngr::Instance());
      library = manager->FindLibrary(path, "");
      if (!library) {
        manager->OpenProcedureFile(path);
        library = manager->FindLibrary(path, "");
      }
      if (!library)
        throw ZbException(__FILE__, __LINE__, 21040, "not a procedure library: " + path);
      library->Load(true);
    });
  } else {
    Guarded(client, Tr("Loading of external procedure '%1' failed").arg(source), [&] {
      procedure.reset(new ZenProcedure(source.toStdString(), "", false));
      ZenExternProcLoader loader(procedure.get());
      if (loader.Read() != 0)
        throw ZbException(__FILE__, __LINE__, 21040,
                          "not a procedure file: " + source.toStdString());
    });
  }

  // Locked sources are converted only together with unlocking them.
  const bool locked =
      kind == SourceKind::Program
          ? program->IsProtectionLocked() || AnyLocked(ProceduresOf(program.get()))
      : kind == SourceKind::Library ? library->IsLocked() || AnyLocked(library->GetProcedures())
                                    : procedure->IsLocked();
  if (locked && !unprotect && !unlock)
    client.Fail(1, Tr("This conversion of locked files is only allowed in\n"
                      "combination with the -unlock or -unprotect option!"));

  const QString target =
      QString::fromStdString(EffectiveDestination(source.toStdString(), destination.toStdString()));

  // Protection changes, before anything is written.
  if (protect || unprotect || unlock) {
    std::set<ZenProcedure *> procedures;
    if (kind == SourceKind::Library) {
      procedures.insert(library->GetProcedures().begin(), library->GetProcedures().end());
    } else if (kind == SourceKind::Procedure) {
      procedures.insert(procedure.get());
    } else {
      for (ZenProcedure *local : ProceduresOf(program.get())) {
        procedures.insert(local);
        if (exportReferredProcs)
          local->CollectCalledProcedureSet(procedures, false);
      }
    }
    for (ZenProcedure *each : procedures)
      ApplyProtectionChange(client, each, password, protect, unprotect, unlock, true);
  }

  ZuiSettingsStore store;
  const bool utf8 = ReadSettingBool(store, QStringLiteral("SaveProgEncodingIsUtf8"));
  // "-<type>" means standard output in that file form: the writers choose
  // the form by the file name, so the file is written in a private
  // directory first and then copied out.
  QTemporaryDir stdoutDirectory;
  const bool toStdout = target.startsWith(QLatin1Char('-'));
  bool invalidLinesFound = false;
  const std::string targetPath =
      toStdout ? (stdoutDirectory.path() + QStringLiteral("/stdout.") + target.mid(1)).toStdString()
               : target.toStdString();
  if (target.endsWith(QLatin1String("zeph")) || target.endsWith(QLatin1String("dev"))) {
    Guarded(client, Tr("Converting of program '%1' into '%2' failed").arg(source, target), [&] {
      std::list<ZenProcedure *> copies;
      if (kind == SourceKind::Library)
        copies.assign(library->GetProcedures().begin(), library->GetProcedures().end());
      else if (kind == SourceKind::Procedure)
        copies.push_back(procedure.get());
      for (ZenProcedure *original : copies)
        program->AddProcedure(original->CreateCopy("", "", "", "", program.get(), false, nullptr),
                              "_COPY_", -1);
      program->SetFileName(targetPath, false);
      ZenProgSaver saver(program.get(), utf8, false);
      saver.SetRenderLineText(resetFreeText);
      saver.Write();
    });
  } else if (target.endsWith(QLatin1String("zppl")) || target.endsWith(QLatin1String("kvtool"))) {
    if (kind == SourceKind::Program)
      client.Fail(1, Tr("It is not allowed to convert Zephrel programs into\n"
                        "Zephrel procedure libraries!"));
    if (kind == SourceKind::Procedure)
      client.Fail(1, Tr("It is not allowed to convert Zephrel procedures into\n"
                        "Zephrel procedure libraries!"));
    Guarded(client, Tr("Converting of library '%1' into '%2' failed").arg(source, target), [&] {
      library->SetFilePath(targetPath);
      ZenProcLibSaver saver(library, false);
      saver.SetRenderLineText(resetFreeText);
      if (saver.Write() != 0)
        throw ZbException(__FILE__, __LINE__, 21040, "not a library file name: " + targetPath);
    });
  } else if (target.endsWith(QLatin1String("zphp")) || target.endsWith(QLatin1String("zpo"))) {
    if (kind == SourceKind::Library)
      client.Fail(1, Tr("It is not allowed to convert Zephrel procedure libraries\n"
                        "into Zephrel procedures!"));
    if (kind == SourceKind::Program)
      client.Fail(1, Tr("It is not allowed to convert Zephrel programs\n"
                        "into Zephrel procedures!"));
    Guarded(client, Tr("Converting of procedure '%1' into '%2' failed").arg(source, target), [&] {
      procedure->SetExternDescr(new ZenExternProcDescr(targetPath, ""));
      ZenExternProcSaver saver(procedure.get(), utf8, false);
      saver.SetRenderLineText(resetFreeText);
      if (saver.Write() != 0)
        throw ZbException(__FILE__, __LINE__, 21040, "not a procedure file name: " + targetPath);
    });
  } else {
    options.exportLanguage = ExportLanguageForFileName(target.toStdString(), exportViaCom);
    invalidLinesFound = ExportSourceCode(kind, program.get(), library, procedure.get(), source, target,
                                         targetPath, workingDirectory, exportReferredProcs, options, client);
  }
  if (toStdout)
    CopyToStdout(QString::fromStdString(targetPath));
  // In batch mode nobody saw the warning: the run must not pass as clean.
  if (invalidLinesFound && NoMessageBoxFlag)
    client.Abort();
}
