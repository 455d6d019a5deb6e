// Visualization > Display: the iconic variables of the variable window's
// current procedure call (or its global variables) offered for display in
// the window that program output goes to.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/mainwindow/ZuiMainWndForm.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenProcCall.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "utilities/ZenZobject.h"
#include "utilities/values/ZenValueContainer.h"
#include "variablewindow/ZuiIconicVarWdg.h"
#include "variablewindow/ZuiVarWdg.h"
#include "variablewindow/ZuiVarWnd.h"

#include <QAction>
#include <QMenu>

#include <list>
#include <string>

namespace {
bool HoldsObject(const ZenValueContainer &value) {
  ZenZobject object(true);
  return value.GetIconic(object) && object.HasKey();
}

bool IsDefined(ZenVariableInst *instance) {
  try {
    return instance && instance->IsDefined();
  } catch (...) {
    return false; // a value that cannot be read is not shown
  }
}

// The global view of the variable window, else the call it shows; both
// null without a variable widget.
ZuiVarWdg *CurrentVarWdg() {
  ZuiVarWnd *window = ZuiVarWnd::Instance();
  return window ? window->ActiveVarWdg() : nullptr;
}

ZenVariableInst *GlobalInstance(const std::string &name) {
  ZenGlobalVarMngr *globals = ZenGlobalVarMngr::Instance();
  return globals ? globals->GetGlobalInst(name) : nullptr;
}

// The value a menu entry of `name` stands for, or null.
ZenVariableInst *DisplayableInstance(ZuiVarWdg *view, const std::string &name) {
  if (view && view->IsGlobalView())
    return GlobalInstance(name);
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  ZenProcCall *call = manager ? manager->GetActProcCall() : nullptr;
  ZenProcedure *procedure = call ? call->GetProcedure() : nullptr;
  ZenVariable *variable = procedure ? procedure->FindVariable(name) : nullptr;
  if (!variable || variable->GetTypeDescr().kind != ZenVarType::KindIconic)
    return nullptr;
  return variable->GetInstFor(call);
}
} // namespace

bool ZuiProgActionHandler::FindObjectElementPath(const ZenValueContainer &value, std::string &suffix) {
  const ZenVarType type = value.GetTypeDescr();
  if (type.dimension <= 0)
    return type.kind == ZenVarType::KindIconic && HoldsObject(value);
  const auto &elements = value.GetVector();
  for (size_t i = 0; i < elements.size(); ++i) {
    std::string inner = suffix;
    if (FindObjectElementPath(elements[i], inner)) {
      suffix = ".at(" + std::to_string(i) + ")" + inner;
      return true;
    }
  }
  return false;
}

void ZuiProgActionHandler::BuildDisplayObjMenu() {
  QMenu *menu = m_form->menuDisplayObj;
  menu->clear();
  ZuiVarWdg *view = CurrentVarWdg();
  if (!view)
    return;
  const bool global = view->IsGlobalView();
  ZenProcCall *call = view->GetProcCall();
  std::list<ZenVariable *> candidates;
  if (global) {
    if (ZenGlobalVarMngr *globals = ZenGlobalVarMngr::Instance())
      globals->CollectIconicGlobals(candidates);
  } else if (ZenProcedure *procedure = call ? call->GetProcedure() : nullptr) {
    std::list<std::string> names;
    procedure->CollectVariablesWithPrefix(std::string(), names);
    for (const std::string &name : names)
      if (ZenVariable *variable = procedure->FindVariable(name))
        candidates.push_back(variable);
  } else {
    return;
  }
  // Images, regions, contours, vectors: one group each, in this order.
  QList<ZenVariable *> groups[4];
  for (ZenVariable *variable : candidates) {
    if (variable->GetTypeDescr().kind != ZenVarType::KindIconic || variable->IsUnresolvedRef())
      continue;
    ZenVariableInst *instance = global ? GlobalInstance(variable->GetName()) : variable->GetInstFor(call);
    if (!IsDefined(instance))
      continue;
    if (variable->GetVectorDim() > 0) {
      std::string suffix;
      if (FindObjectElementPath(instance->GetValue(), suffix))
        groups[3] << variable;
      continue;
    }
    ZenZobject object(true);
    if (!instance->GetValue().GetIconic(object) || !object.HasKey() || object.IsEmpty())
      continue;
    if (object.IsImage())
      groups[0] << variable;
    else if (object.IsRegion())
      groups[1] << variable;
    else if (object.IsXld())
      groups[2] << variable;
  }
  for (const QList<ZenVariable *> &group : groups) {
    if (group.isEmpty())
      continue;
    if (!menu->isEmpty())
      menu->addSeparator();
    for (ZenVariable *variable : group) {
      const QString name = QString::fromStdString(variable->GetName());
      QAction *entry = menu->addAction(name);
      ZuiIconicVarWdg *tile = view->FindIconicVarWdg(name);
      if (const QImage *thumbnail = tile ? tile->IconImage() : nullptr)
        if (!thumbnail->isNull())
          entry->setIcon(QIcon(QPixmap::fromImage(thumbnail->scaled(16, 16))));
    }
  }
}

void ZuiProgActionHandler::DisplayObjSlot(QAction *entry) {
  ZuiGraphicsWnd *window = m_mainWindow ? m_mainWindow->GetActiveGraphicsWnd() : nullptr;
  if (!window)
    return;
  const std::string name = entry->text().toStdString();
  ZenVariableInst *instance = DisplayableInstance(CurrentVarWdg(), name);
  if (!IsDefined(instance))
    return;
  window->DisplayVariable(instance, false, false);
  if (!m_mainWindow->GetFlag2020())
    return;
  std::string text = name;
  const ZenValueContainer &value = instance->GetValue();
  if (value.GetTypeDescr().dimension > 0) {
    std::string suffix;
    if (FindObjectElementPath(value, suffix))
      text += suffix;
  }
  window->InsertGeneratedCodeLine("dev_display", 0, text);
}
