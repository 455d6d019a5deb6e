//===- ZbException.cpp - The one exception type of the engine -------------===//

#include "infra/ZbException.h"

#include "infra/ZbErrorCodeText.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenNumber.h"

namespace {
constexpr size_t kMessageBufferSize = 2000;
} // namespace

ZbException::UserData::~UserData() = default;

void ZbThrowEmptySmartPtr() {
  throw ZbException(__FILE__, __LINE__, 20019, std::string("empty smart pointer"));
}

ZbException::ZbException(const char *, int, int code, int extCode)
    : m_data(new ZbSmartPtr<Data>(new Data(code, extCode))) {}

ZbException::ZbException(const char *, int, int code, UserData *data) {
  // Own the payload at once so that it is not lost if the record cannot be
  // allocated.
  std::unique_ptr<UserData> payload(data);
  m_data = new ZbSmartPtr<Data>(new Data(code, 0));
  Record().userData = std::move(payload);
}

ZbException::ZbException(const char *, int, int code, const std::string &message)
    : m_data(new ZbSmartPtr<Data>(new Data(code, 0))) {
  Record().message = message;
}

ZbException::ZbException(const char *, int, int code, const char *format, ...)
    : m_data(new ZbSmartPtr<Data>(new Data(code, 0))) {
  va_list args;
  va_start(args, format);
  ZbException::SetMessageV(format, args);
  va_end(args);
}

ZbException::ZbException(const char *, int, int code, int extCode,
                         const std::string &message)
    : m_data(new ZbSmartPtr<Data>(new Data(code, extCode))) {
  Record().message = message;
}

ZbException::ZbException(const ZbException &other)
    : m_data(new ZbSmartPtr<Data>(*other.m_data)) {}

ZbException &ZbException::operator=(const ZbException &other) {
  if (this != &other && m_data->Get() != other.m_data->Get()) {
    auto *shared = new ZbSmartPtr<Data>(*other.m_data);
    delete m_data;
    m_data = shared;
  }
  return *this;
}

ZbException::~ZbException() { delete m_data; }

ZbException::Data &ZbException::Record() const { return **m_data; }

ZbException *ZbException::Clone() const { return new ZbException(*this); }

void ZbException::Throw() const { throw ZbException(*this); }

void ZbException::SetError(int code, const char *format, ...) {
  Record().code = code;
  va_list args;
  va_start(args, format);
  SetMessageV(format, args);
  va_end(args);
}

void ZbException::SetError(int code, const std::string &message) {
  Record().code = code;
  Record().message = message;
}

void ZbException::SetCode(int code) {
  Record().code = code;
  Record().message.clear();
}

void ZbException::SetMessage(const char *format, ...) {
  va_list args;
  va_start(args, format);
  SetMessageV(format, args);
  va_end(args);
}

void ZbException::SetMessage(const std::string &message) {
  Record().message = message;
}

std::string ZbException::GetCodeText() const {
  return ZbErrorCodeText(Record().code);
}

void ZbException::SetExtCode(int extCode, int mode) {
  int32_t held = Record().extCode;
  if (mode == 1 && held >= 1001 && held <= 10000)
    return;
  Record().extCode = extCode;
}

void ZbException::SetUserData(UserData *data) { Record().userData.reset(data); }

const char *ZbException::GetTypeName() const { return "Zb Exception"; }

const std::string &ZbException::GetText() const {
  ComposeText();
  return Record().text;
}

void ZbException::ResetContext() {}

void ZbException::SetMessageV(const char *format, va_list args) {
  // Messages read the same under every user locale and accept the engine's
  // "I64" length modifier. Too long a text arrives cut, which is kept.
  char buffer[kMessageBufferSize];
  VFormatToBuffer(buffer, sizeof(buffer), format ? format : "", args);
  Record().message = buffer;
}

void ZbException::ComposeText() const {
  const char *typeName = GetTypeName();
  std::string codeText = GetCodeText();
  Data &data = Record();
  std::string &text = data.text;
  text.clear();
  text.reserve(std::char_traits<char>::length(typeName) + codeText.size() +
               data.message.size() + 50);
  text += typeName;
  text += "\n    ";
  text += codeText;
  text += " (";
  text += ZbTranslate("error code", nullptr, -1, "Zb");
  text += ": ";
  text += std::to_string(data.code);
  if (data.extCode != 0) {
    text += '/';
    text += std::to_string(data.extCode);
  }
  text += ")\n";
  if (!data.message.empty()) {
    text += "    ";
    text += data.message;
    if (data.message.back() != '\n')
      text += '\n';
  }
}

int32_t ZbException::GetCode() const { return Record().code; }

int32_t ZbException::GetExtCode() const { return Record().extCode; }

ZbException::UserData *ZbException::GetUserData() const {
  return Record().userData.get();
}

void ZbException::GetMessage(std::string &out, bool fallback) const {
  out = Record().message;
  if (out.empty() && fallback)
    out = GetCodeText();
}

const std::string &ZbException::GetMessage() const { return Record().message; }

bool ZbException::IsSuccess() const { return Record().code == 0; }

ZbException *ZbCreateException(const char *file, int line, int code) {
  if (code < 20000 || code > 20090)
    return nullptr;
  return new ZbException(file, line, code, 0);
}
