#include "infra/notify/ZbAutoRefPtrBase.h"

#include "infra/ZbException.h"

void ZbThrowEmptyAutoRefPtr() {
  throw ZbException(__FILE__, __LINE__, 20019, std::string("empty auto ref pointer"));
}
