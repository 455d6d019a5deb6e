#include "listing/ZuiListingValueText.h"

#include "utilities/ZenTuple.h"

#include <QCoreApplication>
#include <QStringList>

#include <zarvik/ztypes.h>

namespace {
constexpr int MaxElements = 10;
constexpr int MaxBytes = 1024;

QString Tr(const char *text, int n = -1) {
  return QCoreApplication::translate("ZuiProcListingEditorWdg", text, nullptr, n);
}

// Cut to the byte bound with "..." behind, then made safe for HTML.
QString Bounded(std::string text) {
  if (text.size() > static_cast<size_t>(MaxBytes))
    text = text.substr(0, MaxBytes) + "...";
  return QString::fromStdString(text).toHtmlEscaped();
}
} // namespace

QString TupleToolTip(const ZenTuple &tuple, const QString &name, const QString &semType, int mode,
                     bool quotedSetting) {
  const Zlong n = tuple.Length();
  const bool escape = mode == 1 || (mode == -1 && quotedSetting);
  const unsigned flags = escape ? 7u : 5u;
  if (n == 0)
    return QStringLiteral("%4 &brvbar; %1\n%2: %3")
        .arg(Tr("Empty tuple"), Tr("semantics"), semType, name);
  if (n == 1) {
    std::string value;
    if (mode == 0 && tuple.GetElemType(0) == Z_TYPE_STRING)
      value = tuple[0].GetS();
    else
      value = tuple[0].ToText(flags, '\'');
    return QStringLiteral("%3 &brvbar; %4\n%1: %2")
        .arg(Tr("semantics"), semType, name, Bounded(value));
  }
  std::string list;
  tuple.ToString(list, MaxElements, flags, "[", ", ", "]", '\'');
  QString text = name + QStringLiteral(" &brvbar; ") + Bounded(list);
  int counts[5] = {0, 0, 0, 0, 0}; // integers, reals, strings, handles, others
  for (Zlong i = 0; i < n; ++i) {
    switch (tuple.GetElemType(i)) {
    case Z_TYPE_INT: ++counts[0]; break;
    case Z_TYPE_REAL: ++counts[1]; break;
    case Z_TYPE_STRING: ++counts[2]; break;
    case Z_TYPE_HANDLE: ++counts[3]; break;
    default: ++counts[4]; break;
    }
  }
  static const char *const pure[] = {"%n integer values", "%n real values", "%n strings",
                                     "%n handles", "%n undefined values"};
  static const char *const mixed[] = {"%n integer(s)", "%n real(s)", "%n string(s)",
                                      "%n handle(s)", "%n undefined(s)"};
  for (int kind = 0; kind < 5; ++kind)
    if (counts[kind] == n)
      return text + QLatin1Char('\n') + Tr(pure[kind], static_cast<int>(n)) +
             QStringLiteral(", %1: %2").arg(Tr("semantics"), semType);
  text += QLatin1Char('\n') + Tr("%n values: ", static_cast<int>(n));
  QStringList parts;
  for (int kind = 0; kind < 5; ++kind)
    if (counts[kind] > 0)
      parts << Tr(mixed[kind], counts[kind]);
  return text + parts.join(QStringLiteral(",\n\t\t")) +
         QStringLiteral("\n%1: %2").arg(Tr("semantics"), semType);
}
