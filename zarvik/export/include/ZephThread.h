// Thread run-time of exported C++ programs (over zarvikc/Zephthread.h).
#ifndef ZARVIKCPP_ZEPHTHREAD_H
#define ZARVIKCPP_ZEPHTHREAD_H

#include "ZarvikCpp.h"
#include "zarvikc/Zephthread.h"

namespace ZarvikCpp {

/// Waits for the threads of `handles`; a thread's failure is raised here.
inline void ZParJoin(const ZTuple& handles) {
  Zerror err = zc_par_join(handles.C());
  if (err == Z_MSG_TRUE)
    return;
  ZTuple thrown;
  Zerror code = err;
  if (zc_take_pending(thrown.Out(), &code))
    throw ZException(thrown);
  throw ZException(err, "par_join");
}

}  // namespace ZarvikCpp

#endif
