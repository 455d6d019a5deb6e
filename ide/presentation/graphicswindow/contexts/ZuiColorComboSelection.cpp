#include "graphicswindow/contexts/ZuiColorComboSelection.h"

#include "graphicswindow/contexts/ZuiObjGraphicsContext.h"

#include <QComboBox>

void ApplyColorComboSelection(QComboBox *combo, ZuiObjGraphicsContext *context) {
  const QString text = combo->currentText();
  const QString prefix = QStringLiteral("colored ");
  if (text.startsWith(prefix)) {
    context->SetColored(text.mid(prefix.size()).toUInt(nullptr, 10), true);
    return;
  }
  context->SetColored(1, true);
  context->SetColor(text.toUtf8().toStdString(), true);
}
