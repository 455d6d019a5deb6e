// Hooks through which the iconic-object store plugs into the call machinery
// and the system operators without those depending on it. Each hook may be
// installed once at static-initialisation time; null restores the default.
#ifndef ZARVIK_CORE_OBJECT_HOOKS_H
#define ZARVIK_CORE_OBJECT_HOOKS_H

#include <zarvik/ztypes.h>

// A new key for the same objects (ZLICopyObject). Default: the key itself.
void ZSetObjectCopyHook(Zkey (*hook)(Zkey key));
// Releases an output key that an operator produced before it failed.
// Default: nothing is released.
void ZSetObjectClearHook(void (*hook)(Zkey key));
// reset_obj_db: clears the store and takes the default image size and type.
// Default: only the defaults are recorded.
void ZSetResetObjDbHook(Zerror (*hook)(Zlong width, Zlong height, Zlong type));

namespace zarvik {
Zkey CopyObjectKey(Zkey key);
void ClearObjectKey(Zkey key);
Zerror ResetObjectStore(Zlong width, Zlong height, Zlong type);
}  // namespace zarvik

#endif
