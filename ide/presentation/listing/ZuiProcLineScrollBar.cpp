#include "listing/ZuiProcLineScrollBar.h"

#include <QPointer>
#include <QTimer>

void ZuiProcLineScrollBar::sliderChange(SliderChange change) {
  QScrollBar::sliderChange(change);
  if (change != SliderValueChange)
    return;
  QPointer<ZuiProcLineScrollBar> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self)
      Q_EMIT self->SliderChanged();
  });
}
