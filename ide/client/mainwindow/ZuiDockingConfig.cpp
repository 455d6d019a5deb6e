#include "client/mainwindow/ZuiDockingConfig.h"

#include "client/mainwindow/ZuiTabbingRuleGuard.h"

#include "docking/ZuiDockingWidgetFactory.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "windows/ZuiWindowKinds.h"

#include <qtadvanceddocking/DockWidget.h>

namespace {

struct ListFacts {
  bool allGraphics = true;
  bool allCanvas = true;
};

ListFacts FactsOf(const QList<ads::CDockWidget *> &docks) {
  ListFacts facts;
  for (ads::CDockWidget *dock : docks) {
    const QString className = WindowClassNameOf(dock ? dock->widget() : nullptr);
    facts.allGraphics = facts.allGraphics && className == WindowClassNameList(Zui::WindowManager::GraphicsWnd);
    facts.allCanvas = facts.allCanvas && className == WindowClassNameList(Zui::WindowManager::Canvas);
  }
  return facts;
}

} // namespace

ads::CDockManager::ConfigFlags DockingFlagsFor(ads::CDockManager::ConfigFlags flags, int floatingBehaviour) {
  using M = ads::CDockManager;
  // Floating windows as ordinary top-level windows with a minimise button:
  // the native title bar; otherwise the library's own, which maximises on a
  // double click and is always shown.
  if (floatingBehaviour == 1) {
    flags |= M::FloatingContainerForceNativeTitleBar;
    flags &= ~M::FloatingContainerForceQWidgetTitleBar;
  } else {
    flags |= M::FloatingContainerForceQWidgetTitleBar;
    flags &= ~M::FloatingContainerForceNativeTitleBar;
  }
  flags |= M::AllTabsHaveCloseButton | M::TabCloseButtonIsToolButton | M::FocusHighlighting |
           M::DockAreaHasUndockButton | M::OpaqueSplitterResize;
  // The saved layout is searched for window names, so it stays plain text.
  flags &= ~M::XmlCompressionEnabled;
  return flags;
}

void ConfigureDocking() {
  int behaviour = 0;
  {
    ZuiSettingsStore store;
    behaviour = ReadSettingInt(store, QStringLiteral("FloatingWindowsBehaviour"));
  }
  ads::CDockManager::setConfigFlags(DockingFlagsFor(ads::CDockManager::configFlags(), behaviour));
  InstallDockingWidgetFactory();
  ZuiTabbingRuleGuard::Install();
}

bool IsTabbingAllowed(const QList<ads::CDockWidget *> &source, const QList<ads::CDockWidget *> &target) {
  const ListFacts s = FactsOf(source);
  const ListFacts t = FactsOf(target);
  return (s.allGraphics && t.allGraphics) || (s.allCanvas && t.allCanvas) ||
         (!s.allGraphics && !s.allCanvas && !t.allGraphics && !t.allCanvas);
}
