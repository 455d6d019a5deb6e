#include "infra/settings/ZuiMemorySettings.h"

QVariant ZuiMemorySettings::Read(const QString &key, const QVariant &fallback) const {
  return m_values.value(key, fallback);
}

void ZuiMemorySettings::Write(const QString &key, const QVariant &value, bool notify) {
  m_values[key] = value;
  ++m_writes[key];
  m_notified[key] = notify;
}
