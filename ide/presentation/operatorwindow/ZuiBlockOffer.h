//===- ZuiBlockOffer.h - The offer to insert a block's other parts -*- C++ -*-===//
//
// A block statement composed in the operator window can bring its partner
// statements along ("if" its "endif"). These helpers name the partners and
// word the check box that offers them.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_OPERATORWINDOW_ZUIBLOCKOFFER_H
#define ZEPH_IDE_OPERATORWINDOW_ZUIBLOCKOFFER_H

#include <QString>

#include <list>
#include <string>

class ZenProcLine;

/// The statements that belong before and after the line's statement; a
/// composed "if" chosen as "ifelse" is looked up as "ifelse".
void LookUpBlockPartners(const ZenProcLine *line, const QString &chosenName, std::list<std::string> &before,
                         std::list<std::string> &after);

/// `pattern` with %1 replaced by the quoted partner names ("'catch' and
/// 'endtry' "); ": %1" is appended when the pattern lacks the marker.
QString BlockOfferText(QString pattern, const std::list<std::string> &before, const std::list<std::string> &after);

#endif
