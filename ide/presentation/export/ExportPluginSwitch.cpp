#include "presentation/export/ExportPluginSwitch.h"

#include <atomic>

namespace {

// The dialog sets it on the GUI thread; an export may read it elsewhere.
std::atomic<bool> pluginCode{false};

} // namespace

bool GetExportOpPluginCode() { return pluginCode.load(); }
void SetExportOpPluginCode(bool on) { pluginCode.store(on); }
