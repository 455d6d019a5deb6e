//===- ZPTranslateI18N.h - Showing translatable texts with Qt ------*- C++ -*-===//

#ifndef ZP_COMMON_ZPTRANSLATEI18N_H
#define ZP_COMMON_ZPTRANSLATEI18N_H

#include "common/core/ZPI18NString.h"

#include <QString>

/// Translated by context and source text, then the arguments in order.
QString TranslateI18NString(const ZPCommon::I18NString &text);
/// The source text with its arguments, untranslated.
QString I18NStringToQString(const ZPCommon::I18NString &text);

#endif
