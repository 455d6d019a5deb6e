// The iconic-object holder: ownership of keys, copy and deep-copy rules,
// appending, selecting and writing files.
#include "zobject_test_support.h"

#include "utilities/library/ZenObjectClass.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

double Gray(const ZenZobject &image, Zlong row, Zlong col) {
  ZenTuple out, r = Ints({row}), c = Ints({col});
  image.GetGrayval(r, c, out);
  return out.length > 0 ? out.At(0).GetD() : -1;
}

std::filesystem::path TempDir() {
  auto dir = std::filesystem::temp_directory_path() /
             ("zeph-zobject-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(ZobjectHolder, NewHolderIsEmpty) {
  ZenZobject holder;
  EXPECT_FALSE(holder.HasKey());
  EXPECT_EQ(holder.GetClassFlags(), 1u);
  EXPECT_EQ(holder.CountObj(), 0);
  EXPECT_EQ(holder.GetCopyState(), 0);
  EXPECT_EQ(holder.GetSemTypeId(), -1);
  EXPECT_TRUE(holder == Z_NO_OBJECT);
}

TEST(ZobjectHolder, KeysAreReleasedAndNeverShared) {
  int64_t before = -1;
  {
    TestKey region(Rectangle(0, 0, 9, 9));
    ZenZobject a;
    a = region.k;
    EXPECT_NE(a.GetKey(), region.k);
    ZenZobject b(a);
    EXPECT_NE(b.GetKey(), a.GetKey());
    EXPECT_TRUE(b == a.GetKey());
    Zkey probe = Z_NO_OBJECT;
    ASSERT_EQ(copy_obj(region, &probe, 1, -1), Z_MSG_TRUE);
    ASSERT_EQ(clear_obj(probe), Z_MSG_TRUE);
    before = a.CountObj();
  }
  EXPECT_EQ(before, 1);
  // A released key is no longer valid for the library.
  Zkey k = Rectangle(0, 0, 1, 1);
  {
    ZenZobject owner;
    owner.Attach(k);
    EXPECT_EQ(owner.GetKey(), k);
  }
  Zlong n = 0;
  EXPECT_NE(count_obj(k, &n), Z_MSG_TRUE);
}

TEST(ZobjectHolder, AssigningEqualObjectsKeepsCaches) {
  TestKey region(Rectangle(0, 0, 9, 9));
  TestKey same(Rectangle(0, 0, 9, 9));
  ZenZobject holder;
  holder = region.k;
  Zkey held = holder.GetKey();
  EXPECT_EQ(holder.GetClassFlags(), 0x1008u);
  EXPECT_EQ(holder.GetArea(), 100);
  ZenZobject::Data *data = holder.GetData();
  holder = same.k;
  EXPECT_EQ(holder.GetKey(), held);
  EXPECT_EQ(holder.GetData(), data);

  TestKey other(Rectangle(0, 0, 4, 4));
  holder = other.k;
  EXPECT_NE(holder.GetKey(), held);
  EXPECT_EQ(holder.GetArea(), 25);
  EXPECT_EQ(holder.GetCopyState(), -1); // the old object was released
}

TEST(ZobjectHolder, EqualityWithKeys) {
  TestKey a(Rectangle(0, 0, 9, 9));
  TestKey b(Rectangle(0, 0, 9, 9));
  TestKey c(Rectangle(0, 0, 2, 2));
  ZenZobject holder;
  holder = a.k;
  EXPECT_TRUE(holder == b.k);
  EXPECT_FALSE(holder == c.k);
  EXPECT_FALSE(holder == Z_NO_OBJECT);
}

TEST(ZobjectHolder, DeepCopyDuplicatesPixels) {
  TestKey image(ConstImage("byte", 8, 8));
  ZenZobject shallow(false), deep(true);
  shallow = image.k;
  deep = image.k;
  SetGray(image, {2}, {3}, {77});
  EXPECT_EQ(Gray(shallow, 2, 3), 77); // same pixels through another key
  EXPECT_EQ(Gray(deep, 2, 3), 0);     // independent copy
  EXPECT_EQ(deep.GetCopyState(), 0);

  ZenZobject deepCopy(deep);
  EXPECT_TRUE(deepCopy.IsDeepCopy());
  SetGray(deep.GetKey(), {0}, {0}, {5});
  EXPECT_EQ(Gray(deepCopy, 0, 0), 0);
  ZenZobject shallowCopy(shallow);
  SetGray(shallow.GetKey(), {0}, {0}, {9});
  EXPECT_EQ(Gray(shallowCopy, 0, 0), 9);
}

TEST(ZobjectHolder, AttachTakesOverOrCopies) {
  Zkey image = ConstImage("byte", 4, 4);
  ZenZobject plain(false);
  plain.Attach(image);
  EXPECT_EQ(plain.GetKey(), image);

  Zkey fresh = ConstImage("byte", 4, 4);
  ZenZobject deep(true);
  deep.Attach(fresh);
  EXPECT_NE(deep.GetKey(), fresh);
  Zlong n = 0;
  EXPECT_NE(count_obj(fresh, &n), Z_MSG_TRUE); // released by the holder
  EXPECT_EQ(deep.CountObj(), 1);

  // Regions are no images: a deep-copy holder keeps the key itself.
  Zkey region = Rectangle(0, 0, 2, 2);
  deep.Attach(region);
  EXPECT_EQ(deep.GetKey(), region);
}

TEST(ZobjectHolder, ClearAndEnsureEmptyObject) {
  ZenZobject holder;
  holder.EnsureEmptyObject();
  EXPECT_TRUE(holder.HasKey());
  EXPECT_EQ(holder.GetClassFlags(), 0x4000u);
  EXPECT_EQ(holder.CountObj(), 0);

  holder.Attach(Rectangle(0, 0, 2, 2));
  Zkey held = holder.GetKey();
  holder.EnsureEmptyObject(); // a held key stays
  EXPECT_EQ(holder.GetKey(), held);
  holder.Clear();
  EXPECT_TRUE(holder.HasKey());
  EXPECT_EQ(holder.GetClassFlags(), 0x4000u);
  EXPECT_EQ(holder.CountObj(), 0);
  EXPECT_TRUE(holder.IsEmpty());
}

TEST(ZobjectHolder, AppendCopiesThenConcatenates) {
  TestKey r1(Rectangle(0, 0, 2, 2));
  TestKey r2(Circle(20, 20, 3));
  ZenZobject holder;
  holder.Append(Z_NO_OBJECT);
  EXPECT_FALSE(holder.HasKey());
  holder.Append(r1);
  EXPECT_NE(holder.GetKey(), r1.k);
  EXPECT_EQ(holder.GetClassFlags(), 0x1008u);
  holder.Append(r2);
  EXPECT_EQ(holder.CountObj(), 2); // caches were reset
  EXPECT_EQ(holder.GetClassFlags(), 0x2008u);

  TestKey image(ConstImage("byte", 4, 4));
  ZenZobject deep(true);
  deep.Append(r1);
  deep.Append(image);
  SetGray(image, {1}, {1}, {50});
  ZenZobject second;
  deep.SelectObj(second, 2);
  EXPECT_EQ(Gray(second, 1, 1), 0);
}

TEST(ZobjectHolder, MoveFromTakesObjectAndFacts) {
  ZenZobject source;
  source.Attach(Rectangle(0, 0, 3, 3));
  EXPECT_EQ(source.GetArea(), 16);
  Zkey key = source.GetKey();
  ZenZobject::Data *data = source.GetData();
  ZenZobject target;
  target.MoveFrom(source);
  EXPECT_EQ(target.GetKey(), key);
  EXPECT_EQ(target.GetData(), data);
  EXPECT_EQ(data->owner, &target);
  EXPECT_EQ(target.GetArea(), 16);
  EXPECT_FALSE(source.HasKey());
  EXPECT_EQ(source.GetClassFlags(), 1u);
  EXPECT_NE(source.GetData(), data);

  // A deep-copy target copies a copyable image and forgets its pointer.
  ZenZobject image;
  image.Attach(ConstImage("byte", 4, 4));
  int64_t pointer = image.GetImagePointer();
  EXPECT_NE(pointer, 0);
  ZenZobject deep(true);
  deep.MoveFrom(image);
  EXPECT_EQ(deep.GetData()->GetImgData()->pointer, -1);
  EXPECT_NE(deep.GetImagePointer(), pointer);
  EXPECT_EQ(deep.GetData()->GetImgData()->owner, &deep);
}

TEST(ZobjectHolder, SelectFirstAndChannels) {
  TestKey r1(Rectangle(0, 0, 2, 2));
  TestKey r2(Rectangle(10, 10, 11, 11));
  TestKey r3(Rectangle(20, 20, 20, 20));
  ZenZobject three;
  three.Attach(Concat(Concat(r1, r2), r3));
  ZenZobject first;
  three.FirstObject(first);
  EXPECT_TRUE(first.IsDeepCopy());
  EXPECT_EQ(first.CountObj(), 1);
  EXPECT_EQ(first.GetArea(), 9);

  ZenZobject one;
  one = r2.k;
  ZenZobject copy;
  one.FirstObject(copy);
  EXPECT_NE(copy.GetKey(), one.GetKey());
  EXPECT_EQ(copy.GetArea(), 4);

  ZenZobject third;
  three.SelectObj(third, 3);
  EXPECT_EQ(third.GetArea(), 1);
  ZenZobject missing;
  three.SelectObj(missing, 4);
  EXPECT_FALSE(missing.HasKey());
  ZenZobject none, out;
  none.SelectObj(out, 1);
  EXPECT_FALSE(out.HasKey());
  EXPECT_EQ(out.GetCopyState(), 0);

  TestKey a(ConstImage("byte", 3, 3)), b(ConstImage("byte", 3, 3)), c(ConstImage("byte", 3, 3));
  SetGray(b, {0}, {0}, {42});
  ZenZobject rgb;
  rgb.Attach(Gen("compose3", {a, b, c}, {}));
  EXPECT_EQ(rgb.CountChannels(), 3);
  ZenZobject green;
  rgb.AccessChannel(green, 2);
  EXPECT_EQ(green.CountChannels(), 1);
  EXPECT_EQ(Gray(green, 0, 0), 42);
  EXPECT_EQ(three.CountChannels(), 0);
}

TEST(ZobjectHolder, ObjClassGrayvalAndPointTest) {
  ZenZobject holder;
  ZenTuple names;
  holder.GetObjClass(names);
  EXPECT_EQ(names.length, 0);
  EXPECT_FALSE(holder.TestRegionPoint(0, 0));

  TestKey region(Rectangle(5, 5, 9, 9));
  TestKey contour(Contour({0, 1}, {0, 1}));
  holder.Attach(Concat(region, contour));
  holder.GetObjClass(names);
  ASSERT_EQ(names.length, 2);
  EXPECT_STREQ(names.At(0).GetS(), "region");
  EXPECT_STREQ(names.At(1).GetS(), "xld_cont");

  ZenZobject r;
  r = region.k;
  EXPECT_TRUE(r.TestRegionPoint(5, 9));
  EXPECT_FALSE(r.TestRegionPoint(4, 9));
  ZenTuple values, rows = Ints({1}), cols = Ints({1});
  r.GetGrayval(rows, cols, values);
  EXPECT_EQ(values.length, 0); // no image
}

TEST(ZobjectHolder, WritersReportMissingObjectsAndWrongKinds) {
  ZenZobject none;
  EXPECT_EQ(none.WriteImage("png", "x"), 1501);
  EXPECT_EQ(none.WriteRegion("x"), 1501);
  EXPECT_EQ(none.WriteObject("x"), 1501);
  EXPECT_EQ(none.WriteXldDxf("x"), 1501);
  EXPECT_EQ(none.WriteSerialized("x"), 1501);
  ZenZobject region;
  region.Attach(Rectangle(0, 0, 1, 1));
  EXPECT_EQ(region.WriteXldDxf("x"), 5275);
}

TEST(ZobjectHolder, WritersProduceFiles) {
  auto dir = TempDir();
  ZenZobject image;
  image.Attach(ConstImage("byte", 6, 4));
  ZenZobject region;
  region.Attach(Rectangle(0, 0, 3, 3));
  ZenZobject contour;
  contour.Attach(Contour({0, 5, 5}, {0, 0, 5}));
  std::string png = (dir / "b\xC3\xA4ild.png").string();
  EXPECT_EQ(image.WriteImage("png", png), Z_MSG_TRUE);
  std::ifstream in(png, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_EQ(region.WriteRegion((dir / "r.zreg").string()), Z_MSG_TRUE);
  EXPECT_EQ(image.WriteObject((dir / "o.zobj").string()), Z_MSG_TRUE);
  EXPECT_EQ(contour.WriteXldDxf((dir / "c.dxf").string()), Z_MSG_TRUE);
  EXPECT_TRUE(std::filesystem::exists(dir / "r.zreg"));
  EXPECT_TRUE(std::filesystem::exists(dir / "o.zobj"));
  std::ifstream dxf(dir / "c.dxf");
  std::string text((std::istreambuf_iterator<char>(dxf)), {});
  EXPECT_NE(text.find("POLYLINE"), std::string::npos);

  std::string item = (dir / "s.ser").string();
  EXPECT_EQ(region.WriteSerialized(item), Z_MSG_TRUE);
  std::ifstream ser(item, std::ios::binary);
  char tag[4] = {};
  ser.read(tag, 4);
  EXPECT_EQ(std::string(tag, 4), "ZOBJ");
  EXPECT_NE(region.WriteSerialized((dir / "no" / "dir" / "s.ser").string()), Z_MSG_TRUE);
  std::filesystem::remove_all(dir);
}

} // namespace
