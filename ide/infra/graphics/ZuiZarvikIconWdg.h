//===- ZuiZarvikIconWdg.h - A 64 x 64 picture of an iconic value -*- C++ -*-===//
//
// Shows an iconic variable (an image, a region, a contour, a tuple or a
// vector of them) as a thumbnail drawn by the library, or, when there is
// nothing to draw, as a placeholder that says why. A marker in the lower
// left corner tells that the value holds several objects or is a vector.
// The picture is kept until the next update: redrawing is the caller's
// decision (the variable window asks only when the variable changed).
// GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICS_ZUIZARVIKICONWDG_H
#define ZEPH_IDE_GRAPHICS_ZUIZARVIKICONWDG_H

#include "infra/notify/ZbSubscriber.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <string>

class ZenValueContainer;
class ZenVariable;
class ZenVariableInst;
class ZenZobject;
class ZuiIconicConvert;

class ZuiZarvikIconWdg : public QWidget, public ZbSubscriber {
  Q_OBJECT
public:
  /// What is shown; states 1 to 5 are placeholders.
  enum State {
    Nothing = 0,
    Undefined = 1,
    EmptyTuple = 2,
    EmptyVector = 3,
    UndefinedVector = 4,
    EmptyObject = 5,
    Thumbnail = 6,
  };
  enum Overlay { NoOverlay = 0, SeveralObjects = 1, Vector = 2 };
  /// At most this many objects of a vector are drawn.
  static constexpr int kVectorObjectLimit = 100;

  ZuiZarvikIconWdg(ZenVariable *var, ZenVariableInst *varInst, QWidget *parent,
                   Qt::WindowFlags flags = Qt::WindowFlags());
  ZuiZarvikIconWdg(const ZenValueContainer &value, const std::string &name, QWidget *parent,
                   Qt::WindowFlags flags = Qt::WindowFlags());
  ~ZuiZarvikIconWdg() override;

  int GetState() const { return state; }
  int GetOverlay() const { return overlay; }
  /// The picture shown (placeholder or thumbnail); null before the first.
  const QImage &GetImage() const { return image; }

  /// The objects of a value, vectors flattened in order, at most about
  /// `limit` of them (negative: all); no key for a value without objects.
  static void CollectObjects(const ZenValueContainer &value, int64_t limit, ZenZobject &out);

signals:
  /// A placeholder was shown: the empty name for an undefined value, the
  /// variable's name for a value without objects.
  void IconicVarUpdated(const QString &name);

public slots:
  void UpdateIconicVar(ZenVariable *var, ZenVariableInst *varInst);
  void UpdateIconic(const ZenValueContainer &value, const std::string &name);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void Init();
  bool ShowObject(const ZenZobject &object, bool small);
  void ApplyState(int newState);

  QImage image;
  int overlay = NoOverlay;
  int state = Nothing;
  std::unique_ptr<ZuiIconicConvert> converter;
};

#endif
