// Pasting: the text goes into the editor; the procedures it calls may come
// along into the program, and missing procedure paths are offered.
#include "clipboard/ZuiClipboard.h"

#include "undo/ZuiCommand.h"
#include "undo/ZuiProcCommands.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "gui/ZuiExternProcLink.h"
#include "settings/ZuiSettingsAccess.h"
#include "utilities/text/ZenIdentifier.h"
#include "widgets/ZuiMessageBox.h"

#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegExp>
#include <QStringList>

#include <memory>

namespace {

const QString kCopyProceduresKey = QStringLiteral("CopyLocalProceduresInFTE");

/// The text's logical lines: continued lines joined to their first part.
QStringList LogicalLines(const QString &text) {
  QStringList parts = text.split('\n');
  if (text.endsWith('\n'))
    parts.removeLast();
  QStringList logical;
  bool continued = false;
  for (const QString &part : parts) {
    QString trimmed = part.trimmed();
    if (!continued)
      logical << trimmed;
    continued = trimmed.endsWith('\\');
  }
  return logical;
}

} // namespace

void ZuiClipboard::Paste(const ZuiPasteTarget &target) {
  ReadMimeData(m_clipboard->mimeData(QClipboard::Clipboard));
  PasteText(target);
}

void ZuiClipboard::PasteText(const ZuiPasteTarget &target) {
  ZenProcedure *procedure = target.procedure;
  const QMimeData *mime = m_clipboard->mimeData(QClipboard::Clipboard);
  if (!procedure || !target.edit || !mime || !mime->hasText())
    return;
  QString text = mime->text();
  if (!procedure->IsOpen() && TextHasProcedureCalls(text))
    OfferProcedurePaths(target.window);

  ZenProgram *program = procedure->GetProgram();
  std::vector<ZenProcedure *> procedures;
  std::map<std::string, std::string> renames;
  if (!CollectProceduresToPaste(program, procedures, renames)) {
    target.edit->insertPlainText(text);
    return;
  }
  ZuiSettingsAccess &settings = ZuiSettingsAccess::Current();
  int answer = settings.Read(kCopyProceduresKey, 0).toInt();
  if (answer == 0) {
    Qt::CheckState check = Qt::Unchecked;
    int button = ZuiMessageBox::YesNoWithCheckBox(
        nullptr,
        tr("The text in the clipboard contains calls to local procedures.") + "\n\n" +
            tr("Do you also want to paste the local procedures?"),
        &check,
        tr("Do not show this dialog again.") + "\n" +
            tr("You can re-enable the dialog via Edit / Preferences / General Options."),
        true);
    answer = button == QMessageBox::Yes ? 1 : 2;
    if (check == Qt::Checked)
      settings.Write(kCopyProceduresKey, answer, true);
  }
  if (answer != 1) {
    target.edit->insertPlainText(text);
    return;
  }
  text = ApplyRenames(text, renames);
  int before = target.currentLine ? target.currentLine() : -1;
  target.edit->insertPlainText(text);
  int after = target.currentLine ? target.currentLine() : -1;
  if (procedures.empty())
    return;
  auto *macro = new ZuiCommand(procedure, after, nullptr, true);
  InsertProcedures(macro, program, procedures, renames, before);
  macro->setText(tr("Paste %n procedure(s)", "", static_cast<int>(procedures.size())));
  macro->Push(nullptr);
}

QString ZuiClipboard::ApplyRenames(QString text,
                                   const std::map<std::string, std::string> &renames) {
  for (const auto &rename : renames) {
    // Names come from another process: matched as plain text.
    QRegExp call("((^|^\n|[^\\\\]\n)\\s*\\*?\\s*)\\b" +
                 QRegExp::escape(QString::fromStdString(rename.first)) +
                 "\\b(\\s*($|\n|\\())");
    text.replace(call, "\\1" + QString::fromStdString(rename.second) + "\\3");
  }
  return text;
}

