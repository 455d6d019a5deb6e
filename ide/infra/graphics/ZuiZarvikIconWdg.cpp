#include "graphics/ZuiZarvikIconWdg.h"

#include "graphics/ZuiIconicConvert.h"
#include "themes/ZuiThemeManager.h"

#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/ZenZobject.h"
#include "utilities/library/ZenZarvik.h"
#include "utilities/values/ZenValueContainer.h"

#include <QPainter>

namespace {
// Marker pixmaps of the theme manager: placeholders of states 1 to 5,
// then the two overlay markers.
int PlaceholderKey(int state) {
  switch (state) {
  case ZuiZarvikIconWdg::Undefined: return 12;
  case ZuiZarvikIconWdg::EmptyTuple: return 13;
  case ZuiZarvikIconWdg::EmptyVector: return 14;
  case ZuiZarvikIconWdg::UndefinedVector: return 15;
  default: return 16;
  }
}

void CollectInto(const ZenValueContainer &value, int64_t limit, ZenZobject &out) {
  const ZenVarType type = value.GetTypeDescr();
  if (type.kind != ZenVarType::KindIconic)
    return;
  if (type.dimension == 0) {
    ZenZobject object;
    if (value.GetIconic(object) && object.HasKey())
      out.Append(object.GetKey());
    return;
  }
  for (const ZenValueContainer &element : value.GetVector()) {
    const int64_t taken = out.IsNull() ? 0 : out.CountObj();
    if (limit >= 0 && taken >= limit)
      break;
    CollectInto(element, limit < 0 ? -1 : limit - taken, out);
  }
}
} // namespace

ZuiZarvikIconWdg::ZuiZarvikIconWdg(ZenVariable *var, ZenVariableInst *varInst, QWidget *parent,
                                   Qt::WindowFlags flags)
    : QWidget(parent, flags) {
  Init();
  UpdateIconicVar(var, varInst);
}

ZuiZarvikIconWdg::ZuiZarvikIconWdg(const ZenValueContainer &value, const std::string &name,
                                   QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags) {
  Init();
  UpdateIconic(ZenLocalValueContainer(value), name);
}

ZuiZarvikIconWdg::~ZuiZarvikIconWdg() = default;

void ZuiZarvikIconWdg::Init() {
  setObjectName(QStringLiteral("ZuiZarvikIconWdg"));
  setFixedSize(64, 64);
}

void ZuiZarvikIconWdg::CollectObjects(const ZenValueContainer &value, int64_t limit,
                                      ZenZobject &out) {
  // Empty regions must survive the concatenation to be drawn as such.
  ZenZarvik::SetSystemGuard keepEmpty("store_empty_region", "true");
  out = ZenZobject();
  CollectInto(value, limit, out);
}

void ZuiZarvikIconWdg::UpdateIconicVar(ZenVariable *var, ZenVariableInst *varInst) {
  overlay = NoOverlay;
  if (varInst && varInst->IsDefined()) {
    // A shared copy: the execution thread may assign a new value meanwhile.
    const ZenLocalValueContainer value(varInst->GetValue());
    ZenVariable *owner = varInst->GetVariable();
    UpdateIconic(value, owner ? owner->GetName() : std::string());
    return;
  }
  ApplyState(var && var->GetVectorDim() >= 1 ? UndefinedVector : Undefined);
  emit IconicVarUpdated(QString());
}

void ZuiZarvikIconWdg::UpdateIconic(const ZenValueContainer &value, const std::string &name) {
  overlay = NoOverlay;
  if (!value.assigned) {
    ApplyState(Undefined);
    emit IconicVarUpdated(QString());
    return;
  }
  const QString text = QString::fromStdString(name);
  if (value.GetTypeDescr().dimension <= 0) {
    ZenZobject object;
    value.GetIconic(object);
    if (!ShowObject(object, false))
      emit IconicVarUpdated(text);
    return;
  }
  ZenZobject objects;
  CollectObjects(value, kVectorObjectLimit, objects);
  if (objects.IsNull()) {
    ApplyState(EmptyVector);
    emit IconicVarUpdated(text);
    return;
  }
  ShowObject(objects, true);
  overlay = Vector;
  update();
}

bool ZuiZarvikIconWdg::ShowObject(const ZenZobject &object, bool small) {
  if (object.IsNull()) {
    ApplyState(Undefined);
    return false;
  }
  const int64_t count = object.CountObj();
  if (count == 0) {
    ApplyState(EmptyTuple);
    return false;
  }
  if (count > 1)
    overlay = SeveralObjects;
  if (object.IsEmpty()) {
    ApplyState(EmptyObject);
    return false;
  }
  const int side = small || count > 1 ? 60 : 64;
  if (!converter)
    converter = std::make_unique<ZuiIconicConvert>();
  QImage picture = converter->ToImage(object, side, side, 1.0, false);
  if (!picture.isNull()) {
    image = picture;
    ApplyState(Thumbnail);
  }
  return true;
}

void ZuiZarvikIconWdg::ApplyState(int newState) {
  state = newState;
  if (state == Nothing)
    image = QImage();
  else if (state != Thumbnail)
    image = ZuiThemeManager::GetMarkerPixmap(PlaceholderKey(state)).toImage();
  update();
}

void ZuiZarvikIconWdg::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (!image.isNull())
    painter.drawImage(overlay != NoOverlay ? QPoint(2, 0) : QPoint(0, 0), image);
  if (overlay == SeveralObjects)
    painter.drawPixmap(0, 48, ZuiThemeManager::GetMarkerPixmap(17));
  else if (overlay == Vector)
    painter.drawPixmap(0, 48, ZuiThemeManager::GetMarkerPixmap(18));
}
