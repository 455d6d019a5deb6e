// Thread run-time of exported C++ programs; see zarvikc/Zephthread.h.
#ifndef ZARVIKCPP_ZEPHTHREAD_H
#define ZARVIKCPP_ZEPHTHREAD_H

#include "zarvikc/Zephthread.h"

#endif
