// The helpers that exported C statements call (see ZarvikC.h).

#include "ZarvikC.h"
#include "zc_error_state.h"

#include <zarvik/zerror.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

thread_local zarvikc::PendingError t_error;

std::string ErrorText(Zerror code) {
  Ztuple number = ZTUPLE_INITIALIZER, text = ZTUPLE_INITIALIZER;
  F_init_i(&number, code);
  std::string result;
  if (T_get_error_text(number, &text) == Z_MSG_TRUE && F_get_type(&text, 0) == Z_TYPE_STRING)
    result = F_get_s(&text, 0);
  F_destroy_tuple(&number);
  F_destroy_tuple(&text);
  return result;
}

bool Number(const Ztuple &t, double &value) {
  if (t.length != 1)
    return false;
  int type = F_get_type(&t, 0);
  if (type != Z_TYPE_INT && type != Z_TYPE_REAL)
    return false;
  value = F_get_d(&t, 0);
  return true;
}

}  // namespace

zarvikc::PendingError& zarvikc::ThreadError() { return t_error; }

extern "C" {

void zc_clear(Ztuple* t) {
  F_destroy_tuple(t);
  std::memset(t, 0, sizeof *t);
}

Zerror zc_copy(Ztuple src, Ztuple* dst) {
  Ztuple copy = ZTUPLE_INITIALIZER;
  Zerror err = ZctCopyElem(nullptr, &copy, &src, Z_ALLOC_TUPLE);
  if (err != Z_MSG_TRUE)
    return err;
  F_destroy_tuple(dst);
  *dst = copy;
  return Z_MSG_TRUE;
}

void zc_set_i(Ztuple* t, Zlong value) {
  zc_clear(t);
  F_init_i(t, value);
}

void zc_set_h(Ztuple* t, Zphandle value) {
  zc_clear(t);
  F_init_h(t, value);
}

void zc_set_d(Ztuple* t, double value) {
  zc_clear(t);
  F_init_d(t, value);
}

void zc_set_s(Ztuple* t, const char* value) {
  zc_clear(t);
  F_init_s(t, value);
}

Zerror zc_truth(Ztuple t, int* result) {
  double value = 0;
  if (!Number(t, value))
    return Z_ERR_WRONG_TYPE_BASE + 1;
  *result = value != 0;
  return Z_MSG_TRUE;
}

int zc_is_one(Ztuple t) { return t.length == 1 && F_get_type(&t, 0) == Z_TYPE_INT && F_get_i(&t, 0) == 1; }

Zerror zc_case_value(Ztuple t, int* result) {
  if (t.length != 1 || F_get_type(&t, 0) != Z_TYPE_INT)
    return Z_ERR_WRONG_TYPE_BASE + 1;
  *result = static_cast<int>(F_get_i(&t, 0));
  return Z_MSG_TRUE;
}

Zerror create_tuple(Ztuple* t, Zlong length) {
  std::memset(t, 0, sizeof *t);
  return F_create_tuple(t, length);
}

Zerror destroy_tuple(Ztuple t) { return F_destroy_tuple(&t); }

Zerror zc_set_system_i(const char* name, Zlong value) {
  Ztuple n = ZTUPLE_INITIALIZER, v = ZTUPLE_INITIALIZER;
  F_init_s(&n, name);
  F_init_i(&v, value);
  Zerror err = T_set_system(n, v);
  zc_clear(&n);
  zc_clear(&v);
  return err;
}

void SetZcInterfaceStringEncodingIsUtf8(ZBOOL) {
  // The library keeps its strings in UTF-8 and converts file names itself.
}

void zc_obj_clear(Zobject* o) {
  if (*o)
    clear_obj(*o);
  *o = 0;
}

void zc_obj_move(Zobject* dst, Zobject* src) {
  if (*dst && *dst != *src)
    clear_obj(*dst);
  *dst = *src;
  *src = 0;
}

Zerror zc_obj_copy(Zobject src, Zobject* dst) {
  Zobject copy = 0;
  if (src) {
    Zerror err = copy_obj(src, &copy, 1, -1);
    if (err != Z_MSG_TRUE)
      return err;
  }
  zc_obj_move(dst, &copy);
  return Z_MSG_TRUE;
}

void zc_for_clear(ZcFor* loop) {
  zc_clear(&loop->end);
  zc_clear(&loop->step);
  loop->descending = 0;
}

Zerror zc_for_init(ZcFor* loop, Ztuple end, Ztuple step) {
  zc_for_clear(loop);
  double e = 0, s = 0;
  if (!Number(end, e))
    return Z_ERR_WRONG_TYPE_BASE + 2;
  if (!Number(step, s))
    return Z_ERR_WRONG_TYPE_BASE + 3;
  zc_copy(end, &loop->end);
  zc_copy(step, &loop->step);
  loop->descending = s < 0;
  return Z_MSG_TRUE;
}

int zc_for_test(ZcFor* loop, Ztuple index) {
  double i = 0, e = F_get_d(&loop->end, 0);
  bool go = Number(index, i) && (loop->descending ? i >= e : i <= e);
  if (!go)
    zc_for_clear(loop);
  return go;
}

void zc_for_step(ZcFor* loop, Ztuple* index) { T_tuple_add(*index, loop->step, index); }

namespace {

// After dev_set_check('~give_error') failing operators of this thread
// report their code only; each thread starts with errors given.
thread_local bool t_errorsGiven = true;

}  // namespace

Zerror zc_store_error(Ztuple* variable, Zerror err) {
  zc_set_i(variable, static_cast<Zlong>(err));
  return err;
}

Zerror zc_set_check(Ztuple mode) {
  const char* name = mode.length == 1 && F_get_type(&mode, 0) == Z_TYPE_STRING ? F_get_s(&mode, 0) : nullptr;
  if (name && (std::strcmp(name, "give_error") == 0 || std::strcmp(name, "~give_error") == 0)) {
    t_errorsGiven = name[0] != '~';
    return Z_MSG_TRUE;
  }
  return T_set_check(mode);
}

int zc_failed(Zerror err) {
  if (err == Z_MSG_TRUE || !t_errorsGiven)
    return 0;
  t_error.pending = true;
  t_error.code = err;
  return 1;
}

int zc_error_pending(void) { return t_error.pending; }

void zc_catch_error(Ztuple* exception) {
  if (t_error.thrown) {
    F_destroy_tuple(exception);
    *exception = t_error.value;
    std::memset(&t_error.value, 0, sizeof t_error.value);
  } else {
    zc_set_i(exception, t_error.code);
    F_set_s(exception, ErrorText(t_error.code).c_str(), 1);
  }
  t_error.pending = false;
  t_error.thrown = false;
}

void zc_throw(Ztuple value) {
  zc_clear(&t_error.value);
  zc_copy(value, &t_error.value);
  t_error.pending = true;
  t_error.thrown = true;
  t_error.code = 0;
}

int zc_take_pending(Ztuple* thrown, Zerror* code) {
  int wasThrown = t_error.thrown ? 1 : 0;
  *code = t_error.code;
  if (wasThrown) {
    F_destroy_tuple(thrown);
    *thrown = t_error.value;
    std::memset(&t_error.value, 0, sizeof t_error.value);
  }
  t_error.pending = false;
  t_error.thrown = false;
  return wasThrown;
}

Zerror zc_take_error_code(void) {
  if (!t_error.pending)
    return Z_MSG_TRUE;
  Ztuple thrown;
  std::memset(&thrown, 0, sizeof thrown);
  Zerror code = Z_MSG_FAIL;
  if (zc_take_pending(&thrown, &code)) {
    code = Z_MSG_FAIL;
    if (F_get_type(&thrown, 0) == Z_TYPE_INT)
      code = static_cast<Zerror>(F_get_i(&thrown, 0));
  }
  zc_clear(&thrown);
  return code;
}

int zc_report_pending_error(void) {
  if (!t_error.pending)
    return 0;
  if (t_error.thrown)
    std::fprintf(stderr, "  Uncaught exception thrown by the program\n");
  else
    std::fprintf(stderr, "  Error #%d: %s\n", static_cast<int>(t_error.code), ErrorText(t_error.code).c_str());
  return 1;
}

}  // extern "C"
