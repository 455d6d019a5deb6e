// The calling thread's pending error of exported code, shared by the
// statement helpers and the thread run-time.
#ifndef ZARVIKC_ZC_ERROR_STATE_H
#define ZARVIKC_ZC_ERROR_STATE_H

#include "ZarvikC.h"

namespace zarvikc {

struct PendingError {
  bool pending = false;
  Zerror code = Z_MSG_TRUE;
  bool thrown = false;
  Ztuple value = ZTUPLE_INITIALIZER;
};

/// The calling thread's record.
PendingError& ThreadError();

}  // namespace zarvikc

#endif
