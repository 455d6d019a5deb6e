#include "gui/ZuiExceptionText.h"

#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "infra/ZenErrorCodeText.h"
#include "infra/ZenException.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <QObject>

#include <mutex>

namespace {
// Copies of one exception on several threads share its user data.
std::mutex g_userDataLock;

QString Str(const std::string &text) { return QString::fromUtf8(text.c_str()); }

// "\n<first> (<label>: <number>)" or, without a first part, "\n<label>: <number>".
QString CodeBlock(const QString &first, const QString &label, qint64 number) {
  if (first.isEmpty())
    return QString("\n%1: %2").arg(label).arg(number);
  return QString("\n%1 (%2: %3)").arg(first, label).arg(number);
}

QString LibraryBlock(const QString &message, const QString &libraryText, int extCode,
                     bool joinBoth) {
  if (!libraryText.isEmpty()) {
    QString first = message.isEmpty() ? libraryText
                    : joinBoth        ? message + "\n" + libraryText
                                      : message;
    return CodeBlock(first, QObject::tr("ZARVIK error code"), extCode);
  }
  return CodeBlock(message, QObject::tr("User code"), extCode);
}

QString OperatorErrorBlock(ZbException &exception, const QString &message, int extCode) {
  std::lock_guard<std::mutex> lock(g_userDataLock);
  if (auto *cached = dynamic_cast<ZbException::StringUserData *>(exception.GetUserData()))
    return Str(cached->GetString());
  QString block =
      LibraryBlock(message, Str(ZenZarvik::GetErrorText(extCode)), extCode, false);
  auto *engine = dynamic_cast<ZenException *>(&exception);
  if (engine && engine->IsExtendedErrorSet()) {
    block += QString("\n\n%1: %2").arg(QObject::tr("Extended error code"))
                 .arg(engine->extendedErrorCode);
    if (!engine->extendedErrorMessage.empty())
      block += QString(":\n%1").arg(Str(engine->extendedErrorMessage));
  }
  exception.SetUserData(new ZbException::StringUserData(block.toStdString()));
  return block;
}

QString InternalOperationBlock(ZbException &exception, const QString &message, int extCode) {
  std::lock_guard<std::mutex> lock(g_userDataLock);
  auto *data = dynamic_cast<ZenIntOperationExcData *>(exception.GetUserData());
  if (!data)
    return QString();
  QString block =
      QString("\n%1:").arg(QObject::tr("The error occurred in operation '%1'")
                               .arg(Str(data->operationName)));
  if (data->errorCode == 21000) {
    QString libraryText = Str(ZenZarvik::GetErrorText(extCode));
    if (libraryText.isEmpty())
      block += QString("\nZARVIK %1: %2").arg(QObject::tr("error code")).arg(extCode);
    else
      block += QString("\n%1 (%2)").arg(libraryText).arg(extCode);
  } else {
    QString inner = Str(ZenErrorCodeText(static_cast<int>(data->errorCode)));
    if (!inner.isEmpty())
      block += "\n" + inner;
  }
  if (!message.isEmpty())
    block += "\n" + message;
  return block;
}

QString ThrownValueBlock(ZbException &exception) {
  std::lock_guard<std::mutex> lock(g_userDataLock);
  auto *data = dynamic_cast<ZenException::UserThrowData *>(exception.GetUserData());
  if (!data)
    return QString();
  std::string value;
  data->GetTuple().ToString(value, 300);
  return "\n" + QObject::tr("User data:") + "\n    " + Str(value);
}
} // namespace

QString ZbExceptionToText(ZbException &exception) {
  const int code = exception.GetCode();
  const int extCode = exception.GetExtCode();
  const QString message = Str(exception.GetMessage());
  QString text = Str(exception.GetCodeText());
  if (code != 21000 && code != 21012)
    text += QString(" (%1: %2)").arg(QObject::tr("Zephrel error code")).arg(code);
  if (auto *engine = dynamic_cast<ZenException *>(&exception)) {
    if (!engine->procedureName.empty())
      text += QObject::tr("\nwhile calling '%1' in procedure '%2' line: %3.\n")
                  .arg(Str(engine->operationName), Str(engine->procedureName))
                  .arg(engine->line);
  }
  switch (code) {
  case 21000:
  case 21002:
  case 21012:
    text += OperatorErrorBlock(exception, message, extCode);
    break;
  case 23100:
  case 23101:
    text += LibraryBlock(message, Str(ZenZarvik::GetErrorText(extCode)), extCode, true);
    break;
  case 22000:
    text += InternalOperationBlock(exception, message, extCode);
    break;
  case 21001:
    text += ThrownValueBlock(exception);
    break;
  default:
    if (!message.isEmpty())
      text += "\n" + message;
  }
  return text;
}
