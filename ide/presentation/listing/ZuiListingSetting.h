//===- ZuiListingSetting.h - Settings the listing reads ----------*- C++ -*-===//
//
// A registered setting's value, or the fallback when the registry or the
// setting does not exist (tests and tools that run without the settings).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGSETTING_H
#define ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGSETTING_H

#include <QVariant>

QVariant ListingSettingOr(const char *key, const QVariant &fallback);

#endif
