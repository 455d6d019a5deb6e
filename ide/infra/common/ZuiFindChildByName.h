//===- ZuiFindChildByName.h - Depth-first search by object name -*- C++ -*-===//

#ifndef ZUI_INFRA_COMMON_ZUIFINDCHILDBYNAME_H
#define ZUI_INFRA_COMMON_ZUIFINDCHILDBYNAME_H

#include <QString>

class QObject;

/// The first descendant named `name`, depth first (a child before its own
/// descendants, those before the next child); null when none or no object.
QObject *FindChildByName(QObject *object, const QString &name);

#endif
