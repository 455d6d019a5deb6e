//===- ZbEscapedException.h - Record exceptions nobody caught ---*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBESCAPEDEXCEPTION_H
#define ZENGINE_INFRA_ZBESCAPEDEXCEPTION_H

#include <exception>
#include <string>

/// The report text of any exception: a ZbException's report, a standard
/// exception's what(), else "unknown exception".
std::string ZbDescribeException(std::exception_ptr error);

/// Posts an "Internal Error" entry to the event log for an exception that
/// left a thread body or a task (`where` names which).
void ZbReportEscapedException(std::exception_ptr error, const char *where);

#endif
