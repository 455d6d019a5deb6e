//===- ZPExportParameterLists.h - The "params" list of the templates -*- C++ -*-===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTPARAMETERLISTS_H
#define ZP_PROJECT_EXPORT_ZPEXPORTPARAMETERLISTS_H

#include "procinfo/ZPProcInfoRecords.h"

#include <mstch/mstch.hpp>

#include <string>

namespace ZPExport {

/// One element per parameter: {section: {last, type, ref, name}}.
mstch::array MakeCppParameterList(const ZPProcInfo::Procedure &procedure);
mstch::array MakeCSharpParameterList(const ZPProcInfo::Procedure &procedure);

std::string CppTypeName(int type);
std::string CppReference(int group);
std::string CppParameterSection(int type, int group);
std::string CSharpTypeName(int type);
std::string CSharpModifier(int group);
std::string CSharpParameterSection(int group);

} // namespace ZPExport

#endif
