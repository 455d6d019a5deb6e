//===- ZuiWdgGroup.h - Optional rows behind a "more" button -----*- C++ -*-===//
//
// A group of widgets that one small toggle button shows ("+", more) and
// hides ("-", less); when shown inside a scroll area it can scroll itself
// into view once the layout has settled.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUIWDGGROUP_H
#define ZEPH_IDE_WIDGETS_ZUIWDGGROUP_H

#include <QList>
#include <QObject>

class QAbstractButton;
class QScrollArea;
class QWidget;

class ZuiWdgGroup : public QObject {
  Q_OBJECT
public:
  ZuiWdgGroup();

  void Init(QWidget *container, QAbstractButton *toggle, bool visible, bool ensureVisible);
  void AddWidget(QWidget *widget);
  void SetVisible(bool visible);
  void SetEnabled(bool enabled);
  bool IsVisible() const { return m_visible; }
  bool IsEnabled() const { return m_enabled; }

signals:
  void VisibleChanged(bool visible);
  void EnabledChanged(bool enabled);
  void EnsureWdgVisible(QScrollArea *scroll_area, QWidget *first_wdg, QWidget *last_wdg);

public slots:
  void ToggleVisible();
  void Show() { SetVisible(true); }

protected slots:
  void EnsureWdgVisibleSlot(QScrollArea *scroll_area, QWidget *first_wdg, QWidget *last_wdg);

private:
  QWidget *m_container = nullptr;
  QAbstractButton *m_toggle = nullptr;
  QList<QWidget *> m_widgets;
  bool m_visible = true;
  bool m_enabled = true;
  bool m_ensureVisible = false;
};

#endif
