// The context menu of an iconic tile: display the value whole, object by
// object, channel by channel or element by element; breakpoints; the User
// tab; find; dev_display; sorting and "Update Variables".
#include "variablewindow/ZuiGlobalDeclarations.h"
#include "variablewindow/ZuiIconicVarWdg.h"
#include "variablewindow/ZuiVarDisplay.h"
#include "variablewindow/ZuiVarWdg.h"
#include "variablewindow/ZuiVarWnd.h"

#include "execution/ZuiExecMngr.h"
#include "gui/ZuiConvert.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenVarBreakpoint.h"
#include "infra/ZbException.h"
#include "utilities/values/ZenValueContainer.h"

#include <QIcon>
#include <QMenu>

namespace {

// Menus list at most this many objects, channels and vector elements; the
// object selection dialog ("...") reaches the rest.
const int kMenuLimit = 15;

enum Code {
  UpdateVariables = 0,
  SortByName = 2,
  SortByOccurrence = 3,
  AddToUserTab = 4,
  RemoveFromUserTab = 5,
  DeclaredIn = 6,
  ClearVariable = 7,
  Display = 8,
  Select = 9,
  DisplayChannel = 10,
  ClearDisplay = 12,
  InsertCode = 13,
  FindVariable = 14,
  SetBreakpoint = 16,
  ClearBreakpoint = 17,
  ActivateBreakpoint = 18,
  DeactivateBreakpoint = 19,
};

QAction *AddEntry(QMenu *menu, const QString &text, const QVariantList &codes, const char *icon = nullptr) {
  QAction *action = icon ? menu->addAction(QIcon::fromTheme(QLatin1String(icon)), text) : menu->addAction(text);
  action->setData(codes);
  return action;
}

QVariantList Codes(std::initializer_list<int> values) {
  QVariantList list;
  for (int value : values)
    list << value;
  return list;
}

void AddObjectEntries(QMenu *menu, const QVariantList &prefix, int64_t count) {
  for (int64_t n = 1; n <= count && n <= kMenuLimit; ++n) {
    QVariantList codes = prefix;
    codes << static_cast<int>(n);
    AddEntry(menu, ZuiIconicVarWdg::tr("Object %1").arg(n), codes);
  }
  if (count > kMenuLimit)
    AddEntry(menu, QStringLiteral("..."), Codes({Select}));
}

} // namespace

void ZuiIconicVarWdg::AddVectorMenuEntries(const ZenValueContainer &value, QMenu *menu, const QVariantList &prefix) {
  const ZenValueContainer::ElementVector &elements = value.GetVector();
  const bool objects = value.GetTypeDescr().dimension == 1;
  for (size_t i = 0; i < elements.size(); ++i) {
    QVariantList codes = prefix;
    codes << static_cast<int>(i);
    if (objects) {
      ZenZobject object;
      if (!FindFirstObject(elements[i], object, nullptr) || object.IsNull())
        continue;
    }
    if (static_cast<int>(i) > kMenuLimit) {
      AddEntry(menu, QStringLiteral("..."), Codes({Select}));
      return;
    }
    QMenu *sub = menu->addMenu(tr("Element %1").arg(i));
    if (objects) {
      ZenZobject object;
      FindFirstObject(elements[i], object, nullptr);
      AddObjectEntries(sub, codes, object.CountObj());
    } else {
      AddVectorMenuEntries(elements[i], sub, codes);
    }
  }
}

bool ZuiIconicVarWdg::ResolveElementObject(const ZenValueContainer &value, const QList<int> &codes,
                                           ZenZobject &object) {
  if (!value.assigned || codes.size() < 3 || value.GetTypeDescr().dimension <= 0)
    return false;
  const ZenValueContainer::ElementVector &outer = value.GetVector();
  if (codes[1] < 0 || static_cast<size_t>(codes[1]) >= outer.size())
    return false;
  const ZenValueContainer *current = &outer[static_cast<size_t>(codes[1])];
  int d = codes[1];
  int i = 2;
  for (; i < codes.size(); ++i) {
    d = codes[i];
    if (current->GetTypeDescr().dimension == 0)
      break;
    const ZenValueContainer::ElementVector &inner = current->GetVector();
    if (inner.empty() || d < 0 || static_cast<size_t>(d) >= inner.size())
      return false;
    current = &inner[static_cast<size_t>(d)];
  }
  if (current->GetTypeDescr().dimension != 0 || i >= codes.size())
    return false;
  ZenZobject whole;
  current->GetIconic(whole);
  if (d <= 0 || whole.IsNull() || d > whole.CountObj())
    return false;
  whole.SelectObj(object, d);
  return true;
}

