// The Operators menu: the language's own operations and the user operators
// at construction, the vision library's operators by chapter once they are
// collected; choosing an entry shows it in the operator window.

#include "client/mainwindow/ZuiMainWnd.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/library/ZenZarvik.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QTimer>

#include <list>
#include <set>

Q_DECLARE_METATYPE(ZenProcedure *)

namespace {

QAction *AddPlainEntry(QMenu *menu, const std::string &name, const QString &statusTip) {
  QAction *action = menu->addAction(QString::fromStdString(name));
  action->setStatusTip(statusTip);
  return action;
}

/// The names of one kind of operation, split into Develop ("dev_") and
/// Control; an operation whose lookup fails is left out.
void CollectNames(int kind, std::set<std::string> &control, std::set<std::string> &develop) {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  const int count = static_cast<int>(db->GetGroup(kind).GetSize());
  for (int i = 0; i < count; ++i) {
    try {
      ZenOperatorDescr *descr = db->GetOperatorDescr(ZenOperationId(kind, i));
      if (!descr)
        continue;
      const std::string &name = descr->GetName();
      (name.rfind("dev_", 0) == 0 ? develop : control).insert(name);
    } catch (...) {
      continue;
    }
  }
}

/// The submenu of `menu` titled `title`; made and put in title order when
/// there is none (user operators).
QMenu *UserChapterMenu(QMenu *menu, const QString &title) {
  QAction *before = nullptr;
  for (QAction *entry : menu->actions()) {
    if (!entry->menu() || entry->menu()->title() > title) {
      before = entry;
      break;
    }
    if (entry->menu()->title() == title)
      return entry->menu();
  }
  auto *sub = new QMenu(title, menu);
  menu->insertMenu(before, sub);
  return sub;
}

QMenu *NewChapterMenu(QMenu *parent, const QString &chapter) {
  auto *sub = new QMenu(QStringLiteral("&") + chapter, parent);
  sub->setObjectName(QStringLiteral("menu") + chapter);
  sub->addSeparator();
  return sub;
}

} // namespace

void ZuiMainWnd::BuildOperatorMenus() {
  ZuiMainWndForm &f = m_form;
  m_disabled.SetWidgetDisabled(1, f.menuOperators, false);
  std::set<std::string> control, develop;
  CollectNames(ZenOperationId::KindInternalOperation, control, develop);
  for (const std::string &name : control)
    AddPlainEntry(f.menuControl, name, tr("Control statement"));
  for (const std::string &name : develop)
    AddPlainEntry(f.menuDevelop, name, tr("Internal operation"));
  f.menuControl->addSeparator();
  f.menuDevelop->addSeparator();
  control.clear();
  develop.clear();
  std::set<std::string> statements, operators;
  CollectNames(ZenOperationId::KindControlStatement, statements, statements);
  CollectNames(ZenOperationId::KindInternalOperator, operators, operators);
  for (const std::string &name : statements)
    AddPlainEntry(f.menuControl, name, tr("Control statement"));
  for (const std::string &name : operators)
    AddPlainEntry(f.menuDevelop, name, tr("Internal operation"));
  m_disabled.SetWidgetDisabled(1, f.menuControl, true);
  m_disabled.SetWidgetDisabled(1, f.menuDevelop, true);

  ZenOperatorDB *db = ZenOperatorDB::Instance();
  const int userCount = static_cast<int>(db->GetGroup(ZenOperationId::KindUserOperator).GetSize());
  for (int i = 0; i < userCount; ++i) {
    try {
      ZenOperatorDescr *descr = db->GetOperatorDescr(ZenOperationId(ZenOperationId::KindUserOperator, i));
      if (!descr)
        continue;
      std::list<std::string> chapters;
      descr->GetChapters(chapters);
      QMenu *menu = f.menuUser;
      for (const std::string &chapter : chapters)
        menu = UserChapterMenu(menu, QString::fromStdString(chapter));
      AddPlainEntry(menu, descr->GetName(), QString::fromStdString(descr->GetShortDescription()));
    } catch (...) {
      continue;
    }
  }
  f.menuUser->menuAction()->setVisible(userCount > 0);

  // The library's operators come from the collection thread (SetUpRunState);
  // a list that arrived before the menus were built is filed now.
  AddOperatorsToMenus(m_operators);
}

