//===- ZuiRuntimeIcons.h - Icons of the runtime views --------------*- C++ -*-===//
#ifndef ZEPH_IDE_EXECWINDOW_ZUIRUNTIMEICONS_H
#define ZEPH_IDE_EXECWINDOW_ZUIRUNTIMEICONS_H

#include <QIcon>

namespace ZuiRuntimeIcons {
/// The theme's icon of that name, else the light set's resource.
QIcon Get(const char *name);
} // namespace ZuiRuntimeIcons

#endif
