#include "widgets/ZuiDoubleSlider.h"

#include <algorithm>
#include <cmath>

namespace {
int Round(double x) { return static_cast<int>(std::floor(x + 0.5)); }

// Positions per unit: a power of ten that gives 100 to 999 steps.
double DecimalFactor(double span) {
  return span > 0 ? std::pow(10.0, 2 - std::floor(std::log10(span))) : 1.0;
}

// Positions per decade; a usable factor for empty or inverted ranges.
double LogFactor(double positions, double argument) {
  double decades = argument > 0 ? std::log10(argument) : 0;
  return decades > 0 ? positions / decades : 1.0;
}
} // namespace

ZuiDoubleSlider::ZuiDoubleSlider(QWidget *parent) : QSlider(parent) { Init(); }

ZuiDoubleSlider::ZuiDoubleSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent) {
  Init();
}

void ZuiDoubleSlider::Init() {
  m_minimum = minimum();
  m_maximum = maximum();
  m_value = value();
  m_limit = maximum();
  connect(this, qOverload<int>(&QSlider::valueChanged), this, &ZuiDoubleSlider::ValueChangedSlot);
}

void ZuiDoubleSlider::SetRange(double minimum, double maximum) {
  SetRangeWithLimit(minimum, maximum, maximum);
}

void ZuiDoubleSlider::SetRangeWithLimit(double a, double b, double c) {
  m_minimum = a;
  m_maximum = b;
  m_limit = c;
  int n = 0;
  if (c >= b) {
    m_layout = Linear;
    m_linearFactor = DecimalFactor(b - a);
    n = std::max(0, Round(m_linearFactor * (b - a)));
  } else if (a >= c) {
    m_layout = Logarithmic;
    n = 100;
    m_logFactor = LogFactor(100, b + 1 - a);
  } else {
    m_layout = Mixed;
    const double r = c - a;
    m_linearFactor = DecimalFactor(r) * 0.5;
    const int steps = Round(r * m_linearFactor);
    m_logFactor = LogFactor(steps, b + 1 - c);
    const double ln10 = 2.302585092994046;
    double join = m_logFactor / (m_linearFactor * ln10);
    int p = steps + (join > 0 ? static_cast<int>(m_logFactor * std::log10(join)) : 0);
    p = std::max(p, steps + 1);
    p = std::min(p, 2 * steps - 1);
    m_switchPosition = p;
    m_limit = a + p / m_linearFactor;
    m_logOffset = std::pow(10.0, (p - steps) / m_logFactor) - 1;
    n = 2 * steps;
  }
  QAbstractSlider::setRange(0, n);
  setPageStep((n / 100) * 10);
  setValue(m_value);
}

void ZuiDoubleSlider::setValue(double v) {
  m_value = v;
  double position = 0;
  switch (m_layout) {
  case Linear:
    position = (v - m_minimum) * m_linearFactor;
    break;
  case Logarithmic:
    position = v + 1 - m_minimum > 0 ? std::log10(v + 1 - m_minimum) * m_logFactor : 0;
    break;
  case Mixed:
    if (v <= m_limit)
      position = (v - m_minimum) * m_linearFactor;
    else if (v == m_maximum)
      position = maximum();
    else
      position = std::log10(v + 1 - m_limit + m_logOffset) * m_logFactor + maximum() / 2;
    break;
  }
  QAbstractSlider::setValue(Round(position));
}

void ZuiDoubleSlider::ValueChangedSlot(int q) {
  double v = 0;
  switch (m_layout) {
  case Linear:
    v = m_minimum + q / m_linearFactor;
    break;
  case Logarithmic:
    v = m_minimum - 1 + std::pow(10.0, q / m_logFactor);
    break;
  case Mixed:
    if (q <= m_switchPosition)
      v = m_minimum + q / m_linearFactor;
    else
      v = std::min(m_limit - 1 + std::pow(10.0, (q - maximum() / 2) / m_logFactor) - m_logOffset,
                   m_maximum);
    break;
  }
  m_value = v;
  emit valueChanged(v);
}

void ZuiDoubleSlider::SetTickInterval(double step) {
  if (step > 0)
    setTickInterval(m_layout == Linear ? Round(m_linearFactor * step) : maximum() / 2);
  else if (step == 0)
    setTickPosition(QSlider::NoTicks);
  else
    setTickInterval(maximum());
}
