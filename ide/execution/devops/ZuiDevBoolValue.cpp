#include "devops/ZuiDevBoolValue.h"

#include "devops/ZuiDevParamCheck.h"
#include "infra/ZenException.h"

#include <zarvik/ztuple.h>

#include <cstring>

bool TupleElemToBool(const Zctuple &tuple, int param, Zlong index) {
  const int type = ZuiDevParamCheck::ElemType(tuple, index);
  if (type == Z_TYPE_INT)
    return F_get_i(&tuple, index) != 0;
  if (type != Z_TYPE_STRING)
    throw ZenException(__FILE__, __LINE__, 21063, 1201 + param);
  const char *text = F_get_s(&tuple, index);
  for (const char *word : {"true", "yes", "on", "enable"})
    if (std::strcmp(text, word) == 0)
      return true;
  for (const char *word : {"false", "no", "off", "disable"})
    if (std::strcmp(text, word) == 0)
      return false;
  throw ZenException(__FILE__, __LINE__, 21064, 1301 + param);
}
