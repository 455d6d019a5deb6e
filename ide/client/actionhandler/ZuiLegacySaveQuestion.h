//===- ZuiLegacySaveQuestion.h - Asking before the line-oriented file form -*- C++ -*-===//
//
// Programs and procedures that use what the older line-oriented file form
// cannot hold are not written in it silently: the user is told why and
// picks another name or gives up.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUILEGACYSAVEQUESTION_H
#define ZEPH_IDE_CLIENT_ZUILEGACYSAVEQUESTION_H

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace ZuiLegacySave {

enum Answer { Write = 0, ChooseOther = 1, Cancel = -1 };

/// The reasons, one line each.
QString ReasonsText(const std::vector<int32_t> &reasons);
/// Write without reasons; otherwise the "Wrong File Format" box (Yes:
/// choose another name, Cancel: give up).
Answer Confirm(QWidget *parent, const std::vector<int32_t> &reasons);

} // namespace ZuiLegacySave

#endif
