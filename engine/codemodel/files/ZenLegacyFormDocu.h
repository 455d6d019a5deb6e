//===- ZenLegacyFormDocu.h - Documentation trailer of line-oriented files -*- C++ -*-=//
//
// Line-oriented files keep procedure documentation as XML after their last
// body: a program file one `proc_docu` element per documented procedure in
// a wrapper, a procedure file its one element. The trailer is best effort:
// what does not parse attaches nothing and fails nothing. The element is
// always written as `proc_docu` naming its procedure, also for
// documentation that came from an XML file, so that readers find it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENLEGACYFORMDOCU_H
#define ZENGINE_CODEMODEL_ZENLEGACYFORMDOCU_H

#include <cstdio>
#include <map>
#include <string>

class ZenProcedure;
class ZenProgram;

/// Whether the procedure has a documentation object (empty or not).
bool ZenLegacyHasDocu(const ZenProcedure *procedure);
/// The procedure's documentation as a `proc_docu` element naming it,
/// followed by a line feed; "" when it has none or it is empty.
std::string ZenLegacyDocuText(const ZenProcedure *procedure);
/// Reads a program file's trailer from the file position: each
/// `proc_docu` element goes to the procedure it names, the names of the
/// file mapped through `renamed`, so that an imported procedure that got a
/// copy name does not hand its documentation to the older namesake.
void ZenLegacyReadProgramDocus(FILE *file, ZenProgram *program,
                               const std::map<std::string, std::string> &renamed);

#endif
