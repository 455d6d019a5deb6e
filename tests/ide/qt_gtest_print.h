// Lets GoogleTest print Qt strings readably in failure messages.
#ifndef ZEPH_TESTS_IDE_QT_GTEST_PRINT_H
#define ZEPH_TESTS_IDE_QT_GTEST_PRINT_H

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &list, std::ostream *out) {
  *out << '[' << list.join("|").toStdString() << ']';
}

#endif
