//===- ZuiDockingStateText.h - Reading the dock manager's saved state -*- C++ -*-===//
//
// The saved docking layout is the dock manager's XML, stored uncompressed;
// an older compressed state is read as well. The layout restore looks into
// it for window names and for how deeply its splitters nest.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUIDOCKINGSTATETEXT_H
#define ZEPH_IDE_WINDOWS_ZUIDOCKINGSTATETEXT_H

#include <QByteArray>
#include <QString>

/// The state's XML text; empty when the bytes are neither XML nor a
/// compressed XML text.
QString DockingStateText(const QByteArray &bytes);
/// The number of nested splitters found by following the first child of
/// the main (non-floating) container from its top splitter down.
int DockingStateFirstChildDepth(const QString &xml);

#endif
