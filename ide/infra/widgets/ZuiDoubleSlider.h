//===- ZuiDoubleSlider.h - A slider over real numbers -----------*- C++ -*-===//
//
// Linear up to a limit and logarithmic above it, so one slider covers, say,
// 2 to 10000 with fine steps at the low end. Every linear range gets at
// least 100 and fewer than 1000 steps of a decimal size; in the mixed
// layout the two parts join without a kink.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUIDOUBLESLIDER_H
#define ZEPH_IDE_WIDGETS_ZUIDOUBLESLIDER_H

#include <QSlider>

class ZuiDoubleSlider : public QSlider {
  Q_OBJECT
public:
  explicit ZuiDoubleSlider(QWidget *parent = nullptr);
  ZuiDoubleSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

  void SetRange(double minimum, double maximum);
  void SetRangeWithLimit(double minimum, double maximum, double limit);
  void SetTickInterval(double step);

  double GetValue() const { return m_value; }
  double GetLimit() const { return m_limit; }
  double GetLinearFactor() const { return m_linearFactor; }
  double GetLogFactor() const { return m_logFactor; }
  double GetLogOffset() const { return m_logOffset; }
  int GetSwitchPosition() const { return m_switchPosition; }

signals:
  void valueChanged(double value);

public slots:
  void setValue(double value);

protected slots:
  void ValueChangedSlot(int position);

private:
  enum Layout { Linear, Logarithmic, Mixed };
  void Init();

  double m_minimum;
  double m_maximum;
  double m_value;
  double m_linearFactor = 1.0;
  double m_logFactor = 1.0;
  double m_logOffset = 0;
  int m_switchPosition = 0;
  double m_limit;
  Layout m_layout = Linear;
};

#endif
