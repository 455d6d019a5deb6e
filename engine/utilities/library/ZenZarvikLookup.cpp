//===- ZenZarvikLookup.cpp - Finding library operators -------------------===//

#include "utilities/library/ZenZarvik.h"

#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvikTuple.h"

#include <zarvik/zoperators.h>

#include <algorithm>

int ZenZarvik::FindOperatorIndex(const char *name) {
  return ZFindProcNumber(name);
}

const char *ZenZarvik::GetOperatorName(int index) {
  return ZLILogicalName(index);
}

void ZenZarvik::CollectOperatorNames(const std::string &pattern,
                                     std::multiset<std::string> *prefix,
                                     std::multiset<std::string> *further) {
  ZenTuple names;
  T_get_operator_name(ZenTuple(pattern), &names);
  ZenTuple shortSlot("short");
  for (Zlong i = 0; i < names.Length(); ++i) {
    std::string name;
    if (!ZenTupleString(names, i, &name))
      continue;
    std::string shortText;
    GetOperatorInfoText(shortText, ZenTuple(name), shortSlot);
    if (shortText.empty()) // obsolete
      continue;
    if (prefix && name.compare(0, pattern.size(), pattern) == 0) {
      prefix->insert(name);
      continue;
    }
    if (further && (pattern.empty() || name.find(pattern, 1) != std::string::npos))
      further->insert(name);
  }
}

void ZenZarvik::CollectOperatorsBySemType(const std::string &text,
                                          int paramClass,
                                          std::list<std::string> &out,
                                          bool sort) {
  if (paramClass < 0 || paramClass > 3)
    return;
  ZenTuple names;
  T_get_operator_name(ZenTuple(""), &names);
  ZenTuple semTypeSlot("sem_type");
  for (Zlong i = 0; i < names.Length(); ++i) {
    std::string name;
    if (!ZenTupleString(names, i, &name))
      continue;
    ZenTuple op(name);
    ZenTuple params[4];
    T_get_param_names(op, &params[0], &params[1], &params[2], &params[3]);
    const ZenTuple &group = params[paramClass];
    for (Zlong k = 0; k < group.Length(); ++k) {
      std::string param;
      ZenTupleString(group, k, &param);
      ZenTuple semType;
      T_get_param_info(op, ZenTuple(param), semTypeSlot, &semType);
      std::string semText;
      if (semType.Length() > 0 && ZenTupleString(semType, 0, &semText) &&
          semText.find(text) != std::string::npos)
        out.push_back(name);
    }
  }
  if (sort && out.size() >= 2)
    out.sort();
}
