//===- ZenZarvikErrors.cpp - Library error texts and exceptions ----------===//

#include "utilities/library/ZenZarvik.h"

#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/library/ZenZarvikTuple.h"

#include <zarvik/zerror.h>

std::string ZenZarvik::GetErrorText(int libraryError) {
  ZenScopedTuple number(static_cast<Zlong>(libraryError));
  ZenScopedTuple answer;
  std::string text;
  if (T_get_error_text(number.Get(), answer.Ptr()) == Z_MSG_TRUE)
    ZenTupleString(answer.Get(), 0, &text);
  return text;
}

bool ZenZarvik::GetExtendedErrorInfo(int64_t *code, std::string *message,
                                     std::string *operatorName) {
  ZenScopedTuple name, errorCode, errorMessage;
  T_get_extended_error_info(name.Ptr(), errorCode.Ptr(), errorMessage.Ptr());
  std::string nameText, messageText;
  if (!ZenTupleString(name.Get(), 0, &nameText) ||
      !ZenTupleString(errorMessage.Get(), 0, &messageText) ||
      errorCode.Length() < 1 ||
      F_get_type(&errorCode.Get(), 0) != Z_TYPE_INT)
    return false;
  if (code)
    *code = ZctGetL(&errorCode.Get(), 0, 0);
  if (message)
    *message = messageText;
  if (operatorName)
    *operatorName = nameText;
  return true;
}

void ThrowZarvikError(const char *file, int line, int code, int libraryError) {
  ZenException error(file, line, code, 0);
  error.SetExtCode(libraryError, 0);
  // The library's text goes in as it is: a "%" in it or in a translation
  // must not be read as a format directive.
  error.SetMessage(ZbTranslate("ZARVIK error:", nullptr, -1, "Zb") + " " +
                   ZenZarvik::GetErrorText(libraryError));
  throw error;
}
