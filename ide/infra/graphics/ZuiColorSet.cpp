#include "graphics/ZuiColorSet.h"

#include "gui/ZuiLibraryCall.h"

#include <QPixmap>

#include <algorithm>

namespace {
// A hidden buffer window, closed with the probe.
class HiddenWindow {
public:
  HiddenWindow() {
    ZuiLibraryOutputs saved, out;
    const ZenTuple attr("background_color"), black("black");
    CallLibraryOperator("get_window_attr", {}, {&attr}, &saved);
    CallLibraryOperator("set_window_attr", {}, {&attr, &black});
    const ZenTuple zero = IntTuple(0), size = IntTuple(16), mode("buffer"), machine("");
    if (CallLibraryOperator("open_window", {}, {&zero, &zero, &size, &size, &zero, &mode, &machine},
                            &out) == Z_MSG_TRUE)
      window = out.control[0];
    if (!saved.control.empty())
      CallLibraryOperator("set_window_attr", {}, {&attr, &saved.control[0]});
  }
  ~HiddenWindow() {
    if (window.length > 0)
      CallLibraryOperator("close_window", {}, {&window});
  }
  ZenTuple window;
};

std::vector<std::string> TextsOf(const ZenTuple &tuple) {
  std::vector<std::string> texts;
  for (Zlong i = 0; i < tuple.length; ++i)
    if (tuple[i].GetType() == Z_TYPE_STRING)
      texts.push_back(tuple[i].GetString());
  return texts;
}
} // namespace

QIcon FilledColorIcon(const QColor &color, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(QColor(color.red(), color.green(), color.blue(), 255));
  return QIcon(pixmap);
}

std::vector<std::string> QueryDisplayShapes() {
  ZuiLibraryOutputs out;
  if (CallLibraryOperator("query_shape", {}, {}, &out) != Z_MSG_TRUE || out.control.empty())
    return {};
  return TextsOf(out.control[0]);
}

QIcon ZuiColorSet::GetIcon(const std::string &name) { return icons[name]; }

QIcon GetColoredIcon(int n) {
  if (n == 3 || n == 6 || n == 12)
    return QIcon::fromTheme(QString("color%1_circle_korvane").arg(n));
  return FilledColorIcon(Qt::white, 15);
}

ZuiColorSet BuildColorSet(bool withColored, std::vector<std::string> *lookUpTables) {
  ZuiColorSet set;
  HiddenWindow probe;
  if (lookUpTables && probe.window.length > 0) {
    ZuiLibraryOutputs luts;
    if (CallLibraryOperator("query_lut", {}, {&probe.window}, &luts) == Z_MSG_TRUE && !luts.control.empty())
      *lookUpTables = TextsOf(luts.control[0]);
  }
  if (withColored) {
    ZuiLibraryOutputs counts;
    if (CallLibraryOperator("query_colored", {}, {}, &counts) == Z_MSG_TRUE)
      for (Zlong i = 0; i < counts.control[0].length; ++i) {
        const Zlong n = counts.control[0].GetL(i);
        const std::string name = "colored " + std::to_string(n);
        set.names.push_back(name);
        set.colors[name] = Qt::white;
        set.icons[name] = GetColoredIcon(static_cast<int>(n));
      }
  }
  if (probe.window.length == 0)
    return set;
  ZuiLibraryOutputs names, rgb;
  if (CallLibraryOperator("query_color", {}, {&probe.window}, &names) != Z_MSG_TRUE)
    return set;
  const ZenTuple &list = names.control[0];
  if (CallLibraryOperator("set_color", {}, {&probe.window, &list}) != Z_MSG_TRUE ||
      CallLibraryOperator("get_rgb", {}, {&probe.window}, &rgb) != Z_MSG_TRUE)
    return set;
  for (Zlong i = 0; i < list.length && i < rgb.control[0].length; ++i) {
    if (list[i].GetType() != Z_TYPE_STRING)
      continue;
    const std::string name = list[i].GetString();
    const QColor color(static_cast<int>(rgb.control[0].GetL(i)),
                       static_cast<int>(rgb.control[1].GetL(i)),
                       static_cast<int>(rgb.control[2].GetL(i)), 255);
    set.names.push_back(name);
    set.colors[name] = color;
    set.icons[name] = FilledColorIcon(color, 15);
  }
  return set;
}

std::string PickUnusedColorName(const ZuiColorSet &set, const std::list<std::string> &excluded,
                                const std::list<QColor> &usedColors,
                                const std::string &preferred) {
  auto free = [&](const std::string &name) {
    if (std::find(excluded.begin(), excluded.end(), name) != excluded.end())
      return false;
    auto color = set.colors.find(name);
    const QColor c = color == set.colors.end() ? QColor() : color->second;
    return std::find(usedColors.begin(), usedColors.end(), c) == usedColors.end();
  };
  if (free(preferred))
    return preferred;
  for (const std::string &name : set.names)
    if (free(name))
      return name;
  return "blue";
}
