//===- ZenException.cpp - Engine errors with their program place ----------===//

#include "infra/ZenException.h"

#include "infra/ZbErrorCodeText.h"
#include "infra/ZenErrorCodeText.h"
#include "utilities/ZenTuple.h"

#include <utility>

ZenException::UserThrowData::UserThrowData(const ZenTuple &value)
    : m_tuple(std::make_unique<ZenTuple>(value)) {}

ZenException::UserThrowData::~UserThrowData() = default;

ZenException::ZenException(const char *file, int sourceLine, int code, int extCode)
    : ZbException(file, sourceLine, code, extCode) {}

ZenException::ZenException(const char *file, int sourceLine, int code, int extCode,
                           const char *format, ...)
    : ZbException(file, sourceLine, code, extCode) {
  va_list args;
  va_start(args, format);
  ZbException::SetMessageV(format, args);
  va_end(args);
}

ZenException::ZenException(const char *file, int sourceLine, int code,
                           const char *format, ...)
    : ZbException(file, sourceLine, code, 0) {
  va_list args;
  va_start(args, format);
  ZbException::SetMessageV(format, args);
  va_end(args);
}

ZenException::ZenException(const char *file, int sourceLine, int code,
                           const std::string &message)
    : ZbException(file, sourceLine, code, message) {}

ZenException::ZenException(const char *file, int sourceLine, int code, int extCode,
                           const std::string &message)
    : ZbException(file, sourceLine, code, extCode, message) {}

ZenException::ZenException(const char *file, int sourceLine, int code, UserData *data)
    : ZbException(file, sourceLine, code, data) {}

ZenException::ZenException(const char *file, int sourceLine,
                           const std::string &procedureName, int programLine,
                           int code, int extCode, const std::string &message)
    : ZbException(file, sourceLine, code, extCode, message),
      procedureName(procedureName), line(programLine) {}

ZenException::ZenException(const ZbException &other) : ZbException(other) {}

ZenException::~ZenException() = default;

ZbException *ZenException::Clone() const { return new ZenException(*this); }

void ZenException::Throw() const { throw ZenException(*this); }

std::string ZenException::GetCodeText() const {
  std::string text = ZenErrorCodeText(GetCode());
  if (text.empty())
    text = ZbErrorCodeText(GetCode());
  return text;
}

const char *ZenException::GetTypeName() const { return "Zen Engine Error"; }

void ZenException::ResetContext() {
  callDepth = -1;
  line = -1;
  extendedErrorCode = 0;
  inProtectedProcedure = false;
}

void ZenException::SetExtendedError(int64_t code, std::string message) {
  extendedErrorCode = code;
  extendedErrorMessage = std::move(message);
}
