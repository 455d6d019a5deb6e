// The Visualization menus whose entries are the vision library's own values:
// its colours (the basic ones directly, every one in a hue sub-menu), its
// region shapes and look-up tables, and the user's custom colours of the
// output window.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "client/mainwindow/ZuiMainWnd.h"
#include "client/mainwindow/ZuiMainWndForm.h"
#include "graphics/ZuiColorSet.h"
#include "graphicswindow/contexts/ZuiGraphicsContext.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <iterator>

namespace {

bool IsBasicColor(const std::string &name) {
  static const char *const basic[] = {"black",  "white",        "red",         "green",
                                      "blue",   "cyan",         "magenta",     "yellow",
                                      "coral",  "spring green", "medium slate blue",
                                      "orange red", "goldenrod", "slate blue"};
  return std::find(std::begin(basic), std::end(basic), name) != std::end(basic);
}

/// The hue sub-menu a colour belongs to; grays have equal components.
QMenu *HueMenu(const ZuiMainWndForm &f, const QColor &c) {
  if (c.red() > c.green() && c.red() >= c.blue())
    return f.menuRed;
  if (c.green() >= c.red() && c.green() > c.blue())
    return f.menuGreen;
  if (c.blue() > c.red())
    return f.menuBlue;
  return f.menuGray;
}

void AddTexts(QMenu *menu, const std::vector<std::string> &texts) {
  for (const std::string &text : texts)
    menu->addAction(QString::fromStdString(text));
}

} // namespace

void ZuiProgActionHandler::FillLibraryValueMenus() {
  ZuiMainWndForm &f = *m_form;
  std::vector<std::string> lookUpTables;
  const ZuiColorSet colors = BuildColorSet(false, &lookUpTables);
  for (const std::string &name : colors.names) {
    const QColor color = colors.colors.at(name);
    const QIcon icon = FilledColorIcon(color, 16);
    const QString text = QString::fromStdString(name);
    if (IsBasicColor(name))
      f.menuColor->addAction(icon, text);
    HueMenu(f, color)->addAction(icon, text);
  }
  connect(f.menuColor, &QMenu::aboutToShow, this, &ZuiProgActionHandler::BuildCustomColorMenu);
  AddTexts(f.menuShape, QueryDisplayShapes());
  AddTexts(f.menuLut, lookUpTables);
}

void ZuiProgActionHandler::BuildCustomColorMenu() {
  ZuiMainWndForm &f = *m_form;
  f.menuCustom->clear();
  ZuiGraphicsWnd *window = m_mainWindow ? m_mainWindow->GetActiveGraphicsWnd() : nullptr;
  const ZenTuple custom = window ? window->GetGraphicsContext().mFreeColors : ZenTuple();
  if (custom.length > 0) {
    const ZuiColorSet colors = BuildColorSet(false);
    for (Zlong i = 0; i < custom.length; ++i) {
      if (custom[i].GetType() != Z_TYPE_STRING)
        continue;
      const std::string name = custom[i].GetString();
      const auto known = colors.colors.find(name);
      const QColor color = known != colors.colors.end() ? known->second : QColor(name.c_str());
      f.menuCustom->addAction(FilledColorIcon(color, 16), QString::fromStdString(name));
    }
  }
  f.menuCustom->setEnabled(!f.menuCustom->isEmpty());
  // The first colour after the hue sub-menus is where the keyboard starts.
  const QList<QAction *> entries = f.menuColor->actions();
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i]->isSeparator()) {
      if (i + 1 < entries.size())
        f.menuColor->setActiveAction(entries[i + 1]);
      break;
    }
}
