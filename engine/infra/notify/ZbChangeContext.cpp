#include "infra/notify/ZbChangeContext.h"

const char *ZbChangeContext::KindName(int32_t type) {
  switch (type) {
  case PublisherDies: return "publisher dies";
  case Unspecified: return "unspecified";
  case New: return "new";
  case Delete: return "delete";
  case Change: return "change";
  case Load: return "load";
  case Save: return "save";
  case Insert: return "insert";
  case Append: return "append";
  case Remove: return "remove";
  case Clear: return "clear";
  case Undefined: return "undefined";
  default: return "user defined";
  }
}

const char *ZbChangeContext::GetKindName() const { return KindName(m_type); }
