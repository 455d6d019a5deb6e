// System parameters (get_system/set_system), system information
// (get_system_info), checks (set_check/get_check) and the default image of
// reset_obj_db. Process-wide and thread-safe.
#ifndef ZARVIK_SYSTEM_SYSTEM_PARAMS_H
#define ZARVIK_SYSTEM_SYSTEM_PARAMS_H

#include "system/system_values.h"

#include <string>
#include <vector>

namespace zarvik {

// Z_MSG_TRUE and the value, or 1301 for a name that is no parameter.
Zerror GetSystemParam(const std::string& name, SysValue* value);
// 1301: unknown or read-only name. The value, parameter 2 of set_system:
// 1202 wrong type, 1302 wrong value, 1402 wrong number of values.
Zerror SetSystemParam(const std::string& name, const SysValue& value);
// Z_MSG_TRUE and the value, or 1301 for an unknown item.
Zerror GetSystemInfo(const std::string& item, SysValue* value);
std::vector<std::string> SystemParamNames();

// Directory of the help files: the "help_dir" parameter when set, else
// <installation root>/help.
std::string HelpDir();

// Checks: "name" switches a check on, "~name" off; "all"/"~all" every check;
// "default" restores the initial set. The checks are recorded and reported;
// operators report their errors whatever the checks say. Unknown name: 1301.
Zerror SetChecks(const std::vector<std::string>& checks);
// Every check as "name" (on) or "~name" (off), so that passing the result
// to SetChecks restores the state.
std::vector<std::string> GetChecks();
bool CheckEnabled(const std::string& name);

// Whether region results are clipped to the default image ("width",
// "height") on the calling thread: its "tsp_clip_region" when the thread
// set one, else the process-wide "clip_region".
bool ClipRegionEnabled();

// The system parameter "max_image_bytes": the largest pixel memory, in
// bytes over all channels, that an operator may allocate for one new image.
int64_t MaxImageBytes();

// Default image of the object store (reset_obj_db; "width", "height").
struct DefaultImage {
  Zlong width = 512;
  Zlong height = 512;
  Zlong type = 0;
};
DefaultImage GetDefaultImage();
// Widens the default image to at least width x height.
void GrowDefaultImage(Zlong width, Zlong height);
void SetDefaultImage(const DefaultImage& image);

}  // namespace zarvik

#endif
