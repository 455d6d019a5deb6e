#include "ReportInvalidProgramLines.h"

#include <QObject>

QString ReportInvalidProgramLines(const std::set<std::string> &lines) {
  // A long list would bury the message: the first lines tell where to look.
  constexpr size_t kShown = 20;
  QString text = QObject::tr("Invalid program lines exist.\nInvalid program lines are exported as comments.\n\n");
  text += lines.size() > kShown ? QObject::tr("The following and more program lines are invalid:")
                                : QObject::tr("The following program lines are invalid:");
  text += QLatin1Char('\n');
  size_t shown = 0;
  for (const std::string &line : lines) {
    if (shown++ == kShown)
      break;
    text += QLatin1Char('\n') + QString::fromStdString(line);
  }
  if (lines.size() > kShown)
    text += QStringLiteral("\n...");
  return text;
}