bool ZuiClipboard::TextHasProcedureCalls(const QString &text) const {
  if (m_procedures.empty() && m_paths.empty())
    return false;
  QStringList logical = LogicalLines(text);
  if (static_cast<size_t>(logical.size()) != m_lines.size())
    return false;
  for (size_t i = 0; i < m_lines.size(); ++i)
    if (dynamic_cast<ZenProcLineProcedure *>(m_lines[i]) &&
        logical[static_cast<int>(i)].startsWith(
            QString::fromStdString(m_lines[i]->GetOperatorName())))
      return true;
  return false;
}

void ZuiClipboard::OfferProcedurePaths(QWidget *window) {
  ZuiProcPathLink &link = ProcPathLink();
  if (!link.lookup)
    return;
  const QString caption = tr("Paste Procedure Reference");
  for (const std::string &path : m_paths) {
    QString qpath = QString::fromStdString(path);
    switch (link.lookup(path)) {
    case ZuiProcPathLink::NotListed:
      if (ZuiMessageBox::YesNo(
              window,
              tr("The directory '%1'\ncontains an external procedure that is referred by the "
                 "pasted program lines.\n\nThis directory is not in the list of external "
                 "procedure paths.\nWithout adding the directory to that list the procedure "
                 "cannot be used.\n\nDo you want to add the directory to the list of external "
                 "procedure paths?")
                  .arg(qpath),
              true, caption) == QMessageBox::Yes) {
        if (link.add)
          link.add(path);
        if (link.publishDirsSaved)
          link.publishDirsSaved();
      }
      break;
    case ZuiProcPathLink::Deactivated:
      if (ZuiMessageBox::YesNo(
              window,
              tr("The directory '%1'\ncontains an external procedure that is referred by the "
                 "pasted program lines.\n\nThis directory is currently deactivated.\nWithout "
                 "reactivating the directory the procedure cannot be used.\n\nDo you want to "
                 "reactivate the directory?")
                  .arg(qpath),
              true, caption) == QMessageBox::Yes) {
        if (link.activate)
          link.activate(path);
        if (link.publishDirsSaved)
          link.publishDirsSaved();
      }
      break;
    default:
      break;
    }
  }
}

bool ZuiClipboard::CollectProceduresToPaste(ZenProgram *program,
                                            std::vector<ZenProcedure *> &procedures,
                                            std::map<std::string, std::string> &renames) const {
  procedures.clear();
  renames.clear();
  if (!program || m_procedures.empty())
    return false;
  for (ZenProcedure *pasted : m_procedures) {
    // A name from the payload that is no identifier is not pasted.
    if (CheckIdentifier(pasted->GetName()) != ZenIdentifierValid)
      continue;
    std::string name;
    ZenProcedure *equal = program->MakeUniqueCopyName(pasted, name);
    if (!equal)
      procedures.push_back(pasted);
    if (name != pasted->GetName())
      renames[pasted->GetName()] = name;
  }
  return !procedures.empty() || !renames.empty();
}

void ZuiClipboard::InsertProcedures(ZuiCommand *macro, ZenProgram *program,
                                    const std::vector<ZenProcedure *> &procedures,
                                    const std::map<std::string, std::string> &renames,
                                    int line) {
  if (!program)
    return;
  for (ZenProcedure *pasted : procedures) {
    auto rename = renames.find(pasted->GetName());
    std::string name = rename != renames.end() ? rename->second : pasted->GetName();
    std::unique_ptr<ZenProcedure> copy(pasted->CreateCopy(name, "", "", "", program, false,
                                                          nullptr));
    if (!copy)
      continue;
    for (uint64_t i = 0; i < copy->GetLineCount(); ++i) {
      ZenProcLine *call = copy->GetLine(i);
      if (!dynamic_cast<ZenProcLineProcedure *>(call))
        continue;
      auto called = renames.find(call->GetOperatorName());
      if (called != renames.end())
        call->SetOperatorName(called->second);
    }
    new ZuiCommandInsertProcIntoProg(macro, program, copy.release(), true, line);
  }
}
