// The floating label next to the cursor: the image position and, over an
// image, its name and gray values. The owner calls ShowHidePixelInfo on
// every change of its mouse position; Ctrl hides the label.
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "graphicswindow/editmodes/ZuiEditMode.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiZarvikWdgPrivate.h"

#include "infra/settings/ZuiGlobalSwitches.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "widgets/ZuiContainers.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include <cmath>

namespace {
QString PositionText(double value, int precision) {
  if (precision < 1)
    return QString::number(static_cast<qlonglong>(std::floor(value + 0.5)));
  return QString::number(value, 'f', precision);
}

// The widget under the global cursor, found from the top-level widget there
// down through its children.
QWidget *WidgetUnderCursor() {
  const QPoint global = QCursor::pos();
  QWidget *top = QApplication::widgetAt(global);
  if (!top)
    return nullptr;
  QWidget *window = top->window();
  QWidget *child = window->childAt(window->mapFromGlobal(global));
  return child ? child : window;
}
} // namespace

QString ZuiZarvikWdg::PixelInfoText() const {
  ZuiGraphicsWnd *owner = d->mOwner;
  if (!owner)
    return QString();
  const QString theme = ZuiSettingsAccess::Current().Read("CurrentTheme", "light").toString();
  const ZuiPixelInfo &info = owner->GetPixelInfo();
  const int precision = MousePrecisionValue.load();
  QString text = QString("<table width=90><tr><td width=16><img src=:/images/") + theme +
                 "/status_pos_korvane.svg height=16 width=16></td><td>%1, %2</td></tr>";
  text = text.arg(PositionText(info.position.y(), precision),
                  PositionText(info.position.x(), precision));
  if (info.entry) {
    QString name = QString::fromUtf8(info.entry->mName.c_str());
    const Zlong count = info.entry->mObject.CountObj();
    if (count >= 2)
      name += QString(" [1/%1]").arg(count);
    std::string values;
    FormatPixelValueText(info, values, 20);
    text += QString("<tr><td></td><td><b><nobr>%1:</nobr></b></td></tr><tr><td><img "
                    "src=:/images/") +
            theme + "/status_gray_value_korvane.svg width=16 height=16></td><td>%2</td></tr>";
    text = text.arg(name, QString::fromUtf8(values.c_str()));
  }
  return text + "</table>";
}

void ZuiZarvikWdg::ShowHidePixelInfo() {
  ZuiInfoLabel *label = d->mInfoLabel.data();
  if (!label)
    return;
  if (label->palette() != QApplication::palette())
    label->setPalette(QApplication::palette());
  ZuiZarvikWdg *magnifier = d->mEditMode ? d->mEditMode->Magnifier() : nullptr;
  QWidget *underCursor = nullptr;
  ZuiGraphicsWnd *owner = d->mOwner;
  if (owner && !owner->IsInCanvas())
    underCursor = WidgetUnderCursor();
  const bool overMagnifier = magnifier && underCursor == magnifier;
  const int mode = GetEditModeType();
  bool overWidget = false;
  if (owner)
    overWidget = owner->IsInCanvas() ? underMouse()
                                     : underCursor == this || (magnifier && overMagnifier);
  const bool show = owner && owner->isVisible() && owner->IsToolTipEnabled() &&
                    !(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) &&
                    mode != 2 && mode != 3 && overWidget;
  if (show) {
    if (cursor().shape() != Qt::ArrowCursor) {
      setCursor(Qt::ArrowCursor);
      owner->SetCanvasCursor(QCursor(Qt::ArrowCursor));
    }
    ZuiInfoLabel::ShowAt(label, QCursor::pos() + QPoint(10, 10), PixelInfoText());
    return;
  }
  if (label->isVisible()) {
    if (!overMagnifier && d->mEditMode)
      d->mEditMode->Activate();
    label->hide();
  }
}
