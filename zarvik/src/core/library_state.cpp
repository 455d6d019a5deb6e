// Library state and the C view of the operator table.
#include "core/library_state.h"
#include "core/operator_table.h"

#include <zarvik/zerror.h>
#include <zarvik/zoperators.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace zarvik {
namespace {

std::atomic<bool> g_initialised{false};

struct Language {
  std::mutex mutex;
  std::set<std::string> interned;  // texts handed out stay valid
  std::atomic<const char*> current{nullptr};
};

Language& TheLanguage() {
  static Language* lang = [] {
    auto* l = new Language;
    l->current = l->interned.insert("en_US").first->c_str();
    return l;
  }();
  return *lang;
}

bool IsLanguageCode(const char* s) {
  return s && std::strlen(s) == 5 && std::islower(static_cast<unsigned char>(s[0])) &&
         std::islower(static_cast<unsigned char>(s[1])) && s[2] == '_' &&
         std::isupper(static_cast<unsigned char>(s[3])) && std::isupper(static_cast<unsigned char>(s[4]));
}

int Count(int index, int cls) {
  const ParamCounts* c = OperatorParamCounts(index);
  return c ? c->n[cls] : 0;
}

}  // namespace

void InitialiseLibrary() {
  OperatorCount();  // freezes the table
  g_initialised.store(true);
}

std::string CurrentLanguage() { return TheLanguage().current.load(); }

}  // namespace zarvik

using namespace zarvik;

extern "C" {

int IsInitZarlib(void) { return g_initialised.load() ? 1 : 0; }
int ZGVGet_NumOp(void) { return OperatorCount(); }
int ZGVGet_NumSysOp(void) { return OperatorCount(); }

const char* ZGVGet_Language(void) { return TheLanguage().current.load(); }

Zerror ZSetLanguage(const char* language) {
  if (!IsLanguageCode(language)) return Z_ERR_WRONG_VALUE_BASE + 1;
  Language& l = TheLanguage();
  std::lock_guard<std::mutex> lock(l.mutex);
  l.current = l.interned.insert(language).first->c_str();
  return Z_MSG_TRUE;
}

const char* ZLILogicalName(int index) {
  const OperatorSpec* spec = OperatorByIndex(index);
  return spec ? spec->name : nullptr;
}

int ZFindProcNumber(const char* name) { return OperatorIndex(name); }
int get_operator_id(const char* name) { return OperatorIndex(name); }

int ZOIGet_NumInpObjPar(int index) { return Count(index, 0); }
int ZOIGet_NumOutpObjPar(int index) { return Count(index, 1); }
int ZOIGet_NumInpCtrlPar(int index) { return Count(index, 2); }
int ZOIGet_NumOutpCtrlPar(int index) { return Count(index, 3); }
int ZLINumInpObjPar(int op) { return Count(op, 0); }
int ZLINumOutpObjPar(int op) { return Count(op, 1); }
int ZLINumInpCtrlPar(int op) { return Count(op, 2); }
int ZLINumOutpCtrlPar(int op) { return Count(op, 3); }

}  // extern "C"
