//===- ZuiWndGeometryCache.h - Window sizes and positions of this run -*- C++ -*-===//
//
// Geometry recorded while the program runs is kept here, keyed by the
// setting's name, and reaches the settings store only when the main window
// closes. Without the cache, geometry comes straight from the store and
// recorded values are dropped.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUIWNDGEOMETRYCACHE_H
#define ZEPH_IDE_WINDOWS_ZUIWNDGEOMETRYCACHE_H

#include <QHash>
#include <QPoint>
#include <QSize>
#include <QString>

class ZuiSettingsStore;

class WndGeometryCache {
public:
  /// The run's cache, or null before Create and after Destroy.
  static WndGeometryCache *Instance();
  static WndGeometryCache *Create();
  static void Destroy();

  QHash<QString, QSize> sizes;
  QHash<QString, QPoint> positions;

  /// Writes every entry into the store under its setting's name.
  void WriteToStore(ZuiSettingsStore &store) const;
};

#endif
