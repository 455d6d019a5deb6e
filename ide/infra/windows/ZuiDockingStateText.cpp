#include "windows/ZuiDockingStateText.h"

#include <QXmlStreamReader>

QString DockingStateText(const QByteArray &bytes) {
  if (bytes.isEmpty())
    return QString();
  if (bytes.trimmed().startsWith('<'))
    return QString::fromUtf8(bytes);
  const QByteArray unpacked = qUncompress(bytes);
  if (unpacked.trimmed().startsWith('<'))
    return QString::fromUtf8(unpacked);
  return QString();
}

int DockingStateFirstChildDepth(const QString &xml) {
  QXmlStreamReader reader(xml);
  int depth = 0;
  bool inMain = false;
  // Following the first-child chain: only the first element below each
  // splitter counts; a sibling ends the chain.
  bool expectingChild = false;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      const auto name = reader.name();
      if (!inMain) {
        if (name == QLatin1String("Container") &&
            reader.attributes().value(QLatin1String("Floating")) != QLatin1String("1"))
          inMain = true, expectingChild = true;
        continue;
      }
      if (!expectingChild)
        break;
      if (name == QLatin1String("Splitter")) {
        ++depth;
        continue;
      }
      break;
    }
    if (reader.isEndElement() && inMain)
      break;
  }
  return depth;
}
