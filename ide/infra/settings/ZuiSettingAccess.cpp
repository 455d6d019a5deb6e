#include "infra/settings/ZuiSettingAccess.h"

#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingTuple.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "utilities/ZenTuple.h"

namespace {

QVariant Read(ZuiSettingsStore &store, const QString &key) {
  QVariant value;
  ReadSettingValue(store, key, value);
  return value;
}

} // namespace

void ReadSettingValue(ZuiSettingsStore &store, const QString &key, QVariant &value) {
  value = ZuiSettingMngr::Instance()->GetSetting(key, true)->GetValue(store);
}

void WriteSettingValue(ZuiSettingsStore &store, const QString &key, const QVariant &value,
                       bool notify) {
  ZuiSettingMngr::Instance()->GetSetting(key, true)->SetValue(store, value, notify);
}

void WriteSettingValueNotify(ZuiSettingsStore &store, const QString &key, const QVariant &value) {
  WriteSettingValue(store, key, value, true);
}

bool ReadSettingBool(ZuiSettingsStore &store, const QString &key) {
  return Read(store, key).toBool();
}

void ReadSettingBoolTo(ZuiSettingsStore &store, const QString &key, bool &out) {
  out = ReadSettingBool(store, key);
}

int ReadSettingInt(ZuiSettingsStore &store, const QString &key) {
  return Read(store, key).toInt();
}

void ReadSettingIntTo(ZuiSettingsStore &store, const QString &key, int &out) {
  out = ReadSettingInt(store, key);
}

QString ReadSettingString(ZuiSettingsStore &store, const QString &key) {
  return Read(store, key).toString();
}

void ReadSettingStringTo(ZuiSettingsStore &store, const QString &key, QString &out) {
  out = ReadSettingString(store, key);
}

void WriteSettingString(ZuiSettingsStore &store, const QString &key, const QString &text) {
  WriteSettingValue(store, key, text, true);
}

void WriteSettingStringNotify(ZuiSettingsStore &store, const QString &key, const QString &text,
                              bool notify) {
  WriteSettingValue(store, key, text, notify);
}

void ReadSettingStdString(ZuiSettingsStore &store, std::string &out, const QString &key) {
  const QByteArray bytes = ReadSettingString(store, key).toUtf8();
  out.assign(bytes.constData()); // up to the first NUL
}

void WriteSettingStdString(ZuiSettingsStore &store, const QString &key, const std::string &text,
                           bool notify) {
  WriteSettingValue(store, key, QString::fromStdString(text), notify);
}

QFont ReadSettingFont(ZuiSettingsStore &store, const QString &key) {
  QFont font;
  font.fromString(ReadSettingString(store, key));
  return font;
}

void ReadSettingFontTo(ZuiSettingsStore &store, const QString &key, QFont &out) {
  out = ReadSettingFont(store, key);
}

void WriteSettingFont(ZuiSettingsStore &store, const QString &key, const QFont &font,
                      bool notify) {
  WriteSettingValue(store, key, font.toString(), notify);
}

void WriteSettingInt64(ZuiSettingsStore &store, const QString &key, int64_t value, bool notify) {
  WriteSettingValue(store, key, static_cast<qlonglong>(value), notify);
}

void GetSettingList(ZuiSettingsStore &store, const QString &key, QStringList &out) {
  out = Read(store, key).toStringList();
}

void ReadSettingStringList(ZuiSettingsStore &store, const QString &key, QStringList &out) {
  GetSettingList(store, key, out);
}

void WriteSettingStringList(ZuiSettingsStore &store, const QString &key, const QStringList &list,
                            bool notify) {
  WriteSettingValue(store, key, list, notify);
}

void ReadSettingByteArray(ZuiSettingsStore &store, const QString &key, QByteArray &out) {
  out = Read(store, key).toByteArray();
}

void WriteSettingByteArray(ZuiSettingsStore &store, const QString &key, const QByteArray &bytes,
                           bool notify) {
  WriteSettingValue(store, key, bytes, notify);
}

void ReadSettingTuple(ZuiSettingsStore &store, const QString &key, ZenTuple &out) {
  ReadTupleFromVariant(Read(store, key), out);
}

void WriteSettingTuple(ZuiSettingsStore &store, const QString &key, const ZenTuple &tuple,
                       bool notify) {
  WriteSettingValue(store, key, TupleToVariant(tuple), notify);
}

namespace {

template <class PublishSetting, class PublishGroup, class PublishAll>
void PublishByKey(const QString &key, PublishSetting onSetting, PublishGroup onGroup,
                  PublishAll onAll) {
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  if (key.isEmpty())
    onAll(registry);
  else if (ZuiSetting *setting = registry->GetSetting(key, false))
    onSetting(setting);
  else
    onGroup(registry->GetGroup(key, true));
}

} // namespace

void PublishSettingChange(ZuiSettingsStore &store, const QString &key, ZbSubscriber *target) {
  PublishByKey(
      key, [&](ZuiSetting *s) { s->PublishChange(&store, target); },
      [&](ZuiSettingGroup *g) { g->PublishChange(&store, target); },
      [&](ZuiSettingMngr *r) { r->PublishChangeAll(&store, target); });
}

void PublishSettingSave(ZuiSettingsStore &store, const QString &key, ZbSubscriber *target) {
  PublishByKey(
      key, [&](ZuiSetting *s) { s->PublishSave(&store, target); },
      [&](ZuiSettingGroup *g) { g->PublishSave(&store, target); },
      [&](ZuiSettingMngr *r) { r->PublishSaveAll(&store, target); });
}
