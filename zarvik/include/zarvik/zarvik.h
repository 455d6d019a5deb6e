/* Zarvik vision library: the whole C interface. */
#ifndef ZARVIK_ZARVIK_H
#define ZARVIK_ZARVIK_H

#include "ztypes.h"
#include "zerror.h"
#include "zmemory.h"
#include "zproc.h"
#include "zthread.h"
#include "ztuple.h"
#include "zhandle.h"
#include "ztext.h"
#include "zdynlib.h"
#include "zstop.h"
#include "zoperators.h"
#include "zobject.h"

#endif
