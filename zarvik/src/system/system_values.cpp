#include "system/system_values.h"

#include <zarvik/zhandle.h>
#include <zarvik/ztuple.h>

namespace zarvik {

SysValue SysText(const std::string& s) { return SysTexts({s}); }

SysValue SysTexts(const std::vector<std::string>& texts) {
  SysValue v;
  for (const auto& s : texts) {
    SysElem e;
    e.s = s;
    v.push_back(std::move(e));
  }
  return v;
}

SysValue SysInt(Zlong l) {
  SysElem e;
  e.type = Z_TYPE_INT;
  e.l = l;
  return {e};
}

SysValue SysValueFromTuple(const Zctuple& t) {
  SysValue v;
  for (Zlong i = 0; i < t.length; ++i) {
    Zcpar c = ZctGetCPar(&t, i);
    SysElem e;
    switch (c.type) {
      case Z_TYPE_INT:
        e.type = Z_TYPE_INT;
        e.l = c.par.l;
        break;
      case Z_TYPE_REAL:
        e.type = Z_TYPE_REAL;
        e.d = c.par.d;
        break;
      case Z_TYPE_STRING:
        e.s = c.par.s ? c.par.s : "";
        break;
      case Z_TYPE_HANDLE:
        e.type = Z_TYPE_INT;
        e.l = ZHandleToLong(nullptr, c.par.h);
        break;
      default:
        e.type = Z_TYPE_INT;
        break;
    }
    v.push_back(std::move(e));
  }
  return v;
}

Zerror SysValueToTuple(Zproc_handle ph, const SysValue& v, Zctuple* t) {
  for (size_t i = 0; i < v.size(); ++i) {
    Zcpar c{};
    c.type = v[i].type;
    if (c.type == Z_TYPE_INT)
      c.par.l = v[i].l;
    else if (c.type == Z_TYPE_REAL)
      c.par.d = v[i].d;
    else
      c.par.s = const_cast<char*>(v[i].s.c_str());
    Zerror err = ZctSetCPar(ph, t, static_cast<Zlong>(i), &c, Z_ALLOC_TUPLE);
    if (err != Z_MSG_TRUE) return err;
  }
  return Z_MSG_TRUE;
}

}  // namespace zarvik
