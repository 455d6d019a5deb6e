#include "graphics/ZuiIconicConvert.h"

#include "gui/ZuiLibraryCall.h"
#include "infra/ZbException.h"

#include "utilities/ZenZobject.h"
#include "utilities/library/ZenObjectClass.h"
#include "utilities/library/ZenZarvik.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
const int64_t kMaxMeasuredObjects = 1000;

const QVector<QRgb> &GrayTable() {
  static const QVector<QRgb> table = [] {
    QVector<QRgb> t(256);
    for (int i = 0; i < 256; ++i)
      t[i] = qRgb(i, i, i);
    return t;
  }();
  return table;
}

Zlong ClampToLong(double value) {
  if (!(value > -9.2e18))
    return std::numeric_limits<Zlong>::min();
  if (value > 9.2e18)
    return std::numeric_limits<Zlong>::max();
  return static_cast<Zlong>(value);
}

struct Rect {
  double row1, column1, row2, column2;
};

// The four outputs of a smallest_rectangle1 call, object by object.
std::vector<Rect> Rectangles(const char *op, Zkey objects) {
  ZuiLibraryOutputs out;
  std::unique_ptr<ZenZarvik::SetSystemGuard> empty;
  if (std::string(op) == "smallest_rectangle1")
    empty = std::make_unique<ZenZarvik::SetSystemGuard>("empty_region_result", "true");
  CallLibraryOperatorOrThrow(op, {objects}, {}, &out);
  std::vector<Rect> rects;
  for (Zlong i = 0; i < out.control[0].length; ++i)
    rects.push_back({out.control[0].GetD(i), out.control[1].GetD(i), out.control[2].GetD(i),
                     out.control[3].GetD(i)});
  return rects;
}
} // namespace

ZuiIconicConvert::ZuiIconicConvert() { GrayTable(); }

ZuiIconicConvert::~ZuiIconicConvert() {
  if (IsWindowOpen())
    CallLibraryOperator("close_window", {}, {&mWindow});
  mWindow = ZenTuple();
}

bool ZuiIconicConvert::IsWindowOpen() const {
  return mWindow.length == 1 && mWindow.type == Z_TYPE_HANDLE;
}

QImage ZuiIconicConvert::ToImage(const ZenZobject &value, int width, int height, double scale,
                                 bool fullDomain) {
  if (width < 1 || height < 1)
    return QImage();
  SetSize(width, height, scale);
  return Render(value, fullDomain);
}

void ZuiIconicConvert::SetSize(int width, int height, double scale) {
  mScale = scale;
  if (scale != 1.0) {
    width = static_cast<int>(std::lround(width * scale));
    height = static_cast<int>(std::lround(height * scale));
  }
  if (width % 4 != 0) {
    const int rounded = (width + 3) / 4 * 4;
    height = static_cast<int>(std::lround(double(rounded) / width * height));
    width = rounded;
  }
  if (width == mWidth && height == mHeight)
    return;
  mWidth = width;
  mHeight = height;
  if (!IsWindowOpen())
    return;
  const ZenTuple zero = IntTuple(0), w = IntTuple(width), h = IntTuple(height);
  if (CallLibraryOperator("set_window_extents", {}, {&mWindow, &zero, &zero, &w, &h}) != Z_MSG_TRUE)
    ClearWindow();
}

void ZuiIconicConvert::ClearWindow() {
  if (IsWindowOpen())
    CallLibraryOperator("clear_window", {}, {&mWindow});
}

void ZuiIconicConvert::OpenWindow() {
  ZuiLibraryOutputs saved, opened;
  const ZenTuple defaultText("default"), pixmap("pixmap");
  CallLibraryOperator("get_window_type", {}, {&defaultText}, &saved);
  CallLibraryOperator("set_window_type", {}, {&pixmap});
  // Buffer windows need no father window.
  const ZenTuple zero = IntTuple(0), w = IntTuple(mWidth), h = IntTuple(mHeight), mode("buffer"),
                 machine("");
  const int err = CallLibraryOperator("open_window", {}, {&zero, &zero, &w, &h, &zero, &mode, &machine},
                                      &opened);
  if (!saved.control.empty() && saved.control[0].length > 0)
    CallLibraryOperator("set_window_type", {}, {&saved.control[0]});
  if (err != Z_MSG_TRUE)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
  mWindow = opened.control[0];
}

QImage ZuiIconicConvert::Render(const ZenZobject &value, bool fullDomain) {
  try {
    return RenderOrThrow(value, fullDomain);
  } catch (const ZbException &) {
    return QImage();
  }
}

