#include "variablewindow/ZuiIconicObjectSelect.h"

#include "variablewindow/ZuiIconicFigures.h"

#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGlobal.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("ZuiIconicObjectSelect", text); }

QString Indent(int depth) { return QString(depth * 3, QLatin1Char(' ')); }

QString PixelType(const ZenZobject &image) {
  const std::string name = image.GetImageTypeName();
  return name.empty() ? QStringLiteral("undef") : QString::fromStdString(name);
}

QString ObjectText(const ZenZobject &single, int64_t n) {
  const uint32_t flags = single.GetClassFlags();
  ZuiIconicFigures::Line line, second;
  if (flags & 4)
    return Tr("Image %1  (type: '%2' channels: %3 size: (%4,%5))")
        .arg(n)
        .arg(PixelType(single))
        .arg(single.CountChannels())
        .arg(single.GetImageWidth())
        .arg(single.GetImageHeight());
  if (flags & 8)
    return Tr("Region %1  (area: %2 center: (%3,%4))")
        .arg(n)
        .arg(single.GetArea())
        .arg(single.GetCenterRow())
        .arg(single.GetCenterColumn());
  if ((flags & 16) && ZuiIconicFigures::Contour(single, line))
    return Tr("XLD contour %1  (points: %2 length: %3)").arg(n).arg(line.points).arg(line.length, 0, 'f', 2);
  if ((flags & 32) && ZuiIconicFigures::Polygon(single, line))
    return Tr("XLD polygon %1  (points: %2 length: %3)").arg(n).arg(line.points).arg(line.length, 0, 'f', 2);
  if ((flags & (64 | 128 | 256)) && ZuiIconicFigures::Parallels(single, line, second))
    return Tr("XLD parallel %1  (points: %2 || %3 length: %4 || %5)")
        .arg(n)
        .arg(line.points)
        .arg(second.points)
        .arg(line.length, 0, 'f', 2)
        .arg(second.length, 0, 'f', 2);
  return Tr("Object %1").arg(n);
}

} // namespace

ZuiIconicObjectSelect::ZuiIconicObjectSelect(ZuiIconicObjectSelectView *view)
    : heldValue(ZenVarType(0, -1)), view(view) {
  heldValue.assigned = false;
}

ZuiIconicObjectSelect::~ZuiIconicObjectSelect() { UnsubscribeAll(); }

void ZuiIconicObjectSelect::SetVariableInst(ZenVariableInst *inst) {
  if (!inst) {
    currentInst = nullptr;
    UnsubscribeAll();
    return;
  }
  ZenVariable *variable = inst->GetVariable();
  if (!variable)
    return;
  UnsubscribeAll();
  new ZbSubscriptionOC<ZuiIconicObjectSelect, ZbChangeContext>(&variable->GetChangePublisher(), this,
                                                               &ZuiIconicObjectSelect::OnVariableChange);
  if (ZenProcedure *procedure = variable->GetProcedure())
    new ZbSubscriptionOC<ZuiIconicObjectSelect, ZbChangeContext>(&procedure->GetProcPublisher(), this,
                                                                 &ZuiIconicObjectSelect::OnProcedureChange);
  Fill(inst);
  currentInst = inst;
}

void ZuiIconicObjectSelect::Fill(ZenVariableInst *inst) {
  callIndex.store(inst ? static_cast<int64_t>(inst->GetIndex()) : kNoCall);
  if (!inst)
    return;
  // A shared copy: the GUI thread lists exactly this value.
  const ZenValueContainer value(inst->GetValue());
  const ZenVarType type = value.GetTypeDescr();
  if (type.kind != ZenVarType::KindIconic || !value.assigned)
    return;
  auto fill = [this, value, type] {
    if (type.dimension == 0) {
      ZenZobject object;
      value.GetIconic(object);
      FillFromObject(object);
    } else {
      FillFromVector(value);
    }
  };
  if (IsGuiThread())
    fill();
  else
    QMetaObject::invokeMethod(this, fill, Qt::QueuedConnection);
}

void ZuiIconicObjectSelect::FillFromObject(const ZenZobject &object) {
  view->ClearObjectList();
  heldValue = ZenValueContainer(ZenVarType(0, -1));
  heldValue.assigned = false;
  ownedObject = std::make_unique<ZenZobject>(object);
  AddObjectItems(object, 0, {});
  view->ObjectListFilled();
}

void ZuiIconicObjectSelect::FillFromVector(const ZenValueContainer &value) {
  view->ClearObjectList();
  heldValue.Assign(value);
  ownedObject.reset();
  AddVectorItems(value, 0, {});
  view->ObjectListFilled();
}

void ZuiIconicObjectSelect::AddVectorItems(const ZenValueContainer &value, int depth, const QList<int> &path) {
  if (value.GetTypeDescr().dimension == 0) {
    ZenZobject object;
    value.GetIconic(object);
    AddObjectItems(object, depth, path);
    return;
  }
  const ZenValueContainer::ElementVector &elements = value.GetVector();
  for (size_t i = 0; i < elements.size(); ++i) {
    QList<int> element = path;
    element << static_cast<int>(i);
    view->AddObjectItem(Indent(depth) + Tr("Element %1").arg(i), element, 0);
    AddVectorItems(elements[i], depth + 1, element);
  }
}

