#include "gui/ZuiConvert.h"

#include "execution/ZenEngine.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "infra/ZbException.h"
#include "utilities/ZenTuple.h"

#include <zarvik/zoperators.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

#include <cmath>

namespace {
// Runs a library operator that has only control parameters; false when it
// does not exist or fails.
bool CallControlOperator(const char *name, const std::vector<const ZenTuple *> &inputs,
                         std::vector<ZenTuple> &outputs) {
  const int op = ZFindProcNumber(name);
  if (op < 0)
    return false;
  std::vector<Zctuple> in;
  for (const ZenTuple *t : inputs)
    in.push_back(*t);
  std::vector<Zctuple> out(static_cast<size_t>(ZOIGet_NumOutpCtrlPar(op)));
  std::vector<Zkey> outObj(static_cast<size_t>(ZOIGet_NumOutpObjPar(op)), Z_NO_OBJECT);
  const Zerror err = T_call_zarvik_by_id(op, nullptr, outObj.data(), in.data(), out.data());
  outputs.clear();
  for (Zctuple &t : out) {
    outputs.emplace_back();
    if (t.capacity != Z_CAPACITY_NOT_PRODUCED) {
      if (t.capacity == 0)
        t.elem = &t;
      outputs.back().Adopt(t);
    }
  }
  return err == Z_MSG_TRUE;
}

double Scale(double x) {
  const double a = std::fabs(x);
  return a < 0.1 ? 1e6 : a < 1 ? 1e5 : a < 10 ? 1e4 : a < 100 ? 1e3 : 100;
}

QString FillArguments(QString text, const std::vector<std::string> &arguments) {
  for (const std::string &argument : arguments)
    text = text.arg(QString::fromUtf8(argument.c_str()));
  return text;
}
} // namespace

double FloorByMagnitude(double x) { return std::floor(x * Scale(x)) / Scale(x); }
double CeilByMagnitude(double x) { return std::ceil(x * Scale(x)) / Scale(x); }

QColor ColorFromName(const std::string &name) {
  const QColor black(0, 0, 0, 255);
  ZenTuple zero(1, Zlong(0)), size(1, Zlong(10)), father(1, Zlong(0)), mode("buffer"),
      machine("");
  std::vector<ZenTuple> window;
  if (!CallControlOperator("open_window", {&zero, &zero, &size, &size, &father, &mode, &machine},
                           window) ||
      window.empty())
    return black;
  std::vector<ZenTuple> none, rgb;
  ZenTuple colour(name);
  const bool ok = CallControlOperator("set_color", {&window[0], &colour}, none) &&
                  CallControlOperator("get_rgb", {&window[0]}, rgb) && rgb.size() == 3;
  CallControlOperator("close_window", {&window[0]}, none);
  if (!ok)
    return black;
  return QColor(int(rgb[0].GetL(0)), int(rgb[1].GetL(0)), int(rgb[2].GetL(0)), 255);
}

QColor GetStatusColor(int kind) {
  static const char *const keys[] = {"ErrorColor", "WarningColor", "OkColor"};
  if (kind < 0 || kind > 2)
    return QColor();
  return ZuiSettingsAccess::Current().Read(keys[kind], QVariant()).value<QColor>();
}

QString ColorToCssRgba(const QColor &color) {
  return QString("rgba(%1,%2,%3,%4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha());
}

QColor GrayColor(const QColor &color) {
  const int g = (11 * color.red() + 16 * color.green() + 5 * color.blue()) / 32;
  return QColor(g, g, g, 255);
}

void SetFontButtonText(QAbstractButton *button, const QFont &font) {
  const int size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSize();
  QString text = font.family() + ", " + QString::number(size);
  if (font.bold())
    text += ", bold";
  if (font.italic())
    text += ", italic";
  button->setFont(font);
  button->setText(text);
}

void AppendShortcutToToolTip(QAction *action) {
  action->setToolTip(action->toolTip() + " (" +
                     action->shortcut().toString(QKeySequence::PortableText) + ")");
}

void AppendShortcutToToolTip(QAbstractButton *button) {
  button->setToolTip(button->toolTip() + " (" +
                     button->shortcut().toString(QKeySequence::PortableText) + ")");
}

int SetToolButtonObjectNames(QObject *parent, const QString &prefix) {
  int count = 0;
  for (QObject *child : parent->children()) {
    auto *button = qobject_cast<QToolButton *>(child);
    if (button && button->defaultAction()) {
      button->setObjectName(prefix + "_ToolButton_" + button->defaultAction()->objectName());
      ++count;
    }
  }
  return count;
}

QString TranslateMessage(const ZuiTranslatableMessage &message) {
  return FillArguments(QCoreApplication::translate(message.context.c_str(), message.source.c_str()),
                       message.arguments);
}

QString UntranslatedMessage(const ZuiTranslatableMessage &message) {
  return FillArguments(QString::fromUtf8(message.source.c_str()), message.arguments);
}

void RunCapturingAnnouncedException(const std::function<void()> &fn) {
  QObject *application = QCoreApplication::instance();
  QMetaObject::invokeMethod(application, "ClearLastZbException");
  QMetaObject::invokeMethod(application, "EnableAnnounceException", Q_ARG(bool, false));
  try {
    fn();
  } catch (...) {
    QMetaObject::invokeMethod(application, "EnableAnnounceException", Q_ARG(bool, true));
    throw;
  }
  QMetaObject::invokeMethod(application, "EnableAnnounceException", Q_ARG(bool, true));
  auto *caught = application->property("LastZbException").value<ZbException *>();
  if (caught && caught->GetCode() != 0)
    caught->Throw();
}

bool IsRemoteDebuggingActive() { return ZenEngine::IsDebugClientConnected(); }
