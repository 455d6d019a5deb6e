//===- ZuiSettingAccess.h - Reading and writing settings by name -*- C++ -*-===//
//
// The key is a declared setting name; an undeclared one is a fatal registry
// error. Every operation goes through a store handle.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUISETTINGACCESS_H
#define ZUI_INFRA_SETTINGS_ZUISETTINGACCESS_H

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <string>

class ZbSubscriber;
class ZenTuple;
class ZuiSettingsStore;

void ReadSettingValue(ZuiSettingsStore &store, const QString &key, QVariant &value);
void WriteSettingValue(ZuiSettingsStore &store, const QString &key, const QVariant &value,
                       bool notify);
void WriteSettingValueNotify(ZuiSettingsStore &store, const QString &key, const QVariant &value);

bool ReadSettingBool(ZuiSettingsStore &store, const QString &key);
void ReadSettingBoolTo(ZuiSettingsStore &store, const QString &key, bool &out);
int ReadSettingInt(ZuiSettingsStore &store, const QString &key);
void ReadSettingIntTo(ZuiSettingsStore &store, const QString &key, int &out);
QString ReadSettingString(ZuiSettingsStore &store, const QString &key);
void ReadSettingStringTo(ZuiSettingsStore &store, const QString &key, QString &out);
void WriteSettingString(ZuiSettingsStore &store, const QString &key, const QString &text);
void WriteSettingStringNotify(ZuiSettingsStore &store, const QString &key, const QString &text,
                              bool notify);
/// The text as UTF-8, up to its first NUL.
void ReadSettingStdString(ZuiSettingsStore &store, std::string &out, const QString &key);
void WriteSettingStdString(ZuiSettingsStore &store, const QString &key, const std::string &text,
                           bool notify);
QFont ReadSettingFont(ZuiSettingsStore &store, const QString &key);
void ReadSettingFontTo(ZuiSettingsStore &store, const QString &key, QFont &out);
void WriteSettingFont(ZuiSettingsStore &store, const QString &key, const QFont &font,
                      bool notify);
void WriteSettingInt64(ZuiSettingsStore &store, const QString &key, int64_t value, bool notify);
void GetSettingList(ZuiSettingsStore &store, const QString &key, QStringList &out);
void ReadSettingStringList(ZuiSettingsStore &store, const QString &key, QStringList &out);
void WriteSettingStringList(ZuiSettingsStore &store, const QString &key, const QStringList &list,
                            bool notify);
void ReadSettingByteArray(ZuiSettingsStore &store, const QString &key, QByteArray &out);
void WriteSettingByteArray(ZuiSettingsStore &store, const QString &key, const QByteArray &bytes,
                           bool notify);
void ReadSettingTuple(ZuiSettingsStore &store, const QString &key, ZenTuple &out);
void WriteSettingTuple(ZuiSettingsStore &store, const QString &key, const ZenTuple &tuple,
                       bool notify);

/// Change (-96) or save (-94) notices: every setting (empty key), one
/// setting, or a top-level group with its sub-groups.
void PublishSettingChange(ZuiSettingsStore &store, const QString &key, ZbSubscriber *target);
void PublishSettingSave(ZuiSettingsStore &store, const QString &key, ZbSubscriber *target);

#endif
