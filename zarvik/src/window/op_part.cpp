// The image part of a window and coordinate conversions.
#include "window/display.h"
#include "window/window_access.h"
#include "window/window_params.h"

#include <cmath>

namespace zarvik {
namespace {

constexpr double kMaxCoordinate = 2147483647.0;

Zerror SetPart(OpCall& call) {
  double v[4];
  for (int i = 0; i < 4; ++i) {
    Zerror err = call.GetReal(i + 1, &v[i]);
    if (err != Z_MSG_TRUE) return err;
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > kMaxCoordinate) return OpCall::WrongValue(i + 1);
  }
  if (v[2] < v[0]) return OpCall::WrongValue(3);
  if (v[3] < v[1]) return OpCall::WrongValue(4);
  return WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    for (int i = 0; i < 4; ++i) w.part[i] = v[i];
    if (!w.stack.empty()) {
      Redraw(w);
      if (w.FlushEnabled()) w.Flush();
    }
    return Z_MSG_TRUE;
  });
}

// Integers when the part is integral, reals otherwise.
Zerror GetPart(OpCall& call) {
  double v[4];
  Zerror err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    for (int i = 0; i < 4; ++i) v[i] = w.part[i];
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  for (int i = 0; i < 4; ++i) {
    if (std::trunc(v[i]) == v[i])
      call.SetOutInt(i, static_cast<Zlong>(v[i]));
    else
      call.SetOutReal(i, v[i]);
  }
  return Z_MSG_TRUE;
}

Zerror ConvertWindowToImage(OpCall& call) {
  std::vector<double> rows, cols;
  Zerror err = call.GetReals(1, &rows);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetReals(2, &cols)) != Z_MSG_TRUE) return err;
  if (rows.size() != cols.size()) return OpCall::WrongCount(2);
  ViewTransform view;
  err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    view = w.View();
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  for (size_t k = 0; k < rows.size(); ++k) {
    rows[k] = view.ImageRow(rows[k]);
    cols[k] = view.ImageCol(cols[k]);
  }
  call.SetOutReals(0, rows);
  call.SetOutReals(1, cols);
  return Z_MSG_TRUE;
}

// Without a 3D plot the image point under a window point is the pixel that
// window point shows; Height is its gray value (0 outside the image).
Zerror UnprojectCoordinates(OpCall& call) {
  ObjectList images;
  Zerror err = GetInImages(call, 0, &images);
  if (err != Z_MSG_TRUE) return err;
  if (images.size() != 1) return WrongIconic(0);
  double row = 0, col = 0;
  if ((err = call.GetReal(1, &row)) != Z_MSG_TRUE) return err;
  if ((err = call.GetReal(2, &col)) != Z_MSG_TRUE) return err;
  ViewTransform view;
  err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    view = w.View();
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  const Image& image = images[0]->AsImage();
  const int64_t r = view.PixelRow(static_cast<int64_t>(std::floor(row)));
  const int64_t c = view.PixelCol(static_cast<int64_t>(std::floor(col)));
  double height = 0;
  if (r >= 0 && r < image.height() && c >= 0 && c < image.width() && IsScalarPixelType(image.type()))
    height = image.GrayValue(0, static_cast<int32_t>(r), static_cast<int32_t>(c));
  call.SetOutInt(0, r);
  call.SetOutInt(1, c);
  call.SetOutReal(2, height);
  return Z_MSG_TRUE;
}

// The pose belongs to the 3D plot, which this library does not draw: the
// operator checks its parameters and answers that it is not supported.
Zerror UpdateWindowPose(OpCall& call) {
  for (int i = 1; i <= 4; ++i) {
    double v = 0;
    if (Zerror err = call.GetReal(i, &v); err != Z_MSG_TRUE) return err;
  }
  std::string mode;
  if (Zerror err = call.GetString(5, &mode); err != Z_MSG_TRUE) return err;
  if (mode != "rotate" && mode != "scale" && mode != "move") return OpCall::WrongValue(5);
  Zerror err = WithWindow(call, 0, WindowUse::Read, [](Window&) { return Z_MSG_TRUE; });
  return err != Z_MSG_TRUE ? err : Z_MSG_FAIL;
}

constexpr const char* kChapter = "Graphics";

const OperatorRegistrar reg_set_part({
    "set_part", kChapter, "Window", "Set the image part shown in a window.", "foundation",
    {InWindow(),
     InCtl("Row1", "rectangle.origin.y", "real", "0", "0,128,256", "Upper row; the part is stretched over the window."),
     InCtl("Column1", "rectangle.origin.x", "real", "0", "0,128,256", "Left column."),
     InCtl("Row2", "rectangle.corner.y", "real", "511", "127,255,511", "Lower row (not above Row1)."),
     InCtl("Column2", "rectangle.corner.x", "real", "511", "127,255,511", "Right column (not left of Column1).")},
    &SetPart});

const OperatorRegistrar reg_get_part({
    "get_part", kChapter, "Window", "Get the image part shown in a window.", "foundation",
    {InWindow(), OutCtl("Row1", "rectangle.origin.y", "real", "Upper row."),
     OutCtl("Column1", "rectangle.origin.x", "real", "Left column."),
     OutCtl("Row2", "rectangle.corner.y", "real", "Lower row."),
     OutCtl("Column2", "rectangle.corner.x", "real", "Right column.")},
    &GetPart});

const OperatorRegistrar reg_convert_coordinates_window_to_image({
    "convert_coordinates_window_to_image", kChapter, "Window",
    "Convert window coordinates into image coordinates.", "foundation",
    {InWindow(), InCtl("RowWindow", "point.y", "real", "0", "", "Window rows (pixel centres at .5 are .0 here)."),
     InCtl("ColumnWindow", "point.x", "real", "0", "", "Window columns."),
     OutCtl("RowImage", "point.y", "real", "Image rows (pixel centres at whole numbers)."),
     OutCtl("ColumnImage", "point.x", "real", "Image columns.")},
    &ConvertWindowToImage});

const OperatorRegistrar reg_unproject_coordinates({
    "unproject_coordinates", kChapter, "Window", "Get the image point under a window point.", "foundation",
    {InObj("Image", "image", "The displayed image."), InWindow(),
     InCtl("Row", "point.y", "real", "0", "", "Window row."), InCtl("Column", "point.x", "real", "0", "", "Window column."),
     OutCtl("ImageRow", "point.y", "integer", "Image row."), OutCtl("ImageColumn", "point.x", "integer", "Image column."),
     OutCtl("Height", "real", "real", "Gray value of the first channel there (0 outside the image).")},
    &UnprojectCoordinates});

const OperatorRegistrar reg_update_window_pose({
    "update_window_pose", kChapter, "Window", "Change the pose of a 3D plot by mouse movement.", "foundation",
    {InWindow(), InCtl("LastRow", "point.y", "real", "0", "", "Row of the previous mouse position."),
     InCtl("LastCol", "point.x", "real", "0", "", "Column of the previous mouse position."),
     InCtl("CurrentRow", "point.y", "real", "0", "", "Row of the current mouse position."),
     InCtl("CurrentCol", "point.x", "real", "0", "", "Column of the current mouse position."),
     InCtl("Mode", "string", "string", "rotate", "rotate,scale,move",
           "Kind of movement. Without 3D plots in this library the call answers \"not supported\".")},
    &UpdateWindowPose});

}  // namespace
}  // namespace zarvik