QImage ZuiIconicConvert::RenderOrThrow(const ZenZobject &value, bool fullDomain) {
  ZenZarvik::SetSystemGuard border("border_width", Zlong(0));
  if (!IsWindowOpen())
    OpenWindow();
  if (!value.HasKey())
    return QImage();
  const Zkey key = value.GetKey();
  const int64_t count = value.CountObj();
  const bool mixed = (value.GetClassFlags() & ZEN_OBJ_MIXED) != 0;
  std::vector<Rect> rects;
  bool imageMet = false, colour = false;
  ZuiLibraryOutputs fullImage;
  if (!mixed && (value.IsXldContour() || value.IsXldPolygon())) {
    rects = Rectangles("smallest_rectangle1_xld", key);
  } else if (!mixed && value.IsRegion()) {
    rects = Rectangles("smallest_rectangle1", key);
  } else {
    for (int64_t i = 1; i <= std::min(count, kMaxMeasuredObjects); ++i) {
      ZenZobject object;
      value.SelectObj(object, i);
      Rect rect{0, 0, double(mHeight), double(mWidth)};
      if (object.IsImage()) {
        if (!imageMet) {
          imageMet = true;
          rect = {0, 0, double(object.GetImageHeight() - 1), double(object.GetImageWidth() - 1)};
          if (i == 1 && fullDomain)
            CallLibraryOperatorOrThrow("full_domain", {object.GetKey()}, {}, &fullImage);
          colour = object.CountChannels() == 3;
        }
      } else {
        const std::vector<Rect> one =
            Rectangles(object.IsRegion() ? "smallest_rectangle1" : "smallest_rectangle1_xld",
                       object.GetKey());
        if (!one.empty())
          rect = one.front();
      }
      rects.push_back(rect);
    }
  }
  if (rects.empty())
    rects.push_back({0, 0, double(mHeight), double(mWidth)});
  Rect frame = rects.front();
  for (const Rect &r : rects) {
    frame.row1 = std::min(frame.row1, r.row1);
    frame.column1 = std::min(frame.column1, r.column1);
    frame.row2 = std::max(frame.row2, r.row2);
    frame.column2 = std::max(frame.column2, r.column2);
  }
  if (!imageMet) {
    frame = {std::floor(frame.row1 - 1), std::floor(frame.column1 - 1), std::ceil(frame.row2 + 1),
             std::ceil(frame.column2 + 1)};
    const double excess = (frame.row2 - frame.row1) - (frame.column2 - frame.column1);
    if (excess > 0) {
      frame.column2 += std::floor(excess / 2);
      frame.column1 -= std::floor((excess + 1) / 2);
    } else if (excess < 0) {
      frame.row2 -= std::ceil(excess / 2);
      frame.row1 += std::ceil((excess - 1) / 2);
    }
  }
  const ZenTuple r1 = IntTuple(ClampToLong(frame.row1)), c1 = IntTuple(ClampToLong(frame.column1)),
                 r2 = IntTuple(ClampToLong(frame.row2)), c2 = IntTuple(ClampToLong(frame.column2));
  if (count < 2) {
    const ZenTuple white("white");
    CallLibraryOperatorOrThrow("set_color", {}, {&mWindow, &white});
  } else {
    const ZenTuple six = IntTuple(6);
    CallLibraryOperatorOrThrow("set_colored", {}, {&mWindow, &six});
    colour = true;
  }
  CallLibraryOperatorOrThrow("set_part", {}, {&mWindow, &r1, &c1, &r2, &c2});
  if (!imageMet)
    CallLibraryOperatorOrThrow("clear_window", {}, {&mWindow});
  if (!fullImage.objects.empty() && fullImage.objects[0] != Z_NO_OBJECT)
    CallLibraryOperatorOrThrow("disp_obj", {fullImage.objects[0]}, {&mWindow});
  CallLibraryOperatorOrThrow("disp_obj", {key}, {&mWindow});

  ZuiLibraryOutputs planes;
  CallLibraryOperatorOrThrow("get_window_pointer3", {}, {&mWindow}, &planes);
  auto plane = [&planes](int i) {
    return reinterpret_cast<const uchar *>(static_cast<intptr_t>(planes.control[i].GetL(0)));
  };
  const int width = static_cast<int>(planes.control[3].GetL(0));
  const int height = static_cast<int>(planes.control[4].GetL(0));
  QImage picture;
  if (colour) {
    picture = QImage(width, height, QImage::Format_RGB32);
    const uchar *red = plane(0), *green = plane(1), *blue = plane(2);
    for (int y = 0; y < height; ++y) {
      auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
      for (int x = 0; x < width; ++x) {
        const size_t i = size_t(y) * width + x;
        line[x] = qRgba(red[i], green[i], blue[i], 255);
      }
    }
  } else {
    picture = QImage(width, height, QImage::Format_Indexed8);
    picture.setColorTable(GrayTable());
    const uchar *gray = plane(0);
    for (int y = 0; y < height; ++y)
      std::copy(gray + size_t(y) * width, gray + size_t(y + 1) * width, picture.scanLine(y));
  }
  picture.setDevicePixelRatio(mScale);
  return picture;
}
