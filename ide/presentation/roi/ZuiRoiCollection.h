//===- ZuiRoiCollection.h - A named set of regions of interest --*- C++ -*-===//
//
// The unit that ROI tools draw and edit in a graphics window. A collection
// gets a unique name from the register when it is built and stays
// registered for its life. Its ROIs and editing follow with the ROI model;
// so far it carries its name, its mode (1 contours, 2 paths, any other
// value regions) and its publisher.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_ROI_ZUIROICOLLECTION_H
#define ZEPH_IDE_ROI_ZUIROICOLLECTION_H

#include "infra/notify/ZbPublisher.h"

#include <QMetaType>

#include <string>

class ZuiRoiCollection {
public:
  ZuiRoiCollection(int mode, const std::string &name);
  virtual ~ZuiRoiCollection();
  ZuiRoiCollection(const ZuiRoiCollection &) = delete;
  ZuiRoiCollection &operator=(const ZuiRoiCollection &) = delete;

  const std::string &GetName() const { return mName; }
  int GetMode() const { return mMode; }
  /// Whether the collection holds no ROI.
  bool IsEmpty() const { return true; }
  ZbPublisher &GetPublisher() { return mPublisher; }

private:
  std::string mName;
  int mMode;
  ZbPublisher mPublisher;
};

Q_DECLARE_METATYPE(ZuiRoiCollection *)

#endif
