//===- ZuiConvert.h - Conversion and presentation helpers -------*- C++ -*-===//
//
// Tuples in settings values, axis-limit rounding, colours by name or from
// the settings, button and tool-tip texts, tool-button object names, the
// texts of translatable messages, and two helpers around exceptions.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUICONVERT_H
#define ZEPH_IDE_GUI_ZUICONVERT_H

// Tuples in settings values (TupleToVariant, ReadTupleFromVariant) have one
// implementation, with the settings store.
#include "infra/settings/ZuiSettingTuple.h"
#include <QColor>
#include <QString>
#include <QVariant>

#include "infra/ZbException.h"

#include <zarvik/ztypes.h>

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QObject;
class ZenTuple;


double FloorByMagnitude(double x);
double CeilByMagnitude(double x);

/// The library's colour of a name; opaque black when it has none.
QColor ColorFromName(const std::string &name);
/// 0 "ErrorColor", 1 "WarningColor", 2 "OkColor"; invalid otherwise.
QColor GetStatusColor(int kind);
QString ColorToCssRgba(const QColor &color);
QColor GrayColor(const QColor &color);

void SetFontButtonText(QAbstractButton *button, const QFont &font);
void AppendShortcutToToolTip(QAction *action);
void AppendShortcutToToolTip(QAbstractButton *button);
int SetToolButtonObjectNames(QObject *parent, const QString &prefix);

/// A message to translate: context, source text and its arguments (UTF-8).
struct ZuiTranslatableMessage {
  std::string context;
  std::string source;
  std::vector<std::string> arguments;
};
QString TranslateMessage(const ZuiTranslatableMessage &message);
QString UntranslatedMessage(const ZuiTranslatableMessage &message);

/// Runs `fn` with the application's exception announcement off and throws
/// what the event dispatch caught meanwhile.
void RunCapturingAnnouncedException(const std::function<void()> &fn);
bool IsRemoteDebuggingActive();

/// The application object keeps the last exception its event dispatch caught.
Q_DECLARE_METATYPE(ZbException *)

#endif
