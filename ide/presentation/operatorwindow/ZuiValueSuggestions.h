//===- ZuiValueSuggestions.h - Filling the value fields -----------*- C++ -*-===//
//
// A value field of the operator window offers its suggestions as items and
// completes typed text from them.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_OPERATORWINDOW_ZUIVALUESUGGESTIONS_H
#define ZEPH_IDE_OPERATORWINDOW_ZUIVALUESUGGESTIONS_H

#include <QString>

#include <list>
#include <string>

class QComboBox;

/// Adds the suggestions in order (empty ones only when alone), then the
/// text unless it is among them (case-sensitive); with `select` the text's
/// item becomes current. A case-sensitive completer covers every item.
void FillValueComboBox(QComboBox *box, const std::list<std::string> &suggestions, const QString &text,
                       bool select);

/// The parameter's description wrapped at the first blank after 81
/// characters of each line.
QString WrapParamDescription(const QString &description);

#endif
