//===- ZenToolTips.cpp - Tool tips of operations and procedures ----------===//

#include "codemodel/docu/ZenToolTips.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenIdentifier.h"

#include <list>

const std::string ZEN_TAG_FOR_OP_PROPOSAL = "ZEN_TAG_FOR_OP_PROPOSAL";

namespace {

const char *const Rule =
    "&mdash;&mdash;&mdash;&mdash;&mdash;&mdash;&mdash;&mdash;&mdash;&mdash;"
    "&mdash;&mdash;&mdash;&mdash;";

} // namespace

std::string ZenOperatorToolTip(const ZenOperatorDescr *description,
                               bool *hasWarning) {
  if (hasWarning)
    *hasWarning = false;
  if (!description)
    return std::string();
  std::string text = description->GetToolTipHtml();
  std::string warning = description->GetWarning();
  if (!warning.empty()) {
    if (hasWarning)
      *hasWarning = true;
    text += std::string("<b>") + Rule + " " + ZbTranslate("Warning") + " " +
            Rule + "</b>\n" + warning;
  } else if (!description->GetName().empty()) {
    text += ZEN_TAG_FOR_OP_PROPOSAL + description->GetName() +
            ZEN_TAG_FOR_OP_PROPOSAL;
  }
  if (auto *signature = dynamic_cast<const ZenProcInterface *>(description))
    text += ZenProcedureToolTipNotes(signature->GetProcedure());
  return text;
}

std::string ZenProcedureToolTipNotes(const ZenProcedure *procedure) {
  if (!procedure || procedure->GetKind() == ZenProcedure::KindMain ||
      procedure->GetKind() == ZenProcedure::KindLocal)
    return std::string();
  std::string notes;
  if (const ZenExternProcDescr *descr = procedure->GetExternProcDescr())
    notes += "<hr>" + EscapeXml(descr->GetFilePath());
  else if (const ZenProcLibrary *library = procedure->GetLibrary())
    notes += "<hr>" + ZbTranslate("Library: ") + EscapeXml(library->GetFilePath());

  if (procedure->IsOnlyImported()) {
    notes += "\n" + ZbTranslate("Attention: This procedure is available for "
                                "execution only via import statements. ");
    if (!procedure->IsActive())
      notes += "\n" + ZbTranslate("Attention: This procedure was deactivated "
                                  "and therefore currently not available for "
                                  "execution.");
    return notes;
  }
  std::list<const void *> visited;
  bool reachable = procedure->AddToDependencyList(visited, 0);
  if (!reachable && procedure->IsOpen())
    notes += "\n" + ZbTranslate("Attention: The file was opened explicitly and "
                                "is currently not reachable via a procedure "
                                "path.");
  else if (!procedure->IsActive())
    notes += "\n" + ZbTranslate("Attention: This procedure was deactivated and "
                                "is therefore currently not available for "
                                "execution.");
  return notes;
}