void ZuiIconicObjectSelect::AddObjectItems(const ZenZobject &object, int depth, const QList<int> &path) {
  if (object.IsNull())
    return;
  const int64_t count = object.CountObj();
  for (int64_t n = 1; n <= count; ++n) {
    ZenZobject single;
    object.SelectObj(single, n);
    QList<int> line = path;
    line << static_cast<int>(n);
    view->AddObjectItem(Indent(depth) + ObjectText(single, n), line, 0);
    const int64_t channels = (single.GetClassFlags() & 4) ? single.CountChannels() : 0;
    if (channels <= 1)
      continue;
    for (int64_t c = 1; c <= channels; ++c) {
      ZenZobject channel;
      single.AccessChannel(channel, c);
      view->AddObjectItem(QStringLiteral("   ") + Indent(depth) +
                              Tr("channel: %1 (type: '%2')")
                                  .arg(c)
                                  .arg(channel.IsNull() ? QStringLiteral("-") : PixelType(channel)),
                          line, static_cast<int>(c));
    }
  }
}

bool ZuiIconicObjectSelect::ResolveVectorPath(const QList<int> &path, ZenZobject &out) const {
  if (path.isEmpty() || !heldValue.assigned || heldValue.GetTypeDescr().dimension <= 0)
    return false;
  const ZenValueContainer::ElementVector &outer = heldValue.GetVector();
  if (path[0] < 0 || static_cast<size_t>(path[0]) >= outer.size())
    return false;
  const ZenValueContainer *current = &outer[static_cast<size_t>(path[0])];
  for (int i = 1;; ++i) {
    const bool plain = current->GetTypeDescr().dimension == 0;
    if (i == path.size()) {
      if (!plain)
        return false;
      current->GetIconic(out);
      return true;
    }
    const int k = path[i];
    if (plain) {
      ZenZobject whole;
      current->GetIconic(whole);
      if (whole.IsNull() || k < 1 || k > whole.CountObj())
        return false;
      whole.SelectObj(out, k);
      return true;
    }
    const ZenValueContainer::ElementVector &inner = current->GetVector();
    if (inner.empty() || k < 0 || static_cast<size_t>(k) >= inner.size())
      return false;
    current = &inner[static_cast<size_t>(k)];
  }
}

bool ZuiIconicObjectSelect::ResolveItem(const QList<int> &path, int channel, ZenZobject &out) const {
  if (path.isEmpty())
    return false;
  ZenZobject found;
  if (ownedObject) {
    const int k = path.last();
    if (ownedObject->IsNull() || k < 1 || k > ownedObject->CountObj())
      return false;
    ownedObject->SelectObj(found, k);
  } else if (!ResolveVectorPath(path, found)) {
    return false;
  }
  if (channel > 0 && channel <= found.CountChannels()) {
    ZenZobject single;
    found.AccessChannel(single, channel);
    out = single;
  } else {
    out = found;
  }
  return true;
}

bool ZuiIconicObjectSelect::HoldsContent() const {
  return ownedObject || (heldValue.assigned && heldValue.GetTypeDescr().kind == ZenVarType::KindIconic);
}

int ZuiIconicObjectSelect::ContentVectorDim() const {
  if (ownedObject)
    return 0;
  if (heldValue.assigned && heldValue.GetTypeDescr().kind == ZenVarType::KindIconic &&
      heldValue.GetTypeDescr().dimension > 0 && !heldValue.GetVector().empty())
    return heldValue.GetTypeDescr().dimension;
  return -1;
}

void ZuiIconicObjectSelect::Reset() {
  UnsubscribeAll();
  heldValue = ZenValueContainer(ZenVarType(0, -1));
  heldValue.assigned = false;
  ownedObject.reset();
}

void ZuiIconicObjectSelect::LoseVariable() {
  QMetaObject::invokeMethod(this, [this] {
    currentInst = nullptr;
    view->ShowNoVariable();
  }, IsGuiThread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

void ZuiIconicObjectSelect::OnVariableChange(ZbChangeContext *context) {
  if (!context)
    return;
  switch (context->GetType()) {
  case ZenVariable::TypeChanged: {
    ZenVariable *variable = currentInst ? currentInst->GetVariable() : nullptr;
    if (variable && variable->GetTypeDescr().kind == ZenVarType::KindIconic)
      return;
    LoseVariable();
    return;
  }
  case ZenVariable::VariableRemoved:
  case ZenVariable::GlobalLinkChanged: LoseVariable(); return;
  case ZenVariable::InstValueChanged: {
    auto *typed = dynamic_cast<ZbObjChangeContext<ZenVariableInst> *>(context);
    ZenVariableInst *inst = typed ? typed->GetObject() : nullptr;
    ZenVariable *variable = inst ? inst->GetVariable() : nullptr;
    if (!variable || variable->GetTypeDescr().kind != ZenVarType::KindIconic)
      return;
    if (!variable->GetReference() && static_cast<int64_t>(inst->GetIndex()) != callIndex.load())
      return;
    // During a run only the first change rebuilds the list; the stop
    // resumes the following. The content itself changes on the GUI thread.
    if (ZuiExecMngr::Instance() && ZuiExecMngr::Instance()->IsRunning())
      UnsubscribeAll();
    Fill(inst);
    return;
  }
  default: return;
  }
}

void ZuiIconicObjectSelect::OnProcedureChange(ZbChangeContext *context) {
  if (context && context->GetType() == ZenProcedure::LinesDetached)
    LoseVariable();
}
