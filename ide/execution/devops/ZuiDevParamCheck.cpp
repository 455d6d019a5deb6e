#include "devops/ZuiDevParamCheck.h"

#include "gui/ZuiGlobal.h"
#include "infra/ZenException.h"

#include <zarvik/ztuple.h>

#include <string>


namespace ZuiDevParamCheck {

int ElemType(const Zctuple &tuple, Zlong index) { return F_get_type(&tuple, index); }

bool IsNumericElem(const Zctuple &tuple, Zlong index) {
  const int type = ElemType(tuple, index);
  return type == Z_TYPE_INT || type == Z_TYPE_REAL;
}

void RequireOneValue(const Zctuple &tuple, int n, const char *name, const char *format) {
  if (tuple.length != 1)
    ThrowWrongCount(n, name, format);
}

void ThrowWrongCount(int n, const char *name, const char *format) {
  throw ZenException(__FILE__, __LINE__, 21062, 1400 + n, FillFormat(format, {std::to_string(n), name}));
}

void ThrowWrongType(int n, const char *name, const char *format) {
  throw ZenException(__FILE__, __LINE__, 21063, 1200 + n, FillFormat(format, {std::to_string(n), name}));
}

void RequireOneNumberEach(const Zctuple *in, int count, const char *const *names, const char *format) {
  for (int i = 0; i < count; ++i)
    RequireOneValue(in[i], i + 1, names[i], format);
  for (int i = 0; i < count; ++i)
    if (!IsNumericElem(in[i], 0))
      ThrowWrongType(i + 1, names[i], format);
}

std::string FillFormat(const char *format, std::initializer_list<std::string> args) {
  const std::string text = TranslateText(format, "Zb").toStdString();
  std::string out;
  auto next = args.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    size_t length = 0;
    if (text.compare(i, 2, "%d") == 0 || text.compare(i, 2, "%s") == 0)
      length = 2;
    else if (text.compare(i, 3, "%ld") == 0)
      length = 3;
    if (length && next != args.end()) {
      out += *next++;
      i += length - 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

void Throw(int code, int extCode, const char *format, std::initializer_list<std::string> args) {
  throw ZenException(__FILE__, __LINE__, code, extCode, FillFormat(format, args));
}

Zlong IntegerAt(const Zctuple &tuple) {
  return ElemType(tuple, 0) == Z_TYPE_REAL ? static_cast<Zlong>(F_get_d(&tuple, 0)) : F_get_i(&tuple, 0);
}

} // namespace ZuiDevParamCheck
