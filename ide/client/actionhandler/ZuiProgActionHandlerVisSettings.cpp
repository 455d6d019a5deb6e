// The Visualization menu's settings and the saving of a window's picture:
// position precision, update mode, apply immediately, interaction
// recording, and Save Window.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "client/mainwindow/ZuiMainWnd.h"
#include "client/mainwindow/ZuiMainWndForm.h"
#include "execution/ZuiExecMngr.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "gui/ZuiFileDialogs.h"
#include "gui/ZuiFileKinds.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "utilities/library/ZenZarvik.h"
#include "widgets/ZuiMessageBox.h"

#include <QAction>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString WindowImageFilter() {
  return QStringLiteral("TIFF (*.tif *.tiff);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;JPEG-XR (*.jxr);;"
                        "JPEG2000 (*.jp2);;PNG (*.png);;PostScript (*.ps);;") +
         ZuiProgActionHandler::tr("All Files") + QStringLiteral(" (*)");
}

// The filter entry that names the extension of `path`, so that the dialog
// starts with the kind of file saved last; empty when none does.
QString FilterEntryFor(const QString &filter, const QString &path) {
  const QString suffix = QFileInfo(path).suffix();
  if (suffix.isEmpty())
    return QString();
  const QRegularExpression pattern(QStringLiteral("\\*\\.") + QRegularExpression::escape(suffix) + QStringLiteral("\\b"),
                                   QRegularExpression::CaseInsensitiveOption);
  for (const QString &entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts))
    if (pattern.match(entry).hasMatch())
      return entry;
  return QString();
}
} // namespace

void ZuiProgActionHandler::SetPosPrecSlot(QAction *entry) {
  ZuiSettingsStore store;
  WriteSettingValueNotify(store, QStringLiteral("MousePrecision"), entry->data().toInt());
}

void ZuiProgActionHandler::UpdateWinSlot(QAction *entry) {
  const int mode = entry->data().toInt();
  if (mode == 0) {
    // Off: a run shows no iconic results until it stops.
    if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
      execution->SetFlag2001(entry->isChecked());
    return;
  }
  if (!entry->isChecked())
    return;
  ZuiSettingsStore store;
  WriteSettingValueNotify(store, QStringLiteral("UpdateWinSingleStep"), mode);
}

void ZuiProgActionHandler::ApplyImmediateSlot() {
  ZuiSettingsStore store;
  WriteSettingValueNotify(store, QStringLiteral("UpdateCurrentObj"), m_form->actionApplyImmediate->isChecked());
}

void ZuiProgActionHandler::RecordInteractionsSlot() {
  if (m_mainWindow)
    m_mainWindow->SetFlag2020(m_form->actionRecordInteractions->isChecked());
}

void ZuiProgActionHandler::SaveWindowSlot() {
  ZuiGraphicsWnd *window = m_mainWindow ? m_mainWindow->GetActiveGraphicsWnd() : nullptr;
  if (!window)
    return;
  ZuiSettingsStore store;
  QString path = ReadSettingString(store, QStringLiteral("SaveWindowLastDir"));
  const QString filter = WindowImageFilter();
  QString selected = FilterEntryFor(filter, path);
  for (;;) {
    path = GetSaveFileName(m_mainWindow, tr("Save graphics window into image file"), path, filter, &selected,
                           QFileDialog::DontResolveSymlinks);
    if (path.isEmpty())
      return;
    const char *format = GetImageFormatFromFileName(path);
    if (!format) {
      // A name without a known extension takes the one of the chosen filter.
      const QRegularExpressionMatch first = QRegularExpression(QStringLiteral("\\.[\\w]+")).match(selected);
      if (first.hasMatch()) {
        path += first.captured(0);
        format = GetImageFormatFromFileName(path);
      }
    }
    WriteSettingValueNotify(store, QStringLiteral("SaveWindowLastDir"), path);
    if (!format) {
      ZuiMessageBox::Warning(m_mainWindow, tr("Wrong extension\nPlease enter a file name with a valid image "
                                              "format extension or select a suitable filter."));
      continue;
    }
    const int result = window->DumpWindowToFile(path, format);
    if (result == 2)
      return;
    ZuiMessageBox::Warning(m_mainWindow, tr("Saving of window contents failed:") + QStringLiteral("\n  ") +
                                             QString::fromStdString(ZenZarvik::GetErrorText(result)) +
                                             QStringLiteral("\n") + tr("Please enter a different file name."));
  }
}
