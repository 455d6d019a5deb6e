//===- ZenPluginOpDef.h - The binary interface of user plug-ins -*- C++ -*-===//
//
// A user plug-in is a shared object that may export, without arguments:
//   const char *GetPluginVersion();
//   ZenPluginOpDef **GetPluginOperators();   // null-terminated
//   const char **GetPluginOpDescrs();        // null-terminated XML texts
// Everything is copied while the plug-in is loaded; its function pointers
// must stay valid and be safe for concurrent calls.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENPLUGINOPDEF_H
#define ZENGINE_OPERATORDB_ZENPLUGINOPDEF_H

#include "operatordb/ZenParamDescr.h"

#include <zarvik/ztypes.h>

#include <cstddef>

/// Input objects, output object slots, input tuples, output tuples (empty,
/// to be filled); returns 2 for success, else an error number.
using ZenPluginOpFunc = int (*)(const Zobject *, Zobject *, const Zctuple *,
                                Zctuple *);

/// One operator in binary form.
struct ZenPluginOpDef {
  const char *name;
  ZenPluginOpFunc function;
  const char *const *inputIconic;
  const char *const *outputIconic;
  const ZenCtrlInParamDef *inputControl;
  const ZenCtrlOutParamDef *outputControl;
};

static_assert(sizeof(ZenPluginOpDef) == 48, "six pointers");
static_assert(offsetof(ZenPluginOpDef, outputControl) == 40,
              "output control records at 40");
static_assert(sizeof(Zctuple) == 48, "48-byte control tuples");

#endif
