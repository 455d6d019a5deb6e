//===- ZuiRoiMngr.h - The register of ROI collections -----------*- C++ -*-===//
//
// Every ROI collection enters itself when it is built and leaves when it is
// destroyed; graphics windows list the registered collections in their
// draw-ROI menu, and new collections get a name no living one has.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_ROI_ZUIROIMNGR_H
#define ZEPH_IDE_ROI_ZUIROIMNGR_H

#include "infra/notify/ZbPublisher.h"

#include <list>
#include <string>

class ZuiRoiCollection;

class ZuiRoiMngr {
public:
  /// Creates the register when there is none yet.
  static void Create();
  /// The register, created on first use.
  static ZuiRoiMngr *Instance();
  /// Deletes the register (shutdown).
  static void Destroy();
  virtual ~ZuiRoiMngr();

  void RegisterCollection(ZuiRoiCollection *collection);
  /// Removes every occurrence of the collection.
  void UnregisterCollection(ZuiRoiCollection *collection);
  /// A name for a new collection: the requested one (or "ROI", "XLD" for
  /// mode 1, "Path" for mode 2), with "_1", "_2" ... appended while taken.
  std::string MakeUniqueName(const std::string &name, int mode) const;
  /// The registered collections in the order of registration.
  const std::list<ZuiRoiCollection *> &Collections() const { return mCollections; }

private:
  ZuiRoiMngr() = default;

  std::list<ZuiRoiCollection *> mCollections;
  ZbPublisher mPublisher;
};

#endif
