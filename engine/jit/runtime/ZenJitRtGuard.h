//===- ZenJitRtGuard.h - No exception leaves a run-time function -*- C++ -*-===//
//
// Compiled code has no exception handling: an exception leaving a run-time
// function would skip its error checks and the release of its variables.
// Engine exceptions become their code, memory exhaustion the library's
// memory error, anything else `fallback`.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_RUNTIME_ZENJITRTGUARD_H
#define ZENGINE_JIT_RUNTIME_ZENJITRTGUARD_H

#include "infra/ZbException.h"

#include <zarvik/zerror.h>

#include <new>

template <typename Body> Zerror ZenJitRtGuarded(Zerror fallback, Body &&body) {
  try {
    return body();
  } catch (const ZbException &error) {
    return error.GetCode() ? error.GetCode() : fallback;
  } catch (const std::bad_alloc &) {
    return Z_ERR_NO_MEMORY;
  } catch (...) {
    return fallback;
  }
}

#endif
