#include "gui/ZuiProgLineToolTip.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenAssistantRecord.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "infra/settings/ZuiGlobalSwitches.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/text/ZenIdentifier.h"
#include "utilities/ZenParseTreeError.h"
#include "utilities/text/ZenString.h"

#include <QObject>

#include <atomic>
#include <map>

const char *const OperatorProposalTag = "ZEN_TAG_FOR_OP_PROPOSAL";

namespace {
// The bool that prefixes each syntax error with its kind; a setting for
// diagnosis, off by default.
void RegisterInternalDebugSetting() {
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  registry->AddSetting(registry->AddGroupByName(QStringLiteral("InternalDebug")),
                       QStringLiteral("DbgOpTooltipShowErrorType"), false);
}
const int InternalDebugRegistered = ZuiSettingMngr::QueueRegistration(RegisterInternalDebugSetting);

constexpr int ProcedureCallLine = 1;
constexpr int StopLine = 6;
constexpr int WaitOperatorKind = 9;

QString Str(const std::string &text) { return QString::fromUtf8(text.c_str()); }

QString Dashes() { return QString("&mdash;").repeated(14); }

const std::map<std::string, std::string> &Replacements() {
  static const std::map<std::string, std::string> table = {
      {"clear_obj", "dev_clear_obj"},
      {"disp_image", "dev_display"},         {"disp_color", "dev_display"},
      {"disp_region", "dev_display"},        {"disp_obj", "dev_display"},
      {"disp_xld", "dev_display"},           {"open_window", "dev_open_window"},
      {"close_window", "dev_close_window"},  {"clear_window", "dev_clear_window"},
      {"set_window_extents", "dev_set_window_extents"},
      {"set_color", "dev_set_color"},        {"set_rgba", "dev_set_color"},
      {"set_rgb", "dev_set_color"},          {"set_gray", "dev_set_color"},
      {"set_hsi", "dev_set_color"},          {"set_colored", "dev_set_colored"},
      {"set_draw", "dev_set_draw"},          {"set_lut", "dev_set_lut"},
      {"set_paint", "dev_set_paint"},        {"set_line_width", "dev_set_line_width"},
      {"set_shape", "dev_set_shape"},        {"set_part", "dev_set_part"},
      {"set_check", "dev_set_check"},        {"disp_text", "dev_disp_text"},
  };
  return table;
}

QString NotRecommendedNote(const std::string &name, const QString &hint, bool asLink) {
  QString shown = asLink ? MakeHtmlLink(Str(name), QString()) : Str(name);
  return QObject::tr("Using the operator '%1' in Zephrel is not recommended.%2").arg(shown, hint);
}

void AppendBlock(QString &block, const QString &text) {
  if (!block.isEmpty())
    block += "\n";
  block += text;
}

QString ErrorKindName(int level) {
  if (level == 0)
    return "Operator";
  if (level == 1)
    return "Parameter Syntax";
  return "Invalid Parameter";
}

QString ErrorSection(ZenProcLine *line, const QString &text) {
  const bool withKind = ZuiSettingsAccess::Current().Read("DbgOpTooltipShowErrorType", false).toBool();
  QString section = text.isEmpty() ? QString() : QString("<hr>");
  const QString format = QString(withKind ? "\n%3 " : "\n") + QObject::tr("Error: '%1'") + " [%2]";
  if (ZenParseTreeErrorList *errors = line->GetParseError(true)) {
    for (ZenParseTreeError *error : errors->errors) {
      if (error->code == 21202 && error->message.empty())
        error->message = QObject::tr("The procedure name '%1' is not valid.").arg("main").toStdString();
      QString entry = format.arg(Str(EscapeXml(error->GetText(true))), QString::number(error->code));
      if (withKind)
        entry = entry.arg(ErrorKindName(error->level));
      section += entry;
      const int start = error->begin[0], end = error->end[0];
      if (start >= 0) {
        section += QObject::tr(" at position: %1").arg(start + 1);
        if (end > start + 1)
          section += QObject::tr(" to %1").arg(end);
        else if (end < 0)
          section += QObject::tr(" until end of line");
      }
    }
  }
  static const std::pair<uint32_t, const char *> flagTexts[] = {
      {0x8, QT_TRANSLATE_NOOP("QObject", "Wrong signature")},
      {0x1000000, QT_TRANSLATE_NOOP("QObject", "Block begin statement missing")},
      {0x2000000, QT_TRANSLATE_NOOP("QObject", "Block end statement missing")},
      {0x4000000, QT_TRANSLATE_NOOP("QObject", "Error in connected block predecessor")},
      {0x8000000, QT_TRANSLATE_NOOP("QObject", "Error in connected block successor")},
  };
  for (const auto &flag : flagTexts)
    if (line->GetFlags() & flag.first)
      section += "\n" + QObject::tr(flag.second);
  return section;
}
} // namespace

