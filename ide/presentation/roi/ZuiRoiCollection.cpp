#include "roi/ZuiRoiCollection.h"

#include "roi/ZuiRoiMngr.h"

#include "infra/notify/ZbObjChangeContext.h"

ZuiRoiCollection::ZuiRoiCollection(int mode, const std::string &name)
    : mName(ZuiRoiMngr::Instance()->MakeUniqueName(name, mode)), mMode(mode) {
  ZuiRoiMngr::Instance()->RegisterCollection(this);
}

ZuiRoiCollection::~ZuiRoiCollection() {
  // Windows that edit the collection let go of it.
  mPublisher.NotifyObject(-100, this);
  ZuiRoiMngr::Instance()->UnregisterCollection(this);
}
