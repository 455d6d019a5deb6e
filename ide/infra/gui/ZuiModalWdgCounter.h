//===- ZuiModalWdgCounter.h - Noticing the last modal widget go -*- C++ -*-===//
//
// Work that must not interrupt a modal dialog waits for LastModalClosed,
// emitted at the first focus change after the last modal widget closed.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIMODALWDGCOUNTER_H
#define ZEPH_IDE_GUI_ZUIMODALWDGCOUNTER_H

#include <QObject>

class QWidget;

class ZuiModalWdgCounter : public QObject {
  Q_OBJECT
public:
  ZuiModalWdgCounter();

signals:
  void LastModalClosed();

public slots:
  void FocusChangedSlot(QWidget *oldWidget, QWidget *newWidget);

private:
  bool m_modalActive = false;
};

#endif