// The switch that the global settings' handler of "ExpUserNoOperatorComment" sets.
bool GetNoOperatorComment() { return NoOperatorCommentSwitch.load(); }
void SetNoOperatorComment(bool value) { NoOperatorCommentSwitch.store(value); }

QString MakeHtmlLink(const QString &text, const QString &target) {
  return QString("<a href=\"%1\">%2</a>").arg(target.isEmpty() ? text : target, text);
}

QString WarningBanner() {
  return "<b>" + Dashes() + " " + QObject::tr("Warning") + " " + Dashes() + "</b>\n";
}

QString InformationBanner() {
  return Dashes() + " " + QObject::tr("Information") + " " + Dashes() + "\n";
}

bool IsOperatorRecommended(const std::string &name, QString &hint, bool asLink) {
  hint.clear();
  static const char *const withoutHint[] = {
      "reset_obj_db", "gen_image1",          "gen_image1_extern",     "gen_image1_rect",
      "gen_image3",   "gen_image3_extern",   "gen_image_interleaved", "new_extern_window"};
  for (const char *op : withoutHint)
    if (name == op)
      return false;
  if (name == "get_modules") {
    hint = "\n" + QObject::tr("Please use the dialog 'File > Properties'");
    return false;
  }
  auto it = Replacements().find(name);
  if (it == Replacements().end())
    return true;
  static const QString format = "\n" + QObject::tr("Please use the operator '%1'");
  QString replacement = Str(it->second);
  hint = format.arg(asLink ? MakeHtmlLink(replacement, QString()) : replacement);
  return false;
}

bool GetOperatorHint(const ZenOperatorDescr *descr, QString &text, bool asLink) {
  text.clear();
  if (!descr)
    return false;
  if (!descr->GetWarning().empty()) {
    text = Str(descr->GetWarning());
    return true;
  }
  QString hint;
  if (!GetNoOperatorComment() && !IsOperatorRecommended(descr->GetName(), hint, asLink)) {
    text = NotRecommendedNote(descr->GetName(), hint, asLink);
    return true;
  }
  return false;
}

bool GetForLoopCompatibilityHint(ZenProcLine *line, QString &text, bool asLink) {
  text.clear();
  if (!line)
    return false;
  if (auto *loop = dynamic_cast<ZenProcLineForOp *>(line)) {
    if (loop->IsCompatibilityMode()) {
      text = QObject::tr(
          "This for loop was switched into the compatiblity modus in order to keep the old "
          "behavior of ZARVIK versions prior ZARVIK 11.\nThis happens if within the for loop of "
          "an old program or procedure the Index variable is modified within the loop "
          "body.\nIn prior versions, this used to be ignored by the for loop, but since ZARVIK "
          "11 the changed Index variable instead of an internal hidden one is read by the run "
          "condition.");
      return true;
    }
  }
  return GetOperatorHint(line->GetOperatorDescr(), text, asLink);
}

QString ExpandOperatorProposalTag(const QString &text, bool &warned, bool asLink) {
  warned = false;
  const QStringList parts = text.split(OperatorProposalTag, Qt::SkipEmptyParts);
  const bool startsWithTag = text.startsWith(OperatorProposalTag);
  if (parts.size() < 2 && !startsWithTag)
    return text;
  if (parts.isEmpty())
    return QString();
  QString result;
  QString name;
  if (startsWithTag) {
    name = parts[0];
  } else {
    result = parts[0];
    name = parts[1];
  }
  QString hint;
  if (!GetNoOperatorComment() && !IsOperatorRecommended(name.toStdString(), hint, asLink)) {
    result += WarningBanner() + NotRecommendedNote(name.toStdString(), hint, asLink);
    warned = true;
  }
  if ((startsWithTag && parts.size() == 2) || parts.size() == 3)
    result += parts.last();
  return result;
}

QString OperatorToolTip(const ZenOperatorDescr *descr, bool *warned) {
  bool tagWarned = false;
  QString text;
  if (descr)
    text = ExpandOperatorProposalTag(Str(descr->GetToolTipHtml()), tagWarned, false);
  if (warned)
    *warned = tagWarned || (descr && descr->IsWarningSet());
  return text;
}

QString ImportLineToolTipNotes(ZenProcLine *line) {
  auto *import = dynamic_cast<ZenProcLineImportOp *>(line);
  if (!import)
    return QString();
  if (import->IsValid())
    return "<hr>" + Str(EscapeXml(import->GetResolvedPath()));
  if (import->GetFlags() & 2048)
    return "<hr>" + QObject::tr("Attention: The relative import path can't be resolved without "
                                "an absolute origin. ");
  return QString();
}

