//===- ZuiIconicVarWdg.h - The tile of one iconic variable ------*- C++ -*-===//
//
// A framed 64 x 64 thumbnail of the variable's value with the kind pixmap
// and the name below. The thumbnail is drawn by the library and kept until
// the variable changes. A press selects the tile, a double click displays
// the value in the active graphics window, Ctrl + double click inserts a
// dev_display line. Value changes published on the execution thread only
// record the change and queue the redraw on the GUI thread.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_VARIABLEWINDOW_ZUIICONICVARWDG_H
#define ZEPH_IDE_VARIABLEWINDOW_ZUIICONICVARWDG_H

#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenProcCall.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "utilities/ZenZobject.h"

#include <QFrame>
#include <QList>
#include <QVariant>

#include <atomic>

class QLabel;
class QMenu;
class ZbChangeContext;
class ZenValueContainer;
class ZenVariableInst;
class ZuiVarWdg;
class ZuiZarvikIconWdg;

class ZuiIconicVarWdg : public QFrame, public ZbSubscriber {
  Q_OBJECT
public:
  ZuiIconicVarWdg(ZenVariable *variable, ZenProcCall *call, ZuiVarWdg *owner, QWidget *parent);
  ~ZuiIconicVarWdg() override;

  ZbPublisher &GetPublisher() { return publisher; }
  ZenVariable *GetVariable() const { return variable.Get(); }
  const QString &GetName() const { return name; }
  ZuiVarWdg *GetOwner() const { return owner; }
  ZuiZarvikIconWdg *IconView() const { return iconView; }
  ZenVariableInst *GetVariableInst() const;

  void AttachToVariable();
  void DetachFromVariable();
  void SetProcCall(ZenProcCall *newCall, bool widgetCallChanged);

  void SetSelected(bool selected);
  bool IsSelected() const;
  void SetFoundMark();
  void ClearFoundMark();
  void SetModifiedMark();
  void ClearModifiedMark();
  bool HasFoundMark() const { return foundMark.load(); }
  bool HasModifiedMark() const { return modifiedMark.load(); }
  bool NeedsUpdate() const { return needsUpdate.load(); }
  /// Whether the value changed since the last run command (or edit).
  bool ChangedInRun() const { return changedInRun.load(); }
  void ForgetChange() { changedInRun.store(false); }
  void UpdateBackground();
  void UpdateIcon(bool onlyIfPending);
  void UpdateKindPixmap();
  /// The thumbnail shown, or null without icon view.
  const QImage *IconImage() const;
  bool IsOwnerCurrent() const;

  /// The description of the variable and its value (tool tip).
  QString DescriptionText() const;
  void UpdateToolTip();

  /// The first plain iconic value of a value, depth first; `path` gets one
  /// ".at(i)" per vector level, outermost first.
  static bool FindFirstObject(const ZenValueContainer &value, ZenZobject &object, QString *path);
  /// The object that an element entry of the context menu names: element
  /// indices of every level, then the object number.
  static bool ResolveElementObject(const ZenValueContainer &value, const QList<int> &codes, ZenZobject &object);
  void AddVectorMenuEntries(const ZenValueContainer &value, QMenu *menu, const QVariantList &prefix);

  /// Handler of the variable's value channel; runs on the publishing thread.
  void OnVariableChange(ZbChangeContext *context);

signals:
  void DoInsertCode(const QString &iconicName);
  void DoDisplayObject(const ZenZobject &obj, const QString &name);
  void DoDisplayObject2(const ZenZobject &obj, const QString &name, int chNr, int objNr, const QString &title);

public slots:
  void ShowContextMenu(const QPoint &p);
  void ContextActionTriggered(QAction *ac);
  void InsertCodeSlot(const QString &iconicName);
  void DisplayObjectSlot(const ZenZobject &obj, const QString &name);
  void DisplayObject2Slot(const ZenZobject &obj, const QString &name, int chNr, int objNr, const QString &title);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void enterEvent(QEvent *event) override;

private:
  void BuildTile();

  ZbPublisher publisher;
  ZbAutoRefPtr<ZenVariable> variable;
  QString name;
  ZuiZarvikIconWdg *iconView = nullptr;
  QLabel *kindLabel = nullptr;
  QLabel *nameLabel = nullptr;
  ZuiVarWdg *owner;
  std::atomic<bool> needsUpdate{false};
  std::atomic<bool> foundMark{false};
  std::atomic<bool> modifiedMark{false};
  std::atomic<bool> changedInRun{false};
  ZbAutoRefPtr<ZenProcCall> call;
};

Q_DECLARE_METATYPE(ZenZobject)

#endif
