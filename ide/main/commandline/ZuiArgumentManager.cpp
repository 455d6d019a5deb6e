#include "ZuiArgumentManager.h"

#include "ZuiArguments.h"
#include "ZuiMessages.h"
#include "ZuiProcessEnd.h"
#include "ZuiProjectExportWiring.h"
#include "ZuiStartupFlags.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <functional>

namespace {

const char *const kProgramLikeEndings[] = {".dev", ".zeph", ".zep", ".zpo", ".zphp",
                                           ".zph", ".zppl", ".zpp", ".kvtool", ".kvt"};
const char *const kCodeFileEndings[] = {".txt", ".c", ".cpp", ".vb", ".cs", ".bas"};
const char *const kTypeWords[] = {"txt", "c",   "cpp",  "vb",     "cs",  "bas",
                                  "dev", "zeph", "zppl", "kvtool", "zpo", "zphp"};
const char *const kImageEndings[] = {"bmp", "png", "jpg", "jpeg", "jp2", "jxr", "tif", "tiff",
                                     "gif", "pgm", "ppm", "pbm", "pnm", "ima", "hobj", "webp"};

template <size_t N> bool EndsWithAny(const QString &text, const char *const (&endings)[N]) {
  for (const char *ending : endings)
    if (text.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
      return true;
  return false;
}

bool IsTypeWord(const QString &word) {
  for (const char *type : kTypeWords)
    if (word == QLatin1String(type))
      return true;
  return false;
}

bool IsImageFileName(const QString &name) {
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0)
    return false;
  const QString extension = name.mid(dot + 1);
  for (const char *known : kImageEndings)
    if (extension.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool AskContinueInDialog(const QString &text, const QString &caption) {
  QMessageBox box(QMessageBox::Warning,
                  QStringLiteral("Zephrel - ") + caption, text);
  QPushButton *continueButton = box.addButton(QStringLiteral("Continue"), QMessageBox::YesRole);
  box.addButton(QStringLiteral("Exit"), QMessageBox::NoRole);
  box.setDefaultButton(continueButton);
  box.exec();
  return box.clickedButton() == continueButton;
}

ZuiContinueQuestion s_continueQuestion = &AskContinueInDialog;

[[noreturn]] void UsageError(const QString &message) {
  ZuiArgumentManager::PrintUsage(true, message, ExitCommandLineError);
}

/// The preferences-file questions: with a dialog the user may go on with
/// the default file; a batch run cannot ask and stops with a command-line
/// error.
void ContinueOrExit(const QString &text, const QString &caption) {
  if (!DialogsAllowed()) {
    PrintToConsole(text, true);
    EndProcess(ExitCommandLineError);
  }
  if (!s_continueQuestion(text, caption))
    EndProcess(ExitSuccess);
}

class Parser {
public:
  Parser(const QStringList &arguments, ZuiArguments &args) : m_list(arguments), m(args) {}

  void Run() {
    for (m_index = 1; m_index < m_list.size(); ++m_index) {
      QString entry = m_list[m_index];
      entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
      if (!Classify(entry))
        return; // a version request ends the loop
    }
    if (!m.preferencesFile.isEmpty() && !m.usePreferencesFile.isEmpty()) {
      const QString text = QStringLiteral(
          "Options -load_preferences and -use_preferences can not be used together!\n"
          "Exiting Zephrel.\n");
      Report(ZuiReportKind::Warning, text);
      EndProcess(ExitCommandLineError);
    }
  }

private:
  /// False when the loop must stop.
  bool Classify(const QString &entry) {
    const bool pathOption = entry.startsWith(QLatin1String("-external_proc_path:"), Qt::CaseInsensitive);
    if (!pathOption && (EndsWithAny(entry, kProgramLikeEndings) ||
                        (m.convert && QFileInfo(entry).isDir()))) {
      if (m.programFile.isEmpty())
        m.programFile = entry;
      else if (!m.convert)
        UsageError(QStringLiteral(
            "You cannot pass more than one Zephrel program to the application!\n"
            "For converting one file into another the option -convert must be passed before "
            "the destination file."));
      else
        m.destination = entry;
      return true;
    }
    if (EndsWithAny(entry, kCodeFileEndings)) {
      if (!m.convert)
        UsageError(QStringLiteral("For converting one file into another the option -convert "
                                  "must be passed before the destination file."));
      if (!m.destination.isEmpty()) {
        if (m.destination == QLatin1String("-"))
          UsageError(QStringLiteral("Using the -convert option you cannot pass a destination "
                                    "file name AND stdout (-), only one option is allowed!"));
        if (!m.destination.contains(QLatin1Char('.')))
          UsageError(TypeAndFileText());
        UsageError(QStringLiteral(
            "Using the -convert option you cannot pass more than one destination files!"));
      }
      m.destination = entry;
      return true;
    }
    if (IsTypeWord(entry)) {
      if (!m.convert)
        UsageError(TypeNeedsConvertText());
      if (m.destination.isEmpty())
        m.destination = entry;
      else if (m.destination == QLatin1String("-"))
        m.destination = QLatin1Char('-') + entry;
      else if (!m.destination.contains(QLatin1Char('.')))
        UsageError(QStringLiteral("Using the -convert option you cannot pass more than one "
                                  "destination file types!"));
      else
        UsageError(TypeAndFileText());
      return true;
    }
    if (entry == QLatin1String("-")) {
      if (!m.convert)
        UsageError(TypeNeedsConvertText());
      if (m.destination.isEmpty())
        m.destination = entry;
      else if (!m.destination.startsWith(QLatin1Char('-'))) {
        if (m.destination.contains(QLatin1Char('.')))
          UsageError(QStringLiteral("Using the -convert option you cannot pass a destination "
                                    "file name AND stdout (-), only one option is allowed!"));
        m.destination = QLatin1Char('-') + m.destination;
      }
      return true;
    }
    if (IsImageFileName(entry)) {
      m.imageFiles << entry;
      return true;
    }
    if (!entry.startsWith(QLatin1Char('-')) && !entry.startsWith(QLatin1Char('/')))
      UsageError(UnknownOptionText(entry));
    return Option(entry.mid(1));
  }

  bool Option(const QString &word) {
    auto is = [&](const char *name) { return word == QLatin1String(name); };
    auto prefixValue = [&](const char *prefix, QString &value) {
      if (!word.startsWith(QLatin1String(prefix)))
        return false;
      value = word.mid(static_cast<int>(qstrlen(prefix)));
      return true;
    };
    QString value;
    if (is("reset_preferences")) {
      m.resetPreferences = true;
    } else if (is("preferences") || is("add_preferences") || is("load_preferences") ||
               is("load_telemetry_preferences")) {
      if (is("load_preferences"))
        m.resetPreferences = true;
      const QString file = NextOr(QStringLiteral("The -preferences option requires a preferences file!"));
      if (PreferencesFileUsable(file))
        (is("load_telemetry_preferences") ? m.telemetryPreferencesFile : m.preferencesFile) = file;
    } else if (is("use_preferences")) {
      const QString file = NextOr(QStringLiteral("The -use_preferences option requires a preferences file!"));
      if (WritableOrAbsent(file, QStringLiteral("Could not open preferences file '%1' for writing\n"
                                                "Do you want to continue with the default file or exit Zephrel?\n")))
        m.usePreferencesFile = file;
    } else if (is("use_telemetry_preferences")) {
      const QString file = NextOr(QStringLiteral(
          "The -use_telemetry_preferences option requires a preferences file!"));
      if (WritableOrAbsent(file, QStringLiteral("Could not open telemetry preferences file '%1' for writing\n"
                                                "Do you want to continue with the default file or exit Zephrel?\n")))
        m.useTelemetryPreferencesFile = file;
    } else if (is("help")) {
      ZuiArgumentManager::PrintUsage(m.useMessageBox, QString());
    } else if (is("-help")) {
      ZuiArgumentManager::PrintUsage(false, QString());
    } else if (is("run")) {
      m.runProgram = true;
    } else if (is("load_recent_prog")) {
      m.loadRecentProgram = 1;
    } else if (is("load_no_prog")) {
      m.loadRecentProgram = 0;
    } else if (is("version") || is("-version")) {
      m.showVersion = true;
      m.versionInMessageBox = is("version");
      return false;
    } else if (is("override_stop")) {
      m.stopTime = NextTime(QStringLiteral("-override_stop"));
      m.overrideStop = true;
    } else if (is("override_wait")) {
      m.waitTime = NextTime(QStringLiteral("-override_wait"));
      m.overrideWait = true;
    } else if (is("convert")) {
      m.convert = true;
      m.useMessageBox = false;
    } else if (is("generate_proc_docu")) {
      m.generateProcDocu = true;
    } else if (prefixValue("generate_proc_docu:", value)) {
      m.generateProcDocu = true;
      m.procDocuSourceDir = value;
    } else if (prefixValue("target_dir:", value)) {
      m.procDocuTargetDir = value;
    } else if (is("COM")) {
      m.RequireConvert(word);
      m.exportViaCom = true;
    } else if (is("reset_free_text")) {
      m.RequireConvert(word);
      m.resetFreeText = true;
    } else if (is("no_msg_box")) {
      m.RequireConvert(word);
      NoMessageBoxFlag = true;
    } else if (is("delete_local_procs")) {
      m.RequireConvert(word);
      m.deleteLocalProcs = true;
    } else if (is("delete_unused_local_procs")) {
      m.RequireConvert(word);
      m.deleteUnusedLocalProcs = true;
    } else if (is("encoding")) {
      m.RequireConvert(word);
      const QString encoding = m_index + 1 < m_list.size() ? m_list[++m_index] : QString();
      if (encoding == QLatin1String("native") || encoding == QLatin1String("locale") ||
          encoding == QLatin1String("local8bit"))
        m.exportEncoding = 0;
      else if (encoding == QLatin1String("UTF-8") || encoding == QLatin1String("utf8"))
        m.exportEncoding = 1;
      else
        UsageError(QStringLiteral("The -encoding option requires native or UTF-8 as second argument!"));
    } else if (is("namespace")) {
      m.RequireConvert(word);
      const bool present = m_index + 1 < m_list.size();
      const QString name = present ? m_list[m_index + 1] : QString();
      if (!present || name.startsWith(QLatin1Char('-')) || name.startsWith(QLatin1Char('/')))
        UsageError(QStringLiteral("The -namespace option requires a namespace as second argument!"));
      ++m_index;
      m.exportNamespace = name;
    } else if (is("external_procs_only_interfaces")) {
      m.RequireConvert(word);
      m.exportExternalBodies = false;
    } else if (is("no_use_zephrel_template")) {
      m.RequireConvert(word);
      m.useExportTemplate = false;
    } else if (is("export_for_test")) {
      m.RequireConvert(word);
      m.exportTestMode = 1;
    } else if (is("test_is_correct")) {
      if (m.exportTestMode == 0)
        UsageError(QStringLiteral("-test_is_correct is an option for testing; it requires\n"
                                  "that the option -export_for_test is set before!"));
      m.exportTestMode = 2;
    } else if (is("no_export_of_referred_procs")) {
      m.RequireConvert(word);
      m.exportReferredProcs = false;
    } else if (prefixValue("external_proc_path:", value)) {
      m.externalProcPath = m.externalProcPath.isEmpty() ? value
                                                        : m.externalProcPath + QLatin1Char(';') + value;
    } else if (prefixValue("protect:", value)) {
      TakePassword(value, m.protectProcedures, "immediatly after the option -protect:");
    } else if (prefixValue("unprotect:", value)) {
      TakePassword(value, m.unprotectProcedures, "immediately after the option -unprotect:");
    } else if (prefixValue("unlock:", value)) {
      TakePassword(value, m.unlockProcedures, "immediately after the option -unlock:");
    } else if (is("console") || is("-disable-embedded-switches")) {
      // -console took effect before parsing; the other is accepted and ignored.
    } else {
      UsageError(UnknownOptionText(word));
    }
    return true;
  }

  QString NextOr(const QString &error) {
    if (m_index + 1 >= m_list.size())
      UsageError(error);
    return m_list[++m_index];
  }

  double NextTime(const QString &option) {
    const QString text = NextOr(QStringLiteral("The %1 option requires a time!").arg(option));
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok)
      UsageError(QStringLiteral("The %1 option requires a correct time!").arg(option));
    return seconds;
  }

  bool PreferencesFileUsable(const QString &file) {
    const QFileInfo info(file);
    if (!info.exists()) {
      ContinueOrExit(QStringLiteral("Could not find preferences file '%1'\nDo you want to continue "
                                    "with the default file or exit Zephrel?\n").arg(file),
                     QStringLiteral("File not found"));
      return false;
    }
    if (!info.isReadable()) {
      ContinueOrExit(QStringLiteral("Could not open preferences file '%1' for reading\nDo you want "
                                    "to continue with the default file or exit Zephrel?\n").arg(file),
                     QStringLiteral("File unreadable"));
      return false;
    }
    return true;
  }

  bool WritableOrAbsent(const QString &file, const QString &question) {
    const QFileInfo info(file);
    if (!info.exists() || info.isWritable())
      return true;
    ContinueOrExit(question.arg(file), QStringLiteral("File unwritable"));
    return false;
  }

  void TakePassword(const QString &value, bool &flag, const char *emptyText) {
    if (!m.password.isEmpty() || m.protectProcedures || m.unprotectProcedures || m.unlockProcedures)
      UsageError(QStringLiteral("only one of the options -protect, -unprotect, or -unlock at the "
                                "same time is allowed!"));
    if (value.isEmpty())
      UsageError(QLatin1String(emptyText) +
                 QStringLiteral(" a password is required (without space)!"));
    flag = true;
    m.password = value == QLatin1String("-") ? ReadPasswordFromStdin() : value;
  }

  /// "-protect:-" reads the password from standard input, where other
  /// users of the machine cannot see it.
  static QString ReadPasswordFromStdin() {
    std::string line;
    int c;
    while ((c = std::getchar()) != EOF && c != '\n')
      line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty())
      UsageError(QStringLiteral("no password could be read from standard input!"));
    return QString::fromStdString(line);
  }

  static QString TypeAndFileText() {
    return QStringLiteral("Using the -convert option you cannot pass the destination type AND a "
                          "destination file, only one option is allowed!");
  }
  static QString TypeNeedsConvertText() {
    return QStringLiteral("For converting one file into another the option -convert must be "
                          "passed before the type of the destination file.");
  }
  static QString UnknownOptionText(const QString &word) {
    return QStringLiteral("Zephrel") + QStringLiteral(" called with an unknown option: %1").arg(word);
  }

  const QStringList &m_list;
  ZuiArguments &m;
  int m_index = 1;
};

} // namespace

