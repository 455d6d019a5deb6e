#include "roi/ZuiRoiMngr.h"

#include "roi/ZuiRoiCollection.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>

namespace {
ZuiRoiMngr *gInstance = nullptr;
} // namespace

void ZuiRoiMngr::Create() {
  if (gInstance)
    return;
  gInstance = new (std::nothrow) ZuiRoiMngr();
  if (!gInstance) {
    std::fputs("err: could not create ROI manager\n", stderr);
    std::exit(-1);
  }
}

ZuiRoiMngr *ZuiRoiMngr::Instance() {
  Create();
  return gInstance;
}

void ZuiRoiMngr::Destroy() {
  delete gInstance;
  gInstance = nullptr;
}

ZuiRoiMngr::~ZuiRoiMngr() = default;

void ZuiRoiMngr::RegisterCollection(ZuiRoiCollection *collection) {
  mCollections.push_back(collection);
}

void ZuiRoiMngr::UnregisterCollection(ZuiRoiCollection *collection) {
  mCollections.remove(collection);
}

std::string ZuiRoiMngr::MakeUniqueName(const std::string &name, int mode) const {
  const std::string base = !name.empty() ? name : mode == 1 ? "XLD" : mode == 2 ? "Path" : "ROI";
  std::set<std::string> taken;
  for (const ZuiRoiCollection *collection : mCollections)
    if (collection->GetName().compare(0, base.size(), base) == 0)
      taken.insert(collection->GetName());
  std::string candidate = base;
  for (int n = 1; taken.count(candidate); ++n)
    candidate = base + "_" + std::to_string(n);
  return candidate;
}
