//===- ReportInvalidProgramLines.h - Warning text on invalid lines -*- C++ -*-===//

#ifndef ZUI_MAIN_REPORTINVALIDPROGRAMLINES_H
#define ZUI_MAIN_REPORTINVALIDPROGRAMLINES_H

#include <QString>

#include <set>
#include <string>

/// The warning that an export meets invalid program lines (exported as
/// comments), listing the first twenty of `lines` in their order.
QString ReportInvalidProgramLines(const std::set<std::string> &lines);

#endif
