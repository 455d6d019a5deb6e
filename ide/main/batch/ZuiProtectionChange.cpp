#include "ZuiProtectionChange.h"

#include "LoadAndExportClient.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

namespace {

constexpr int kProgramFailure = 1;
constexpr int kLibraryFailure = 2;

struct Change {
  LoadAndExportClient &client;
  ZenProcedure *procedure;
  std::string password;
  bool exitOnFailure;

  /// The procedure's program, when it is a main or local procedure.
  ZenProgram *Program() const {
    return procedure->IsLocal(true) ? procedure->GetProgram() : nullptr;
  }
  void ProgramFailure() const { client.ReportWrongPassword(kProgramFailure, exitOnFailure); }
  void LibraryFailure() const { client.ReportWrongPassword(kLibraryFailure, exitOnFailure); }
  void ProcedureFailure() const {
    client.ReportWrongProcPassword(QString::fromStdString(procedure->GetName()), exitOnFailure);
  }

  void Protect() const {
    if (procedure->GetProtectionState() != 0) {
      ZenProgram *program = Program();
      if (program && program->IsProtected() &&
          !program->GetMainProcedure()->CheckPassword(password)) {
        ProgramFailure();
        return;
      }
      ZenProcLibrary *library = procedure->GetLibrary();
      if (library && library->GetProtectionState() != 0 && !library->CheckPassword(password)) {
        LibraryFailure();
        return;
      }
      if (!procedure->CheckPassword(password))
        ProcedureFailure();
      return;
    }
    if (procedure->SetPassword(password, true) != 0 || procedure->Lock(true) != 0)
      ProcedureFailure();
  }

  void Unprotect() const {
    int result = 0;
    ZenProgram *program = Program();
    ZenProcLibrary *library = procedure->GetLibrary();
    if (program && program->IsProtected()) {
      if (program->IsProtectionLocked() && (result = program->Unlock(password, true)) != 0) {
        ProgramFailure();
      } else if ((result = program->RemoveProtection(true)) != 0) {
        ProgramFailure();
      }
    } else if (library && library->GetProtectionState() != 0) {
      if (library->IsLocked() && (result = library->Unlock(password, true)) != 0) {
        LibraryFailure();
      } else if ((result = library->ClearPassword(true)) != 0) {
        LibraryFailure();
      }
    }
    if (procedure->GetProtectionState() == 0)
      return;
    if (procedure->IsLocked())
      result = procedure->Unlock(password, true);
    if (result != 0 || procedure->RemovePassword(true) != 0)
      ProcedureFailure();
  }

  void Unlock() const {
    ZenProgram *program = Program();
    ZenProcLibrary *library = procedure->GetLibrary();
    if (program && program->IsProtectionLocked()) {
      if (program->Unlock(password, true) != 0)
        ProgramFailure();
    } else if (library && library->IsLocked()) {
      if (library->Unlock(password, true) != 0)
        LibraryFailure();
    }
    if (procedure->IsLocked() && procedure->Unlock(password, true) != 0)
      ProcedureFailure();
  }
};

} // namespace

void ApplyProtectionChange(LoadAndExportClient &client, ZenProcedure *procedure,
                           const QString &password, bool protect, bool unprotect, bool unlock,
                           bool exitOnFailure) {
  if (!procedure)
    return;
  const Change change{client, procedure, password.toStdString(), exitOnFailure};
  if (protect)
    change.Protect();
  else if (unprotect)
    change.Unprotect();
  else if (unlock)
    change.Unlock();
}
