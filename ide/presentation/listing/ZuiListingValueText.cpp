#include "listing/ZuiListingValueText.h"

#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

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

QString VectorToolTip(const ZenValueContainer &value, const QString &name, const QString &semType,
                      int mode, bool quotedSetting) {
  const ZenVarType type = value.GetTypeDescr();
  const int dimension = type.dimension;
  const int64_t size = static_cast<int64_t>(value.GetVector().size());
  const bool escape = mode == 1 || (mode == -1 && quotedSetting);
  ZenValueTextFormat format;
  format.flags = escape ? 6u : 4u;
  format.maxTupleElements = MaxElements;
  if (size == 0)
    return QStringLiteral("%6 &brvbar; %1\n%2: %3\n%4: %5")
        .arg(Tr("Empty control vector"), Tr("semantics"), semType, Tr("dimension"))
        .arg(dimension)
        .arg(name);
  ZenLeafList leaves;
  const int64_t total = ZenValueContainer::CollectLeaves(value, leaves, false);
  std::string text;
  if (size == 1) {
    format.maxVectorElements = MaxElements;
    value.ToString(text, format);
    return QStringLiteral("%9 &brvbar; %10\n%1  %2,  %3: %4\n%5 %6, %7: %8")
        .arg(Tr("vector of size"))
        .arg(1)
        .arg(Tr("semantics"), semType)
        .arg(total)
        .arg(Tr("value(s)"), Tr("dimension"))
        .arg(dimension)
        .arg(name, Bounded(text));
  }
  // Long vectors one element a line, so that the tip stays narrow.
  format.maxVectorElements = 5;
  format.vectorSeparator = ",\n";
  format.indent = "\t\t";
  format.indentLevel = 1;
  value.ToString(text, format);
  return name + QStringLiteral(" &brvbar;\n") + Bounded(text) + QStringLiteral("<hr>") +
         QStringLiteral("%1  %2,  %3: %4\n%5 %6,  %7: %8")
             .arg(Tr("vector of size"))
             .arg(size)
             .arg(Tr("semantics"), semType)
             .arg(total)
             .arg(Tr("value(s) alltogether"), Tr("dimension"))
             .arg(dimension);
}