void ZuiMainWnd::AddOperatorsToMenus(const std::vector<Operator> &operators) {
  QMenu *top = m_form.menuOperators;
  for (const Operator &op : operators) {
    std::list<std::string> chapters;
    if (op.descr)
      op.descr->GetChapters(chapters);
    if (chapters.empty())
      continue;
    auto chapter = chapters.begin();
    QString title = QStringLiteral("&") + QString::fromStdString(*chapter);
    QMenu *menu = nullptr;
    for (QAction *entry : top->actions())
      if (entry->menu() && entry->text() == title) {
        menu = entry->menu();
        break;
      }
    if (!menu) {
      // Chapters go between the two separators in title order; the Legacy
      // chapter has the form's own menu.
      menu = NewChapterMenu(top, QString::fromStdString(*chapter));
      QList<QAction *> entries = top->actions();
      int first = -1;
      for (int k = 0; k < entries.size(); ++k)
        if (entries[k]->isSeparator()) {
          first = k;
          break;
        }
      QAction *before = nullptr;
      for (int k = first + 1; first >= 0 && k < entries.size(); ++k)
        if (entries[k]->isSeparator() || entries[k]->text() > title) {
          before = entries[k];
          break;
        }
      top->insertMenu(before, menu);
    }
    for (++chapter; chapter != chapters.end(); ++chapter) {
      title = QStringLiteral("&") + QString::fromStdString(*chapter);
      QAction *before = nullptr;
      for (QAction *entry : menu->actions())
        if (!entry->isSeparator() && !(entry->text() < title)) {
          before = entry;
          break;
        }
      if (before && before->text() == title && before->menu()) {
        menu = before->menu();
        continue;
      }
      QMenu *sub = NewChapterMenu(menu, QString::fromStdString(*chapter));
      menu->insertMenu(before, sub);
      menu = sub;
    }
    const QString text = QStringLiteral("&") + QString::fromStdString(op.name);
    QAction *before = nullptr;
    for (QAction *entry : menu->actions())
      if (!entry->isSeparator() && entry->text() > text) {
        before = entry;
        break;
      }
    auto *action = new QAction(text, menu);
    if (!op.shortDescription.empty())
      action->setStatusTip(QString::fromStdString(op.shortDescription));
    menu->insertAction(before, action);
  }
  top->addSeparator();
  m_disabled.SetWidgetDisabled(1, top, true);
}

void ZuiMainWnd::OperatorSelectedSlot(QAction *action) {
  if (!action || action->menu())
    return;
  QString name = action->text();
  if (name.startsWith(QLatin1Char('&')))
    name.remove(0, 1);
  InsertCodeIntoEditor(name, action->data().value<ZenProcedure *>());
}

QWidget *ZuiMainWnd::OperatorWndSlot() {
  if (!ZuiWindowManager::IsWindowKindRegistered(Zui::WindowManager::OperatorWnd))
    return nullptr;
  return DockNewWindow(Zui::WindowManager::OperatorWnd, QString(), 0, Location_OnRight);
}

void ZuiMainWnd::InsertCodeIntoEditor(const QString &name, ZenProcedure *procedure) {
  QWidget *window = OperatorWndSlot();
  if (!window)
    return;
  if (procedure)
    QMetaObject::invokeMethod(window, "FillOperatorCombo", Q_ARG(ZenProcedure *, procedure));
  else
    QMetaObject::invokeMethod(window, "ShowOperatorName", Q_ARG(QString, name));
  ActivateWidget(window);
}
