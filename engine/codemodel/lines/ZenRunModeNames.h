//===- ZenRunModeNames.h - Display names of run modes and states -*- C++ -*-===//

#ifndef ZENGINE_CODEMODEL_ZENRUNMODENAMES_H
#define ZENGINE_CODEMODEL_ZENRUNMODENAMES_H

#include <string>

/// The name of a run mode of an execution instance, translated.
std::string ZenRunModeName(int runMode);
/// The name of an execution state; some are internal and stay untranslated.
std::string ZenExecStateName(int state);

#endif
