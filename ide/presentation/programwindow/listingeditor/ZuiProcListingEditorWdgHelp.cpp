// F1 in the listing asks for the help of the line at the cursor: the page
// of an acquisition or I/O interface named by a quoted first parameter,
// the documentation of a called procedure, or the operator's page. Who
// shows help registers itself; without it F1 only asks.
//
// The interface name comes from the program, which may come from anyone:
// only a plain name becomes part of a page path, so that "../" or a
// separator cannot lead the help viewer out of its pages.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/lines/ZenProcLine.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

namespace {
bool IsQuoted(const std::string &text) {
  return text.size() >= 2 && text.front() == '\'' && text.back() == '\'';
}

/// Letters, digits, "_" and "-", as interface names are written.
bool IsPlainInterfaceName(const std::string &name) {
  if (name.empty())
    return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '-'))
      return false;
  return true;
}
} // namespace

ZuiProcListingEditorWdg::HelpHandler &ZuiProcListingEditorWdg::ContextHelpHandler() {
  static HelpHandler handler;
  return handler;
}

ZuiProcListingEditorWdg::HelpRequest ZuiProcListingEditorWdg::HelpFor(ZenProcLine *line) {
  HelpRequest request;
  if (!line)
    return request;
  const std::string name = line->GetOperatorName();
  const bool interface = name == "open_framegrabber" || name == "open_io_device" ||
                         name == "query_io_interface" || name == "control_io_interface";
  if (interface) {
    std::string first;
    try {
      first = line->GetParamText(2, 0);
    } catch (...) {
      first.clear();
    }
    const std::string interfaceName =
        IsQuoted(first) ? first.substr(1, first.size() - 2) : std::string();
    if (IsPlainInterfaceName(interfaceName)) {
      request.kind = HelpRequest::Page;
      request.text = (name == "open_framegrabber" ? QStringLiteral("acquisition/zAcq")
                                                  : QStringLiteral("io/zio")) +
                     QString::fromStdString(interfaceName);
      return request;
    }
  }
  if (ZenProcedure *called = line->GetCalledProcedure()) {
    request.kind = HelpRequest::Procedure;
    request.procedure = called;
    return request;
  }
  request.kind = HelpRequest::Operator;
  request.text = QString::fromStdString(name);
  return request;
}

bool ZuiProcListingEditorWdg::RequestContextHelp() {
  ZenProcLine *line = ProgramLineAt(form->ProcLines->textCursor().position());
  if (!line)
    return false;
  if (const HelpHandler &handler = ContextHelpHandler())
    handler(HelpFor(line));
  return true;
}
