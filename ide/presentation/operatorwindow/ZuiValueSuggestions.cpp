#include "operatorwindow/ZuiValueSuggestions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QRegularExpression>
#include <QStringList>

void FillValueComboBox(QComboBox *box, const std::list<std::string> &suggestions, const QString &text,
                       bool select) {
  QStringList added;
  for (const std::string &entry : suggestions) {
    if (entry.empty() && suggestions.size() > 1)
      continue;
    const QString item = QString::fromStdString(entry);
    box->addItem(item, QVariant());
    added.append(item);
  }
  if (!text.isEmpty()) {
    int index = box->findText(text, Qt::MatchCaseSensitive | Qt::MatchExactly);
    if (index < 0) {
      box->addItem(text, QVariant());
      added.append(text);
      index = box->count() - 1;
    }
    if (select)
      box->setCurrentIndex(index);
  }
  auto *completer = new QCompleter(added, box);
  completer->setCaseSensitivity(Qt::CaseSensitive);
  completer->popup()->setFont(box->font());
  box->setCompleter(completer);
}

QString WrapParamDescription(const QString &description) {
  static const QRegularExpression longLine(QStringLiteral("(.{80}\\S) "));
  QString wrapped = description.simplified();
  wrapped.replace(longLine, QStringLiteral("\\1\n"));
  return wrapped;
}
