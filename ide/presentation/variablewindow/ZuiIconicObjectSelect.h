//===- ZuiIconicObjectSelect.h - The objects of one iconic variable -*- C++ -*-===//
//
// Follows one variable instance and lists its single objects (one line per
// object, per channel of a multi-channel image, per vector element) through
// a view; resolves a line back into an object. Changes published on the
// execution thread only end the following and hand a shared copy of the
// value to the GUI thread, where the list and the held content change.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_VARIABLEWINDOW_ZUIICONICOBJECTSELECT_H
#define ZEPH_IDE_VARIABLEWINDOW_ZUIICONICOBJECTSELECT_H

#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "utilities/ZenZobject.h"
#include "utilities/values/ZenValueContainer.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class ZbChangeContext;
class ZenVariableInst;

/// What the controller needs of the list.
class ZuiIconicObjectSelectView {
public:
  virtual ~ZuiIconicObjectSelectView() = default;
  virtual void ClearObjectList() = 0;
  virtual void AddObjectItem(const QString &text, const QList<int> &path, int channel) = 0;
  virtual void ObjectListFilled() = 0;
  virtual void ShowNoVariable() = 0;
};

class ZuiIconicObjectSelect : public QObject, public ZbSubscriber {
  Q_OBJECT
public:
  static constexpr int64_t kNoCall = 0x7fffffff;

  explicit ZuiIconicObjectSelect(ZuiIconicObjectSelectView *view);
  ~ZuiIconicObjectSelect() override;

  ZbPublisher &GetPublisher() { return publisher; }
  void SetVariableInst(ZenVariableInst *inst);
  ZenVariableInst *GetCurrentInst() const { return currentInst; }
  /// Lists the instance's value; any thread (the list changes on the GUI
  /// thread).
  void Fill(ZenVariableInst *inst);
  void FillFromObject(const ZenZobject &object);
  void FillFromVector(const ZenValueContainer &value);
  bool ResolveItem(const QList<int> &path, int channel, ZenZobject &out) const;
  bool HoldsContent() const;
  int ContentVectorDim() const;
  void Reset();

private:
  void AddVectorItems(const ZenValueContainer &value, int depth, const QList<int> &path);
  void AddObjectItems(const ZenZobject &object, int depth, const QList<int> &path);
  bool ResolveVectorPath(const QList<int> &path, ZenZobject &out) const;
  void OnVariableChange(ZbChangeContext *context);
  void OnProcedureChange(ZbChangeContext *context);
  void LoseVariable();

  ZbPublisher publisher;
  std::unique_ptr<ZenZobject> ownedObject;
  ZenValueContainer heldValue;
  std::atomic<int64_t> callIndex{kNoCall};
  ZenVariableInst *currentInst = nullptr;
  ZuiIconicObjectSelectView *view;
};

#endif
