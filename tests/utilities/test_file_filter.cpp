// The filter texts of file dialogs for file-name parameters.
#include "utilities/ZenFileDialogFilter.h"

#include "utilities/ZenTuple.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

ZenTuple Texts(std::initializer_list<const char *> texts) {
  ZenTuple t;
  Zlong i = 0;
  for (const char *s : texts)
    F_set_s(&t, s, i++);
  return t;
}

TEST(FileDialogFilter, Table) {
  struct Case {
    ZenTuple extensions, descriptions;
    const char *semType;
    const char *filter;
    const char *allFiles;
  } cases[] = {
      {Texts({"tif", "tiff", "png"}), Texts({"TIFF", ".", "PNG"}), "filename.read",
       "Suitable Files ( *.png *.tif *.tiff);;PNG (*.png);;TIFF (*.tif *.tiff);;", ""},
      {Texts({"tif", "tiff", "png"}), Texts({"TIFF", ".", "PNG"}), "filename.write",
       "PNG (*.png);;TIFF (*.tif *.tiff);;", "All Files (*)"},
      {Texts({"tif", "tiff", "png"}), Texts({"TIFF", ".", "PNG"}), "filename",
       "PNG (*.png);;TIFF (*.tif *.tiff);;", ""},
      // No descriptions: one bare pattern per extension, sorted.
      {Texts({"png", "bmp"}), ZenTuple(), "filename.read",
       "Suitable Files ( *.bmp *.png);;*.bmp;;*.png;;", ""},
      // One shared description: a single group.
      {Texts({"jpg", "jpeg"}), Texts({"JPEG", "JPEG"}), "filename.read.write",
       "JPEG (*.jpg *.jpeg);;", ""},
      // A leading "." joins the unnamed first group, blank included.
      {Texts({"a", "b"}), Texts({".", "B"}), "filename.read", " *.a;;B (*.b);;", ""},
  };
  for (Case &c : cases) {
    std::string allFiles = "unchanged";
    EXPECT_EQ(ZenFileDialogFilter(c.extensions, c.descriptions, c.semType, allFiles), c.filter)
        << c.semType;
    EXPECT_EQ(allFiles, c.allFiles ? c.allFiles : "") << c.semType;
  }
}

TEST(FileDialogFilter, MismatchedInputsGiveNothing) {
  std::string allFiles = "unchanged";
  EXPECT_EQ(ZenFileDialogFilter(Texts({"a", "b", "c"}), Texts({"A", "B"}), "read", allFiles), "");
  EXPECT_EQ(allFiles, "unchanged");
  EXPECT_EQ(ZenFileDialogFilter(ZenTuple(), ZenTuple(), "read", allFiles), "");
  EXPECT_EQ(allFiles, "unchanged");
}

TEST(FileDialogFilter, ElementsThatAreNoTextsAreEmpty) {
  ZenTuple extensions = Texts({"png"});
  F_set_i(&extensions, 5, 1);
  std::string allFiles;
  EXPECT_EQ(ZenFileDialogFilter(extensions, ZenTuple(), "write", allFiles), "*.;;*.png;;");
  EXPECT_EQ(allFiles, "All Files (*)");
}

} // namespace
