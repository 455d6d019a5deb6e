//===- ZenProgramVersion.cpp - The program's version text -----------------===//

#include "utilities/ZenProgramVersion.h"

std::string ZenGetProgramVersion() { return "23.05.0.0"; }

std::string ZenGetProgramVersionSuffix() { return std::string(); }

int ZenGetProgramMajorVersion() { return 23; }