void ZuiIconicVarWdg::ShowContextMenu(const QPoint &p) {
  ZenVariable *target = variable.Get();
  if (!target)
    return;
  QMenu menu(this);
  menu.move(mapToGlobal(p));
  const bool remote = IsRemoteDebuggingActive();
  if (ZenVariableInst *inst = GetVariableInst(); inst && inst->IsDefined()) {
    const ZenLocalValueContainer value(inst->GetValue());
    const ZenVarType type = value.GetTypeDescr();
    ZenZobject object;
    if (type.dimension == 0 && value.GetIconic(object) && !object.IsNull()) {
      AddEntry(&menu, tr("Display"), Codes({Display}));
      const int64_t count = object.CountObj();
      if (count > 1) {
        QMenu *content = menu.addMenu(tr("Display Content"));
        AddEntry(content, tr("Select..."), Codes({Select}));
        AddObjectEntries(content, Codes({Display}), count);
      } else if (object.IsImage()) {
        const int64_t channels = object.CountChannels();
        if (channels > 1) {
          QMenu *content = menu.addMenu(tr("Display Channel"));
          AddEntry(content, tr("Select..."), Codes({Select}));
          for (int64_t n = 1; n <= channels && n <= kMenuLimit; ++n)
            AddEntry(content, QString::number(n), Codes({DisplayChannel, static_cast<int>(n)}));
          if (channels > kMenuLimit)
            AddEntry(content, QStringLiteral("..."), Codes({Select}));
        }
      }
      AddEntry(&menu, tr("Clear / Display"), Codes({ClearDisplay}));
      AddEntry(&menu, tr("Clear Variable"), Codes({ClearVariable}))->setEnabled(!remote);
      menu.addSeparator();
    } else if (type.dimension != 0 && !value.GetVector().empty()) {
      QMenu *content = menu.addMenu(tr("Display Content"));
      AddEntry(content, tr("Select..."), Codes({Select}));
      AddVectorMenuEntries(value, content, Codes({Display}));
      AddEntry(&menu, tr("Clear Variable"), Codes({ClearVariable}))->setEnabled(!remote);
      menu.addSeparator();
    }
  }
  if (ZuiGlobalDeclarations::HasDeclarations(target)) {
    QMenu *declared = menu.addMenu(tr("Declared in"));
    for (const ZuiGlobalDeclarations::Entry &entry : ZuiGlobalDeclarations::EntriesOf(target))
      ZuiGlobalDeclarations::SetProcedure(AddEntry(declared, entry.text, Codes({DeclaredIn}), entry.icon),
                                          entry.procedure);
    declared->setEnabled(!declared->isEmpty());
    menu.addSeparator();
  }
  if (target->GetBreakpoint()) {
    AddEntry(&menu, tr("Clear Breakpoint on %1").arg(name), Codes({ClearBreakpoint}), "clear_breakpoint_korvane");
    if (target->GetBreakpointState() == -1)
      AddEntry(&menu, tr("Activate Breakpoint on %1").arg(name), Codes({ActivateBreakpoint}),
               "breakpoint_deactivate_korvane");
    else
      AddEntry(&menu, tr("Deactivate Breakpoint on %1").arg(name), Codes({DeactivateBreakpoint}),
               "breakpoint_deactivate_korvane");
  } else {
    AddEntry(&menu, tr("Set Breakpoint on %1").arg(name), Codes({SetBreakpoint}), "breakpoint_korvane");
  }
  menu.addSeparator();
  const bool global = owner->IsGlobalView();
  const bool userMode = owner->IsUserMode() && !global;
  if (userMode) {
    QMenu *add = new QMenu(tr("Add Variable"), &menu);
    for (int i = 0; i < owner->IconicVarCount(); ++i)
      if (ZuiIconicVarWdg *tile = owner->IconicVarWdgAt(i); tile && tile->isHidden())
        AddEntry(add, tile->GetName(), Codes({AddToUserTab, i}));
    if (!add->isEmpty())
      menu.addMenu(add);
    AddEntry(&menu, tr("Remove from User Tab"), Codes({RemoveFromUserTab}));
  } else {
    AddEntry(&menu, tr("Add to User Tab"), Codes({AddToUserTab}));
  }
  AddEntry(&menu, tr("Find Variable"), Codes({FindVariable}), "find_korvane");
  menu.addSeparator();
  const ZenVarType declared = target->GetTypeDescr();
  if (declared.kind == ZenVarType::KindIconic && declared.dimension == 0) {
    AddEntry(&menu, tr("Insert dev_display() into program"), Codes({InsertCode}), "insert_operator_korvane")
        ->setEnabled(!remote);
    menu.addSeparator();
  }
  if (!global) {
    QAction *byName = AddEntry(&menu, tr("Sort by Name"), Codes({SortByName}));
    byName->setCheckable(true);
    byName->setChecked(owner->IsSortedByName());
    QAction *byOccurrence = AddEntry(&menu, tr("Sort by Occurrence"), Codes({SortByOccurrence}));
    byOccurrence->setCheckable(true);
    byOccurrence->setChecked(!owner->IsSortedByName());
    menu.addSeparator();
  }
  QAction *update = AddEntry(&menu, tr("Update Variables"), Codes({UpdateVariables}));
  update->setCheckable(true);
  update->setChecked(ZuiExecMngr::Instance() && ZuiExecMngr::Instance()->GetUpdateVars());
  connect(&menu, &QMenu::triggered, this, &ZuiIconicVarWdg::ContextActionTriggered);
  menu.exec();
}

