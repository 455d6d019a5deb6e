// Values of system parameters and system information items: a small typed
// list, converted to and from control tuples at the operator boundary.
#ifndef ZARVIK_SYSTEM_SYSTEM_VALUES_H
#define ZARVIK_SYSTEM_SYSTEM_VALUES_H

#include <zarvik/ztypes.h>

#include <string>
#include <vector>

namespace zarvik {

struct SysElem {
  int type = Z_TYPE_STRING;  // Z_TYPE_INT, Z_TYPE_REAL or Z_TYPE_STRING
  Zlong l = 0;
  double d = 0.0;
  std::string s;
};
using SysValue = std::vector<SysElem>;

SysValue SysText(const std::string& s);
SysValue SysTexts(const std::vector<std::string>& texts);
SysValue SysInt(Zlong l);

// Reads every element of a tuple; handles are kept by their integer form.
SysValue SysValueFromTuple(const Zctuple& t);
// Writes the value into an empty tuple.
Zerror SysValueToTuple(Zproc_handle ph, const SysValue& v, Zctuple* t);

}  // namespace zarvik

#endif
