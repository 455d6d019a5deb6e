//===- ZuiContainers.h - Splitters, proxy scroll bars, info labels -*- C++ -*-===//
//
// A splitter whose orientation the user switches by double-clicking its
// handle; an invisible scroll bar that drives a visible one elsewhere; a
// label that looks like a tool tip; widgets that report events as signals;
// and an event filter that shows tool tips at once.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUICONTAINERS_H
#define ZEPH_IDE_WIDGETS_ZUICONTAINERS_H

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>

class ZuiSplitter : public QSplitter {
  Q_OBJECT
public:
  explicit ZuiSplitter(QWidget *parent = nullptr);

signals:
  void splitterOrientationChanged(Qt::Orientation orientation);

public slots:
  void DirectionChangeEvent();

protected:
  QSplitterHandle *createHandle() override;
};

class ZuiSplitterHandle : public QSplitterHandle {
  Q_OBJECT
public:
  ZuiSplitterHandle(Qt::Orientation orientation, QSplitter *splitter);

signals:
  void DoubleClicked();

protected:
  void mouseDoubleClickEvent(QMouseEvent *event) override;
};

class ZuiHiddenProxyScrollBar : public QScrollBar {
  Q_OBJECT
public:
  ZuiHiddenProxyScrollBar(Qt::Orientation orientation, QScrollBar *target, QWidget *parent = nullptr);
  QSize sizeHint() const override;

signals:
  void DoAdjustSteps();

protected slots:
  void SetRangeSlot(int min, int max);
  void AdjustStepsSlot();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  QPointer<QScrollBar> m_target;
};

class ZuiInfoLabel : public QLabel {
  Q_OBJECT
public:
  explicit ZuiInfoLabel(QWidget *parent = nullptr);
  static void ShowAt(QLabel *label, const QPoint &position, const QString &text);

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
};

class ZuiWidget : public QWidget {
  Q_OBJECT
public:
  explicit ZuiWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {})
      : QWidget(parent, flags) {}

signals:
  void mousePressSignal(QMouseEvent *me);
  void keyPressSignal(QKeyEvent *ke);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
};

class ZuiListWidget : public QListWidget {
  Q_OBJECT
public:
  explicit ZuiListWidget(QWidget *parent = nullptr) : QListWidget(parent) {}

signals:
  void mouseReleased(QMouseEvent *me);
  void mouseLeftWdg(QEvent *e);
  void mouseEnteredWdg(QEvent *e);

public slots:
  void elvisHasLeftTheBuildingCleanUp() { repaint(); }

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void enterEvent(QEvent *event) override;
};

class ZuiInstantToolTipManager : public QObject {
  Q_OBJECT
public:
  explicit ZuiInstantToolTipManager(QObject *parent = nullptr) : QObject(parent) {}
  bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif
