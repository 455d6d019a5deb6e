//===- ZenExceptionExtendedInfo.cpp - Library details of an error --------===//

#include "infra/ZenException.h"

#include "utilities/library/ZenZarvik.h"

bool ZenException::FetchExtendedErrorInfo() {
  int32_t code = GetCode();
  if ((code == 21000 || code == 21002 || code == 21012) &&
      GetMessage().empty())
    SetMessage(ZenZarvik::GetErrorText(GetExtCode()));
  return ZenZarvik::GetExtendedErrorInfo(&extendedErrorCode,
                                         &extendedErrorMessage, nullptr);
}
