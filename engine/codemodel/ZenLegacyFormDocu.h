//===- ZenLegacyFormDocu.h - Documentation trailer of line-oriented files -*- C++ -*-=//
//
// Line-oriented files keep procedure documentation as XML after their last
// body: a program file one `proc_docu` element per documented procedure in
// a wrapper, a procedure file its one element. The trailer is best effort:
// what does not parse attaches nothing and fails nothing.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENLEGACYFORMDOCU_H
#define ZENGINE_CODEMODEL_ZENLEGACYFORMDOCU_H

#include <map>
#include <string>

class ZenProcedure;
class ZenProgram;

/// Whether the procedure has a documentation object (empty or not).
bool ZenLegacyHasDocu(const ZenProcedure *procedure);
/// The procedure's documentation as a `proc_docu` element naming it,
/// followed by a line feed; "" when it has none or it is empty.
std::string ZenLegacyDocuText(const ZenProcedure *procedure);
/// Attaches each `proc_docu` child of the text's root to the procedure of
/// the program it names (file names mapped through `renamed`).
void ZenLegacyReadProgramDocus(const std::string &text, ZenProgram *program,
                               const std::map<std::string, std::string> &renamed);
/// The text's document becomes the procedure's documentation.
void ZenLegacyReadProcedureDocu(const std::string &text,
                                ZenProcedure *procedure);

#endif
