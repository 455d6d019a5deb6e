// A user plug-in with operators in binary form and as XML descriptions,
// some of them deliberately broken.
#include "operatordb/ZenPluginOpDef.h"

#include <zarvik/ztuple.h>

namespace {

int AddInts(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out) {
  if (in[0].length < 1 || in[1].length < 1)
    return 1401;
  F_set_i(&out[0], ZctGetL(&in[0], 0, 0) + ZctGetL(&in[1], 0, 0), 0);
  return 2;
}

int First(const Zobject *, Zobject *, const Zctuple *, Zctuple *out) {
  F_set_s(&out[0], "first", 0);
  return 2;
}

int Failing(const Zobject *, Zobject *, const Zctuple *, Zctuple *) {
  return 9999;
}

const char *const abValues[] = {"1", "2", "3", nullptr};
const ZenCtrlInParamDef addIn[] = {
    {"A", "integer", "number", "1", abValues},
    {"B", "integer", "number", nullptr, nullptr},
    {}};
const ZenCtrlOutParamDef addOut[] = {{"Sum", "integer", "number"}, {}};
const ZenCtrlOutParamDef textOut[] = {{"Text", "string", "string"}, {}};
const char *const images[] = {"Image", nullptr};

ZenPluginOpDef addDef = {"plugin_add", &AddInts, nullptr, nullptr,
                         addIn,        addOut};
ZenPluginOpDef dupDef = {"plugin_dup", &First, nullptr, nullptr, nullptr,
                         textOut};
ZenPluginOpDef listFilesDef = {"list_files", &Failing, images, nullptr,
                               nullptr,     nullptr};
ZenPluginOpDef stopDef = {"stop", &Failing, nullptr, nullptr, nullptr, nullptr};
ZenPluginOpDef *operators[] = {&addDef, &dupDef, &listFilesDef, &stopDef,
                               nullptr};

const char *descriptions[] = {
    R"x(<operator name="my_op(Image : Region : Threshold, MinArea : Area)"
                 func="plugin_count">
  <docu id="my_op">
    <short>Counts &lt;regions&gt; &amp; areas</short>
    <chapters><item>Plug-ins</item><item>Counting</item></chapters>
    <parameters>
      <parameter id="Image" semtype="image"/>
      <parameter id="Region"/>
      <parameter id="Threshold" default="128">
        <values></values>
        <value_list><item>64</item><item>128</item></value_list>
        <description>Grey value limit</description>
      </parameter>
      <parameter id="MinArea" semtype="number">
        <default_type>integer</default_type>
      </parameter>
      <parameter id="Area"/>
    </parameters>
  </docu>
</operator>)x",
    R"x(<operator name="bare_op( : : : )" func="plugin_count"/>)x",
    R"x(<operator name="nochapters( : : X : )" func="plugin_count">
  <proc_docu><short>No chapters</short>
    <parameters><parameter id="X"/></parameters></proc_docu>
</operator>)x",
    R"x(<operator name="bad_docu( : : X, Y : )" func="plugin_count">
  <docu><parameters><parameter id="X"/></parameters></docu>
</operator>)x",
    R"x(<operator name="broken( : : : )")x",
    R"x(<op name="wrong_root( : : : )" func="plugin_count"/>)x",
    R"x(<operator name="no_func( : : : )" func="not_exported"/>)x",
    R"x(<operator name="my_op(Image : Region)" func="plugin_count"/>)x",
    nullptr};

} // namespace

extern "C" {

__attribute__((visibility("default"))) int
plugin_count(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out) {
  F_set_i(&out[0], in[0].length, 0);
  return 2;
}

__attribute__((visibility("default"))) const char *GetPluginVersion() {
  return "1.0";
}

__attribute__((visibility("default"))) ZenPluginOpDef **GetPluginOperators() {
  return operators;
}

__attribute__((visibility("default"))) const char **GetPluginOpDescrs() {
  return descriptions;
}
}
