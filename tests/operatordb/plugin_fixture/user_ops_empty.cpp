// A user plug-in that offers nothing: a null operator array.
#include "operatordb/ZenPluginOpDef.h"

extern "C" __attribute__((visibility("default"))) ZenPluginOpDef **
GetPluginOperators() {
  return nullptr;
}
