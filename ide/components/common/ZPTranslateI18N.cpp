#include "common/ZPTranslateI18N.h"

#include <QCoreApplication>

namespace {

QString WithArguments(QString text, const std::vector<std::string> &args) {
  for (const std::string &arg : args)
    text = text.arg(QString::fromUtf8(arg.c_str()));
  return text;
}

} // namespace

QString TranslateI18NString(const ZPCommon::I18NString &text) {
  return WithArguments(
      QCoreApplication::translate(text.GetContext().c_str(), text.GetText().c_str()),
      text.GetArgs());
}

QString I18NStringToQString(const ZPCommon::I18NString &text) {
  return WithArguments(QString::fromUtf8(text.GetText().c_str()), text.GetArgs());
}
