#include "undo/ZuiExtProcFileCommands.h"

#include "undo/ZuiCommand.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "gui/ZuiProgramDirs.h"
#include "infra/ZenException.h"
#include "settings/ZuiSettingsAccess.h"
#include "widgets/ZuiMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

[[noreturn]] void FileFailure(const QString &text) {
  throw ZenException(__FILE__, __LINE__, 21043, text.toStdString());
}

/// A fresh numbered backup directory's path for `file`; empty when none
/// could be made.
QString NewBackupFile(const QString &file) {
  QDir dir = CreateNumberedProcsSubdir();
  if (!dir.exists())
    return QString();
  return dir.absoluteFilePath(QFileInfo(file).fileName());
}

/// Another procedure the manager holds for the same file leaves it.
void DropOtherHolder(ZenProcedure *procedure, const QString &file) {
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  if (!manager)
    return;
  ZenProcedure *other = manager->FindProcedure(file.toStdString(), procedure->GetName());
  if (other && other != procedure)
    manager->UnindexProcedure(other);
}

void Register(ZenProcedure *procedure, bool open) {
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
    manager->AddProcedure(procedure, !open);
  procedure->SetOpen(open);
}

} // namespace

// Taking a procedure off its file ------------------------------------------

ZuiCommandMoveExtProcStart::ZuiCommandMoveExtProcStart(ZuiCommand *owner,
                                                       ZenProcedure *procedure, bool moveFile)
    : ZuiProcCommand(procedure, owner), m_moveFile(moveFile) {
  owner->SetExtProcsChanged();
  if (ZenExternProcDescr *descr = procedure->GetExternProcDescr()) {
    m_file = QString::fromStdString(descr->GetFilePath());
    if (moveFile)
      m_backupFile = NewBackupFile(m_file);
  }
  redo();
}

ZuiCommandMoveExtProcStart::~ZuiCommandMoveExtProcStart() { delete m_savedDescr; }

void ZuiCommandMoveExtProcStart::DoRedo() {
  ZenProcedure *procedure = m_procedure.Get();
  if (!procedure)
    return;
  // The file moves first: when it cannot, the procedure keeps its file.
  if (m_moveFile && !m_file.isEmpty() && QFile::exists(m_file) &&
      (m_backupFile.isEmpty() || !QFile::rename(m_file, m_backupFile)))
    FileFailure(tr("Removing of the external procedure file\n'%1' failed").arg(m_file));
  m_savedChangeCount = procedure->GetChangeCounter();
  procedure->AbortProcCalls(nullptr);
  delete m_savedDescr;
  m_savedDescr = procedure->TakeExternDescr();
}

void ZuiCommandMoveExtProcStart::DoUndo() {
  ZenProcedure *procedure = m_procedure.Get();
  if (!procedure)
    return;
  if (m_moveFile) {
    if (QFile::exists(m_file)) {
      int answer = ZuiMessageBox::Warning(
          nullptr,
          tr("Recovering of the deleted external procedure file\n'%1'\nwill overwrite newly "
             "created procedure file.\n\nDo you want to recover the old file and overwrite the "
             "new file,or do you want to keep the new file?")
              .arg(m_file),
          tr("Conflict while recovering deleted file with Undo"),
          {ZuiMessageBoxButton(QMessageBox::Yes, tr("Recover old file"), false),
           ZuiMessageBoxButton(QMessageBox::No, tr("Keep new file"), false)});
      if (answer != QMessageBox::Yes)
        FileFailure(tr("Recovering of the external procedure file\n'%1' aborted").arg(m_file));
      QFile::remove(m_file);
    }
    if (QFile::exists(m_backupFile) && !QFile::rename(m_backupFile, m_file))
      FileFailure(tr("Recovering of the external procedure file\n'%1' failed").arg(m_file));
  } else {
    DropOtherHolder(procedure, m_file);
  }
  procedure->SetExternDescr(m_savedDescr);
  m_savedDescr = nullptr;
  Register(procedure, true);
  procedure->ResolveImports();
  procedure->SetModificationCount(m_savedChangeCount);
}

// Writing a procedure to a file --------------------------------------------

ZuiCommandSaveExtProc::ZuiCommandSaveExtProc(ZuiCommand *owner, ZenProcedure *procedure,
                                             const QString &file, bool open)
    : ZuiProcCommand(procedure, owner), m_file(file),
      m_descr(new ZenExternProcDescr(file.toStdString(), "")), m_open(open) {
  m_descr->SetLoadState(ZenProcedure::Loaded);
  owner->SetExtProcsChanged();
  redo();
}

ZuiCommandSaveExtProc::~ZuiCommandSaveExtProc() { delete m_descr; }

void ZuiCommandSaveExtProc::DoRedo() {
  ZenProcedure *procedure = m_procedure.Get();
  if (!procedure)
    return;
  if (QFile::exists(m_file)) {
    if (m_backupFile.isEmpty()) {
      m_backupFile = NewBackupFile(m_file);
      if (m_backupFile.isEmpty() || !QFile::rename(m_file, m_backupFile)) {
        // Never overwrite a file that could not be kept.
        if (!m_backupFile.isEmpty())
          QFileInfo(m_backupFile).dir().removeRecursively();
        m_backupFile.clear();
        FileFailure(tr("Removing of the external procedure file\n'%1' failed").arg(m_file));
      }
    }
    DropOtherHolder(procedure, m_file);
  }
  if (m_descr) {
    procedure->SetExternDescr(m_descr);
    m_descr = nullptr;
  }
  bool utf8 = ZuiSettingsAccess::Current()
                  .Read(QStringLiteral("SaveProgEncodingIsUtf8"), true)
                  .toBool();
  ZenExternProcSaver(procedure, utf8, false).Write();
  Register(procedure, m_open);
}

void ZuiCommandSaveExtProc::DoUndo() {
  ZenProcedure *procedure = m_procedure.Get();
  if (!procedure)
    return;
  m_descr = procedure->TakeExternDescr();
  if (!m_descr)
    return;
  if (QFile::exists(m_file) && !QFile::remove(m_file))
    ZuiMessageBox::Information(
        nullptr, tr("Removing of external procedure file '%1' with Undo failed").arg(m_file));
  // The backup stays for a later redo, which then overwrites the copy.
  if (!m_backupFile.isEmpty())
    QFile::copy(m_backupFile, m_file);
  if (procedure->IsOpen())
    if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
      manager->CloseProcedure(procedure, false);
}
