//===- ZuiDevBoolValue.h - On/off values of the dev_ operators ----*- C++ -*-===//
//
// An integer is on when it is not 0; the words "true", "yes", "on",
// "enable" and "false", "no", "off", "disable" (exactly so) are the only
// texts taken. Anything else is refused with the library's parameter codes.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_DEVOPS_ZUIDEVBOOLVALUE_H
#define ZEPH_IDE_DEVOPS_ZUIDEVBOOLVALUE_H

#include <zarvik/ztypes.h>

/// Element `index` of the input with parameter index `param` (counted from
/// 0) as a bool; 21063 / 1201 + param for another type, 21064 / 1301 +
/// param for another text, both without a message of their own.
bool TupleElemToBool(const Zctuple &tuple, int param, Zlong index);

#endif
