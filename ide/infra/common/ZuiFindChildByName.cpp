#include "infra/common/ZuiFindChildByName.h"

#include <QObject>

QObject *FindChildByName(QObject *object, const QString &name) {
  if (!object)
    return nullptr;
  for (QObject *child : object->children()) {
    if (child->objectName() == name)
      return child;
    if (QObject *found = FindChildByName(child, name))
      return found;
  }
  return nullptr;
}
