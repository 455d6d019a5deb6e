// Regular expressions (PCRE2, UTF-8): regexp_match, regexp_select,
// regexp_test, regexp_replace. Compiled patterns are kept in a small cache
// per thread, since expressions are usually evaluated again and again with
// the same pattern.
#include "tuple_ops/tuple_op_kit.h"

#include <zarvik/ztuple_ops.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace zarvik::tupleops {
namespace {

// Bounds on the work of one match, so that a pathological pattern fails
// instead of hanging the caller.
constexpr uint32_t kMatchLimit = 10000000;
constexpr uint32_t kDepthLimit = 100000;
constexpr size_t kCacheSize = 16;

struct Compiled {
  ~Compiled() { pcre2_code_free(code); }
  pcre2_code* code = nullptr;
  uint32_t groups = 0;
};

struct Expr {
  std::shared_ptr<const Compiled> re;
  bool replace_all = false;
  bool invert = false;
};

struct ThreadState {
  ThreadState() {
    mctx = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(mctx, kMatchLimit);
    pcre2_set_depth_limit(mctx, kDepthLimit);
    md = pcre2_match_data_create(64, nullptr);
  }
  ~ThreadState() {
    pcre2_match_data_free(md);
    pcre2_match_context_free(mctx);
  }
  pcre2_match_context* mctx;
  pcre2_match_data* md;
  std::vector<std::pair<std::string, std::shared_ptr<const Compiled>>> cache;  // most recent first
};

ThreadState& State() {
  thread_local ThreadState state;
  return state;
}

std::shared_ptr<const Compiled> Compile(std::string_view pattern, uint32_t options) {
  ThreadState& st = State();
  std::string key = std::to_string(options) + ':' + std::string(pattern);
  for (size_t i = 0; i < st.cache.size(); ++i) {
    if (st.cache[i].first == key) {
      std::rotate(st.cache.begin(), st.cache.begin() + i, st.cache.begin() + i + 1);
      return st.cache.front().second;
    }
  }
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                   &offset, nullptr);
  if (!code) return nullptr;
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // falls back to the interpreter when unavailable
  auto re = std::make_shared<Compiled>();
  re->code = code;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &re->groups);
  if (st.cache.size() == kCacheSize) st.cache.pop_back();
  st.cache.insert(st.cache.begin(), {std::move(key), re});
  return re;
}

// Input i: the pattern followed by option names.
Zerror ReadExpr(const Ctx& c, int i, Expr* expr) {
  Operand t(c.in[i]);
  if (t.n == 0) return WrongCount(i);
  uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
  for (Zlong k = 0; k < t.n; ++k) {
    Zcpar e = t.At(k);
    if (e.type != Z_TYPE_STRING) return WrongType(i);
    if (k == 0) continue;
    std::string_view opt = StrOf(e);
    if (opt == "ignore_case")
      options |= PCRE2_CASELESS;
    else if (opt == "multiline")
      options |= PCRE2_MULTILINE;
    else if (opt == "dot_matches_all")
      options |= PCRE2_DOTALL;
    else if (opt == "replace_all")
      expr->replace_all = true;
    else if (opt == "invert_match")
      expr->invert = true;
    else
      return WrongValue(i);
  }
  expr->re = Compile(StrOf(t.At(0)), options);
  return expr->re ? kOk : WrongValue(i);
}

// Match data with room for every group of `re`.
void FitMatchData(ThreadState& st, const Compiled& re) {
  if (pcre2_get_ovector_count(st.md) > re.groups) return;
  pcre2_match_data* md = pcre2_match_data_create(re.groups + 1, nullptr);
  if (!md) throw std::bad_alloc();
  pcre2_match_data_free(st.md);
  st.md = md;
}

// 1: match (ovector in the thread's match data), 0: none, else an error.
int Match(const Expr& expr, std::string_view s) {
  ThreadState& st = State();
  FitMatchData(st, *expr.re);
  int rc = pcre2_match(expr.re->code, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), 0, 0, st.md, st.mctx);
  if (rc == PCRE2_ERROR_NOMATCH) return 0;
  return rc >= 0 ? 1 : -1;
}

// Group g of the last match ("" when it took no part).
std::string Group(std::string_view s, uint32_t g) {
  ThreadState& st = State();
  if (g >= pcre2_get_ovector_count(st.md)) return std::string();
  PCRE2_SIZE* ov = pcre2_get_ovector_pointer(st.md);
  if (ov[2 * g] == PCRE2_UNSET) return std::string();
  return std::string(s.substr(ov[2 * g], ov[2 * g + 1] - ov[2 * g]));
}