void ZuiIconicVarWdg::ContextActionTriggered(QAction *ac) {
  const QVariantList data = ac ? ac->data().toList() : QVariantList();
  if (data.isEmpty())
    return;
  QList<int> codes;
  for (const QVariant &value : data)
    codes << value.toInt();
  const int code = codes.first();
  if (ZenVariableInst *inst = GetVariableInst(); inst && inst->IsDefined()) {
    const ZenLocalValueContainer value(inst->GetValue());
    ZenZobject object;
    if (value.GetTypeDescr().dimension == 0 && value.GetIconic(object)) {
      switch (code) {
      case ClearVariable: inst->Clear(true); break;
      case ClearDisplay: ZuiVarDisplay::ClearActiveGraphicsWnd(); [[fallthrough]];
      case Display:
        if (codes.size() == 1 || code == ClearDisplay) {
          emit DoDisplayObject(object, name);
        } else {
          ZenZobject single;
          object.SelectObj(single, codes[1]);
          emit DoDisplayObject2(single, name, 0, codes[1], name + QLatin1Char(' ') + tr("Object %1").arg(codes[1]));
        }
        break;
      case DisplayChannel:
        if (codes.size() == 1) {
          emit DoDisplayObject(object, name);
        } else {
          ZenZobject channel;
          object.AccessChannel(channel, codes[1]);
          emit DoDisplayObject2(channel, name, codes[1], 0,
                                name + QLatin1Char(' ') + tr("Channel %1").arg(codes[1]));
        }
        break;
      case Select:
        owner->ShowObjectSelectDialog();
        owner->SetObjectForObjectSelectDialog(inst);
        break;
      default: break;
      }
    } else if (value.GetTypeDescr().dimension != 0) {
      if (code == Display && codes.size() > 1) {
        QString displayName = name;
        const int depth = value.GetTypeDescr().dimension;
        for (int i = 1; i <= depth && i < codes.size(); ++i)
          displayName += QStringLiteral(".at(%1)").arg(codes[i]);
        ZenZobject single;
        if (ResolveElementObject(value, codes, single) && !single.IsEmpty())
          emit DoDisplayObject2(single, displayName, 0, codes.last(),
                                displayName + QLatin1Char(' ') + tr("Object %1").arg(codes.last()));
      } else if (code == Select) {
        owner->ShowObjectSelectDialog();
        owner->SetObjectForObjectSelectDialog(inst);
      } else if (code == ClearVariable) {
        // Offered for vectors as for plain values, so it acts the same.
        inst->Clear(true);
      }
    }
  }
  ZenVariable *target = variable.Get();
  switch (code) {
  case UpdateVariables:
    if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
      execution->SetUpdateVars(ac->isChecked());
    break;
  case SortByName:
  case SortByOccurrence: owner->ChangeSortOrder(code == SortByName ? 0 : 1, true); break;
  case AddToUserTab:
    if (codes.size() == 1) {
      owner->UpdateIconUserTabFromSelection(true);
    } else if (ZuiIconicVarWdg *tile = owner->IconicVarWdgAt(codes[1]); tile && tile->isHidden()) {
      tile->show();
      owner->UpdateIconUserTab(tile->GetName(), true);
    }
    break;
  case RemoveFromUserTab: owner->UpdateIconUserTabFromSelection(false); break;
  case DeclaredIn: owner->ShowGlobalSlot(ac); break;
  case InsertCode: emit DoInsertCode(name); break;
  case FindVariable: owner->FindVarSlot(name); break;
  case SetBreakpoint:
  case ClearBreakpoint:
    if (target)
      target->SetBreakpoint(code == SetBreakpoint);
    break;
  case ActivateBreakpoint:
  case DeactivateBreakpoint:
    if (target && target->GetBreakpoint())
      target->GetBreakpoint()->SetEnabled(code == ActivateBreakpoint);
    break;
  default: break;
  }
}
