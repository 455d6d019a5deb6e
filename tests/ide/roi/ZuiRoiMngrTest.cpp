// The register of ROI collections keeps their names unique among the
// living collections.
#include "roi/ZuiRoiCollection.h"
#include "roi/ZuiRoiMngr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
TEST(RoiMngr, NewCollectionsGetTheFirstFreeName) {
  auto roi = std::make_unique<ZuiRoiCollection>(0, "");
  auto roi1 = std::make_unique<ZuiRoiCollection>(0, "");
  EXPECT_EQ(roi->GetName(), "ROI");
  EXPECT_EQ(roi1->GetName(), "ROI_1");
  EXPECT_EQ(ZuiRoiMngr::Instance()->MakeUniqueName("", 0), "ROI_2");
  roi.reset();
  EXPECT_EQ(ZuiRoiMngr::Instance()->MakeUniqueName("", 0), "ROI");
  roi1.reset();

  const struct {
    int mode;
    const char *name;
  } bases[] = {{1, "XLD"}, {2, "Path"}, {7, "ROI"}};
  for (const auto &b : bases)
    EXPECT_EQ(ZuiRoiMngr::Instance()->MakeUniqueName("", b.mode), b.name) << b.mode;

  ZuiRoiCollection only2(0, "ROI_2");
  EXPECT_EQ(ZuiRoiMngr::Instance()->MakeUniqueName("", 0), "ROI");

  ZuiRoiCollection cells(0, "cells"), cells1(0, "cells");
  EXPECT_EQ(cells1.GetName(), "cells_1");
  EXPECT_EQ(ZuiRoiMngr::Instance()->MakeUniqueName("cells", 0), "cells_2");
}

TEST(RoiMngr, UnregisteringRemovesEveryOccurrence) {
  ZuiRoiMngr *mngr = ZuiRoiMngr::Instance();
  const size_t before = mngr->Collections().size();
  {
    ZuiRoiCollection twice(0, "twice");
    mngr->RegisterCollection(&twice);
    EXPECT_EQ(mngr->Collections().size(), before + 2);
  }
  EXPECT_EQ(mngr->Collections().size(), before);
}
} // namespace
