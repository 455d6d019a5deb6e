//===- ZenErrorCodeText.h - Texts of the engine's codes ---------*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZENERRORCODETEXT_H
#define ZENGINE_INFRA_ZENERRORCODETEXT_H

#include <string>

/// Standard text of an engine code. Base-runtime codes get the base text;
/// other codes without a row get the vision library's text for that number,
/// which may be empty.
std::string ZenErrorCodeText(int code);

/// Label of a reason (21034..21036) why a program or procedure cannot be
/// written in the legacy line-oriented file format.
std::string ZenLegacySaveReasonText(int code);

#endif
