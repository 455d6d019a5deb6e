//===- ZuiProcLineScrollBar.h - The listing's vertical scroll bar -*- C++ -*-===//
//
// Announces value changes after the scroll position has settled (a
// zero-delay single shot), so that the icon and profiler columns align
// with the text. Range, orientation and step changes announce nothing.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ZUIPROCLINESCROLLBAR_H
#define ZEPH_IDE_PRESENTATION_LISTING_ZUIPROCLINESCROLLBAR_H

#include <QScrollBar>

class ZuiProcLineScrollBar : public QScrollBar {
  Q_OBJECT

public:
  explicit ZuiProcLineScrollBar(QWidget *parent = nullptr) : QScrollBar(parent) {}

Q_SIGNALS:
  void SliderChanged();

protected:
  void sliderChange(SliderChange change) override;
};

#endif
