// A second user plug-in, loaded after the first: its operator of the same
// name wins. It returns no description array.
#include "operatordb/ZenPluginOpDef.h"

#include <zarvik/ztuple.h>

namespace {

int Second(const Zobject *, Zobject *, const Zctuple *, Zctuple *out) {
  F_set_s(&out[0], "second", 0);
  return 2;
}

const ZenCtrlOutParamDef textOut[] = {{"Text", "string", "string"}, {}};
ZenPluginOpDef dupDef = {"plugin_dup", &Second, nullptr, nullptr, nullptr,
                         textOut};
ZenPluginOpDef *operators[] = {&dupDef, nullptr};

} // namespace

extern "C" {

__attribute__((visibility("default"))) ZenPluginOpDef **GetPluginOperators() {
  return operators;
}

__attribute__((visibility("default"))) const char **GetPluginOpDescrs() {
  return nullptr;
}
}