void ZuiArguments::RequireConvert(const QString &option) const {
  if (!convert)
    UsageError(QStringLiteral("-%1 is an option for converting an Zephrel file;\nit requires that "
                              "the option -convert is set before!").arg(option));
}

void ZuiArgumentManager::ParseArguments(const QStringList &arguments, ZuiArguments &args) {
  const QStringList rest = TakeProjectExportOptions(arguments, args.projectExport);
  Parser(rest, args).Run();
}

void ZuiArgumentManager::SetContinueQuestion(ZuiContinueQuestion question) {
  s_continueQuestion = question ? question : &AskContinueInDialog;
}

void ZuiArgumentManager::PrintUsage(bool inMessageBox, const QString &message, int exitCode) {
  QString text = message;
  if (!text.isEmpty())
    text += QStringLiteral("\n\nUsage:\n");
  text += UsageText();
  if (inMessageBox && DialogsAllowed() && qobject_cast<QApplication *>(QCoreApplication::instance())) {
    QMessageBox::information(nullptr, QStringLiteral("Zephrel - Info"), text);
  } else {
    // A plain request is the program's output; with an error it is the
    // error's explanation.
    PrintToConsole(text, !message.isEmpty());
  }
  EndProcess(message.isEmpty() ? ExitSuccess : exitCode);
}
