//===- ZbErrorCodeText.h - Texts of the base runtime's codes ----*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBERRORCODETEXT_H
#define ZENGINE_INFRA_ZBERRORCODETEXT_H

#include <string>

/// Standard text of a base-runtime code, translated: "ok" for 0 and
/// "Unknown error" for any code without a text.
std::string ZbErrorCodeText(int code);

#endif
