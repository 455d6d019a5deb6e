#include "infra/settings/ZuiSettingTuple.h"

#include "utilities/ZenTuple.h"

#include <QStringList>
#include <QVariantList>

namespace {

constexpr int kInteger = 1;
constexpr int kReal = 2;
constexpr int kText = 4;

template <class Entries, class ToLong, class ToDouble, class ToText>
void ReadPairs(const Entries &entries, ZenTuple &tuple, ToLong toLong, ToDouble toDouble,
               ToText toText) {
  const int n = entries.size() / 2;
  tuple.Resize(n);
  for (int i = 0; i < n; ++i) {
    bool ok = false;
    const qlonglong type = toLong(entries[2 * i], ok);
    if (!ok)
      continue;
    const auto &value = entries[2 * i + 1];
    if (type == kInteger) {
      const qlonglong number = toLong(value, ok);
      if (ok)
        tuple.SetElemL(i, number);
    } else if (type == kReal) {
      const double number = toDouble(value, ok);
      if (ok)
        tuple.SetElemD(i, number);
    } else if (type == kText) {
      tuple.SetElemS(i, toText(value).toUtf8().constData());
    }
  }
}

} // namespace

QVariant TupleToVariant(const ZenTuple &tuple) {
  QVariantList list;
  const Zlong n = tuple.Length();
  for (Zlong i = 0; i < n; ++i) {
    const int type = tuple.GetElemType(i);
    list << type;
    switch (type) {
    case kInteger:
      list << static_cast<qlonglong>(tuple.GetL(i));
      break;
    case kReal:
      list << tuple.GetD(i);
      break;
    case kText:
      list << QString::fromUtf8(tuple.GetS(i));
      break;
    default:
      list << QStringLiteral("-");
      break;
    }
  }
  return list;
}

long long ReadTupleFromVariant(const QVariant &value, ZenTuple &tuple) {
  if (value.userType() == QMetaType::QStringList) {
    ReadPairs(
        value.toStringList(), tuple,
        [](const QString &text, bool &ok) { return text.toLongLong(&ok); },
        [](const QString &text, bool &ok) { return text.toDouble(&ok); },
        [](const QString &text) { return text; });
  } else if (value.userType() == QMetaType::QVariantList) {
    ReadPairs(
        value.toList(), tuple,
        [](const QVariant &entry, bool &ok) { return entry.toLongLong(&ok); },
        [](const QVariant &entry, bool &ok) { return entry.toDouble(&ok); },
        [](const QVariant &entry) { return entry.toString(); });
  } else {
    tuple.Resize(0);
  }
  return tuple.Length();
}