Zerror RegexpMatch(Ctx& c) {
  Expr expr;
  if (Zerror err = ReadExpr(c, 1, &expr); err != kOk) return err;
  return Each(c, [&](const Zcpar& e, Builder& out) {
    if (e.type != Z_TYPE_STRING) return WrongType(0);
    std::string_view s = StrOf(e);
    int m = Match(expr, s);
    if (m < 0) return WrongValue(1);
    const uint32_t groups = expr.re->groups;
    if (groups == 0) {
      out.Str(m ? Group(s, 0) : std::string());
    } else {
      for (uint32_t g = 1; g <= groups; ++g) out.Str(m ? Group(s, g) : std::string());
    }
    return kOk;
  });
}

Zerror RegexpSelect(Ctx& c) {
  Expr expr;
  if (Zerror err = ReadExpr(c, 1, &expr); err != kOk) return err;
  return Each(c, [&](const Zcpar& e, Builder& out) {
    if (e.type != Z_TYPE_STRING) return WrongType(0);
    int m = Match(expr, StrOf(e));
    if (m < 0) return WrongValue(1);
    if ((m == 1) != expr.invert) out.StrRef(StrOf(e));
    return kOk;
  });
}

Zerror RegexpTest(Ctx& c) {
  Expr expr;
  if (Zerror err = ReadExpr(c, 1, &expr); err != kOk) return err;
  Operand a(c.in[0]);
  Zlong count = 0;
  for (Zlong i = 0; i < a.n; ++i) {
    Zcpar e = a.At(i);
    if (e.type != Z_TYPE_STRING) return WrongType(0);
    int m = Match(expr, StrOf(e));
    if (m < 0) return WrongValue(1);
    if ((m == 1) != expr.invert) ++count;
  }
  return OutInt(c, count);
}

bool IsReplacementError(int rc) {
  return rc == PCRE2_ERROR_BADREPLACEMENT || rc == PCRE2_ERROR_BADREPESCAPE || rc == PCRE2_ERROR_BADSUBSTITUTION ||
         rc == PCRE2_ERROR_NOSUBSTRING || rc == PCRE2_ERROR_UNSET;
}

Zerror RegexpReplace(Ctx& c) {
  Expr expr;
  if (Zerror err = ReadExpr(c, 1, &expr); err != kOk) return err;
  std::string_view rep;
  if (Zerror err = OneString(c, 2, &rep); err != kOk) return err;
  ThreadState& st = State();
  FitMatchData(st, *expr.re);
  uint32_t options = PCRE2_SUBSTITUTE_UNSET_EMPTY | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
  if (expr.replace_all) options |= PCRE2_SUBSTITUTE_GLOBAL;
  return Each(c, [&](const Zcpar& e, Builder& out) {
    if (e.type != Z_TYPE_STRING) return WrongType(0);
    std::string_view s = StrOf(e);
    std::string result(s.size() + rep.size() + 64, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
      PCRE2_SIZE len = result.size();
      int rc = pcre2_substitute(expr.re->code, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), 0, options, st.md,
                                st.mctx, reinterpret_cast<PCRE2_SPTR>(rep.data()), rep.size(),
                                reinterpret_cast<PCRE2_UCHAR*>(result.data()), &len);
      if (rc >= 0) {
        result.resize(len);
        out.Str(std::move(result));
        return kOk;
      }
      if (rc == PCRE2_ERROR_NOMEMORY && attempt == 0) {
        result.assign(len, '\0');  // len is the size needed
        continue;
      }
      return IsReplacementError(rc) ? WrongValue(2) : WrongValue(1);
    }
    return WrongValue(1);
  });
}

const bool g_registered = RegisterTupleOps(
    "Regular Expressions",
    {
        ZT_OP(regexp_match, RegexpMatch, "Extract substrings with a regular expression.",
              "Data:string,Expression:string", "Matches:string"),
        ZT_OP(regexp_select, RegexpSelect, "Select the strings that match a regular expression.",
              "Data:string,Expression:string", "Selection:string"),
        ZT_OP(regexp_test, RegexpTest, "Count the strings that match a regular expression.",
              "Data:string,Expression:string", "NumMatches:integer"),
        ZT_OP(regexp_replace, RegexpReplace, "Replace substrings with a regular expression.",
              "Data:string,Expression:string,Replace:string", "Result:string"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP2(regexp_match, RegexpMatch)
ZT_WRAP2(regexp_select, RegexpSelect)
ZT_WRAP2(regexp_test, RegexpTest)
ZT_WRAP3(regexp_replace, RegexpReplace)