QString ProcedureAttentionNotes(ZenProcedure *procedure) {
  if (!procedure || procedure->IsLocal(true))
    return QString();
  QString notes;
  if (ZenExternProcDescr *descr = procedure->GetExternProcDescr())
    notes = "<hr>" + Str(EscapeXml(descr->GetFilePath()));
  else if (ZenProcLibrary *library = procedure->GetLibrary())
    notes = "<hr>" + QObject::tr("Library: ") + Str(EscapeXml(library->GetFilePath()));
  if (procedure->IsImportOnly()) {
    notes += "\n" + QObject::tr("Attention: This procedure is available for execution only via "
                                "import statements. ");
    if (!procedure->IsActive())
      notes += "\n" + QObject::tr("Attention: This procedure was deactivated and therefore "
                                  "currently not available for execution.");
  } else if (!procedure->IsReachable() && procedure->IsOpen()) {
    notes += "\n" + QObject::tr("Attention: The file was opened explicitly and is currently not "
                                "reachable via a procedure path.");
  } else if (!procedure->IsActive()) {
    notes += "\n" + QObject::tr("Attention: This procedure was deactivated and is therefore "
                                "currently not available for execution.");
  }
  return notes;
}

QString ProgLineToolTip(ZenProcLine *line, bool withHints, ZenExecInst *instance,
                        int cursorColumn) {
  const std::string lineText = line ? line->GetText() : std::string();
  if (TrimString(lineText).empty())
    return QString();
  const ZenOperatorDescr *descr = line->GetOperatorDescr();
  QString block;
  if (withHints) {
    QString hint;
    if (GetForLoopCompatibilityHint(line, hint, false))
      AppendBlock(block, WarningBanner() + hint);
    if (const ZenAssistantRecord *record = line->GetAssistantRecord())
      AppendBlock(block, InformationBanner() + QObject::tr("Assistant: ") + Str(record->key));
    if (descr && descr->GetKind() == WaitOperatorKind && instance &&
        instance->GetWaitOverrideMode() != 0) {
      static const char *const modes[] = {
          QT_TRANSLATE_NOOP("QObject", "wait for %1 second(s)."),
          QT_TRANSLATE_NOOP("QObject", "wait for at most %1 second(s)."),
          QT_TRANSLATE_NOOP("QObject", "wait for at least %1 second(s).")};
      int mode = instance->GetWaitOverrideMode();
      if (mode >= 1 && mode <= 3)
        AppendBlock(block, InformationBanner() + QObject::tr("overridden: ") +
                               QObject::tr(modes[mode - 1]).arg(instance->GetWaitOverrideTime()));
    }
    if (line->GetLineKind() == StopLine && instance && instance->GetStopOverride()) {
      double time = instance->GetStopOverrideTime();
      AppendBlock(block, InformationBanner() + QObject::tr("overridden: ") +
                             (time == 0 ? QObject::tr("continue immediately.")
                                        : QObject::tr("wait for %1 second(s).").arg(time)));
    }
  }
  QString head;
  bool qualifier = false;
  const QString parStartHead = "par_start &lt;ThreadID&gt; :\n";
  if (descr) {
    size_t colon = lineText.find(':');
    if (cursorColumn >= 0 && line->IsParStart() && colon != std::string::npos &&
        colon >= static_cast<size_t>(cursorColumn)) {
      head = parStartHead;
      qualifier = true;
    } else if (block.isEmpty()) {
      head = Str(descr->GetToolTipHtml());
    } else {
      head = Str(descr->GetSignatureHtml()) + "\n";
    }
  } else if (line->GetOperatorName() == "par_start") {
    head = parStartHead;
    qualifier = true;
  } else {
    head = Str(line->GetOperatorName()) + "\n";
  }
  QString text = head + block;
  if (line->GetLineKind() == ProcedureCallLine)
    text += ProcedureAttentionNotes(line->GetCalledProcedure());
  text += ImportLineToolTipNotes(line);
  if (qualifier)
    text += QObject::tr("Qualifier to run a procedure or operator in parallel to the calling thread");
  else if (!descr)
    text += line->IsValid() ? QObject::tr("Unresolved procedure call")
                            : QObject::tr("Unknown operator or procedure");
  if (line->IsValid())
    return text;
  if (!line->GetParseResult(true))
    return text;
  const uint32_t errorFlags = 0x8 | 0x1000000 | 0x2000000 | 0x4000000 | 0x8000000;
  ZenParseTreeErrorList *errors = line->GetParseError(true);
  const bool hasErrors = errors && !errors->errors.empty();
  if (withHints || (!(line->GetFlags() & errorFlags) && !hasErrors))
    return text;
  text += ErrorSection(line, text);
  return text.replace("<hr>\n", "<hr>");
}
