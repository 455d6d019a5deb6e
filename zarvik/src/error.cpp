// Error texts and the extended error information of procedure contexts.
#include "error_internal.h"
#include "proc_internal.h"

#include <zarvik/zerror.h>
#include <zarvik/zoperators.h>
#include <zarvik/ztuple.h>

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <mutex>
#include <unordered_map>

extern "C" {
int ZDoLowError = 1;
}

namespace zarvik {
namespace {

// Formed texts stay valid for the life of the process. Texts of unknown
// numbers are cached only up to a bound, so that asking for arbitrary
// numbers cannot grow the cache without end.
constexpr size_t kMaxUnknownTexts = 1024;
std::mutex g_text_lock;
std::unordered_map<Zerror, std::string>& FormedTexts() {
  static auto* texts = new std::unordered_map<Zerror, std::string>();  // never destroyed: texts stay valid
  return *texts;
}
size_t g_unknown_texts = 0;
thread_local std::string t_unknown_text;

Zproc_handle ProcOrCurrent(Zproc_handle ph) { return ph ? ph : CurrentProc(); }

std::string OperatorName(int64_t number) {
  if (number < 0 || number > std::numeric_limits<int>::max()) return std::string();
  const char* name = ZLILogicalName(static_cast<int>(number));
  return name ? name : std::string();
}

}  // namespace

std::atomic<ZLowLevelErrorProc> g_low_level_proc{nullptr};

void LowError(const char* format, ...) {
  ZLowLevelErrorProc proc = g_low_level_proc.load();
  const bool print = __atomic_load_n(&ZDoLowError, __ATOMIC_RELAXED);
  if (!proc && !print) return;
  char message[1024];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  if (print) std::fprintf(stderr, "zarvik: %s\n", message);
  if (proc) proc(message);
}

}  // namespace zarvik

using namespace zarvik;

extern "C" {

void ZSetLowLevelErrorCallbackProc(ZLowLevelErrorProc proc) { g_low_level_proc.store(proc); }

const char* ZErrText(Zerror err) {
  if (const char* fixed = FixedErrorText(err)) return fixed;
  bool known = IsKnownError(err);
  std::lock_guard<std::mutex> guard(g_text_lock);
  auto& texts = FormedTexts();
  auto it = texts.find(err);
  if (it != texts.end()) return it->second.c_str();
  if (!known && g_unknown_texts >= kMaxUnknownTexts) {
    t_unknown_text = ErrorText(err);
    return t_unknown_text.c_str();
  }
  if (!known) ++g_unknown_texts;
  return texts.emplace(err, ErrorText(err)).first->second.c_str();
}

Zerror ZErrorMessage(Zerror err, char* text) {
  if (!text) return Z_ERR_WRONG_VALUE_BASE + 2;
  std::snprintf(text, 1024, "%s", ZErrText(err));
  return Z_MSG_TRUE;
}

Zerror T_get_error_text(Zctuple err_tuple, Zctuple* out) {
  if (!out) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (err_tuple.length != 1) return Z_ERR_WRONG_COUNT_BASE + 1;
  Zcpar value = ZctGetCPar(&err_tuple, 0);
  int64_t number;
  if (value.type == Z_TYPE_INT) {
    number = value.par.l;
  } else if (value.type == Z_TYPE_REAL && std::isfinite(value.par.d) && std::trunc(value.par.d) == value.par.d &&
             std::fabs(value.par.d) < 9.0e18) {
    number = static_cast<int64_t>(value.par.d);
  } else {
    return Z_ERR_WRONG_TYPE_BASE + 1;
  }
  std::string text;
  if (number < std::numeric_limits<Zerror>::min() || number > std::numeric_limits<Zerror>::max())
    text = "Unknown error number " + std::to_string(number);
  else
    text = ErrorText(static_cast<Zerror>(number));
  return F_init_s(out, text.c_str());
}

Zerror ZSetExtendedErrorOperator(Zproc_handle ph, const char* operator_name, Zlong code, const char* message) {
  ph = ProcOrCurrent(ph);
  if (!IsProc(ph)) return Z_ERR_BAD_HANDLE;
  std::lock_guard<std::mutex> guard(ph->ext_lock);
  ph->ext_set = true;
  ph->ext_operator = operator_name ? operator_name : "";
  ph->ext_code = code;
  ph->ext_message = message ? message : "";
  return Z_MSG_TRUE;
}

Zerror ZSetExtendedErrorInfo(Zproc_handle ph, Zlong code, const char* message) {
  ph = ProcOrCurrent(ph);
  if (!IsProc(ph)) return Z_ERR_BAD_HANDLE;
  // The operator named through ZTSHProcIndepend applies to this one record.
  std::string name = OperatorName(ph->indep_operator.exchange(-1, std::memory_order_relaxed));
  std::lock_guard<std::mutex> guard(ph->ext_lock);
  ph->ext_set = true;
  if (!name.empty()) ph->ext_operator = std::move(name);
  ph->ext_code = code;
  ph->ext_message = message ? message : "";
  return Z_MSG_TRUE;
}

Zerror ZClearExtendedErrorInfo(Zproc_handle ph) {
  ph = ProcOrCurrent(ph);
  if (!IsProc(ph)) return Z_ERR_BAD_HANDLE;
  ph->indep_operator.store(-1, std::memory_order_relaxed);
  std::lock_guard<std::mutex> guard(ph->ext_lock);
  ph->ext_set = false;
  ph->ext_operator.clear();
  ph->ext_code = 0;
  ph->ext_message.clear();
  return Z_MSG_TRUE;
}

Zproc_handle ZTSHProcIndepend(Zlong operator_number) {
  Zproc_handle ph = CurrentProc();
  ph->indep_operator.store(operator_number, std::memory_order_relaxed);
  return ph;
}

Zerror T_get_extended_error_info(Zctuple* operator_name, Zctuple* error_code, Zctuple* message) {
  Zproc_handle ph = CurrentProc();
  bool set;
  std::string name, text;
  int64_t code;
  {
    std::lock_guard<std::mutex> guard(ph->ext_lock);
    set = ph->ext_set;
    name = ph->ext_operator;
    code = ph->ext_code;
    text = ph->ext_message;
  }
  Zerror err = Z_MSG_TRUE;
  auto keep_first_error = [&err](Zerror e) {
    if (err == Z_MSG_TRUE) err = e;
  };
  if (operator_name) keep_first_error(set ? F_init_s(operator_name, name.c_str()) : F_create_tuple(operator_name, 0));
  if (error_code) keep_first_error(set ? F_init_i(error_code, code) : F_create_tuple(error_code, 0));
  if (message) keep_first_error(set ? F_init_s(message, text.c_str()) : F_create_tuple(message, 0));
  return err;
}

}  // extern "C"
