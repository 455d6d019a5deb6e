//===- ZuiExporter.h - Driver of one export run -----------------*- C++ -*-===//
//
// Owns the output file (through ZenLoaderBase, which writes a temporary
// file and puts it in place only when the export succeeded) and the writer
// for the language. It walks procedures, signatures, bodies and lines and
// calls the writer's operations in a fixed order; the exporters derived
// from it decide which procedures go into the file.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTER_H
#define ZEPH_EXPORT_ZUIEXPORTER_H

#include "codemodel/files/ZenLoaderBase.h"
#include "presentation/export/ExportCollection.h"
#include "presentation/export/ZuiExportOptions.h"

#include <memory>
#include <string>
#include <vector>

class ZenProcLibrary;
class ZuiExportHelper;

class ZuiExporter : public ZenLoaderBase {
public:
  /// ZbException 20011 for a language no writer serves; nothing is opened.
  ZuiExporter(const ZuiExportOptions &options, ExportCollection &collection,
              bool singleProcedure, const ExportNameTable *names);
  ~ZuiExporter() override;

  virtual void Open();
  /// Puts the written file in place when `commit`, else drops it.
  virtual void Close(bool commit);
  virtual void Export() = 0;

  virtual void ExportProcedure(ZenProcedure *procedure);
  virtual void ExportProcedureDoc(ZenProcedure *procedure);
  virtual void ExportProcedureSignature(ZenProcedure *procedure, bool declaration);
  virtual void ExportProcedureBody(ZenProcedure *exportCopy);
  virtual void ExportOperatorLine(ZenProcLine *line);
  void WriteProtectedWarning();
  /// The table of the procedures that got a plug-in interface (option
  /// opPluginCode); outside the main guard, so a plug-in build has it.
  void WriteUserOperatorDescriptions();

  ZuiExportHelper *GetWriter() const { return writer.get(); }
  /// Splits a namespace at the first of '.', ':', '/', '\' it holds.
  static std::vector<std::string> SplitNamespace(const std::string &text);
  /// The form of a procedure the writers walk: its copy with dictionary
  /// operations and named constants rewritten (ExportLowering.h). The
  /// exporter keeps it until the next procedure.
  ZenProcedure *ExportForm(ZenProcedure *procedure);

protected:
  /// Opens the file for the lifetime of one Export and closes it on every
  /// exit path; the file is put in place only when Export ends normally.
  class FileGuard {
  public:
    explicit FileGuard(ZuiExporter &owner) : owner(owner) { owner.Open(); }
    ~FileGuard() { owner.Close(committed); }
    void Commit() { committed = true; }

  private:
    ZuiExporter &owner;
    bool committed = false;
  };

  int language;
  bool exportLocalProcedures;
  bool exportExternalBodies;
  std::unique_ptr<ZuiExportHelper> writer;
  std::string outputFileName;
  std::shared_ptr<ZenProcedure> exportCopy;
  bool opPluginCode = false;
  std::vector<ZenProcedure *> pluginProcedures;
};

/// Exports a program: every procedure with its declarations, then the main
/// procedure and, for the compiled languages, the application's main.
class ZenProgExporter : public ZuiExporter {
public:
  ZenProgExporter(ZenProgram *program, const ExportProcedureSet &procedures,
                  const ZuiExportOptions &options, ExportCollection &collection,
                  const ExportNameTable *names);
  void Export() override;

private:
  void ExportProcedureDeclarations();
  void ExportProcedures();
  void ExportMainProcedure();

  ZenProgram *program;
  ExportProcedureSet procedures;
};

/// Exports one procedure of a program with the procedures it calls; no
/// main procedure and no application main.
class ZenCurrProcExporter : public ZuiExporter {
public:
  ZenCurrProcExporter(ZenProcedure *procedure, const ExportProcedureSet &procedures,
                      const ZuiExportOptions &options, ExportCollection &collection,
                      const ExportNameTable *names);
  void Export() override;

private:
  void ExportProcedureDeclarations();
  void ExportProcedures();

  ZenProcedure *current;
  ExportProcedureSet procedures;
};

/// Exports external procedures into one file without a main procedure;
/// with external bodies off, only their declarations.
class ZenExtProcsExporter : public ZuiExporter {
public:
  ZenExtProcsExporter(const ExportProcedureSet &procedures, const ZuiExportOptions &options,
                      ExportCollection &collection, const ExportNameTable *names);
  void Export() override;

private:
  ExportProcedureSet procedures;
};

/// Exports the procedures of one procedure library into one file named
/// after the library; with external bodies off, only their declarations.
class ZenExtProcsLibExporter : public ZuiExporter {
public:
  /// `referenced`: the external and library procedures the set's lines
  /// call, declared ahead of the library's own.
  ZenExtProcsLibExporter(ZenProcLibrary *library, const ExportProcedureSet &procedures,
                         const ZuiExportOptions &options, ExportCollection &collection,
                         const ExportProcedureSet &referenced, const ExportNameTable *names);
  void Export() override;

private:
  void ExportProcedureDeclarations();
  void ExportReferencedDeclarations();
  void ExportProcedures();
  bool InLibrary(const ZenProcedure *procedure) const;

  ZenProcLibrary *library;
  ExportProcedureSet procedures;
  ExportProcedureSet referenced;
  /// The other libraries' procedures go to files of their own: here they
  /// are only declared.
  bool separateFiles;
};

/// Exports one external procedure alone; the procedures it calls are only
/// declared.
class ZenExtProcExporter : public ZuiExporter {
public:
  ZenExtProcExporter(ZenProcedure *procedure, const ExportProcedureSet &procedures,
                     const ZuiExportOptions &options, ExportCollection &collection);
  void Export() override;

private:
  ZenProcedure *procedure;
  ExportProcedureSet procedures;
};

#endif
