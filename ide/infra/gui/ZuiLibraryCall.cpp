#include "gui/ZuiLibraryCall.h"

#include "utilities/library/ZenZarvikErrors.h"

#include <zarvik/zarvik.h>
#include <zarvik/zoperators.h>

ZuiLibraryOutputs::~ZuiLibraryOutputs() { Reset(); }

Zkey ZuiLibraryOutputs::TakeObject(size_t index) {
  if (index >= objects.size())
    return Z_NO_OBJECT;
  const Zkey key = objects[index];
  objects[index] = Z_NO_OBJECT;
  return key == Z_KEY_NOT_PRODUCED ? Z_NO_OBJECT : key;
}

void ZuiLibraryOutputs::Reset() {
  for (Zkey key : objects)
    if (key != Z_NO_OBJECT && key != Z_KEY_NOT_PRODUCED)
      clear_obj(key);
  objects.clear();
  control.clear();
}

bool HasLibraryOperator(const char *name) { return ZFindProcNumber(name) >= 0; }

int CallLibraryOperator(const char *name, const std::vector<Zkey> &inObjects,
                        const std::vector<const Zctuple *> &inControl,
                        ZuiLibraryOutputs *outputs) {
  const int op = ZFindProcNumber(name);
  if (op < 0)
    return Z_ERR_WRONG_OPERATOR;
  // The library reads as many inputs as the operator has; missing ones are
  // passed as empty tuples rather than read past the caller's array.
  const size_t inCount = static_cast<size_t>(ZOIGet_NumInpCtrlPar(op));
  std::vector<Zctuple> in(inCount);
  for (size_t i = 0; i < inCount; ++i) {
    if (i < inControl.size() && inControl[i]) {
      in[i] = *inControl[i];
    } else {
      in[i] = Zctuple{};
      in[i].type = Z_TYPE_UNDEF;
      in[i].elem = &in[i];
    }
  }
  std::vector<Zkey> inObj(static_cast<size_t>(ZOIGet_NumInpObjPar(op)), Z_NO_OBJECT);
  for (size_t i = 0; i < inObj.size() && i < inObjects.size(); ++i)
    inObj[i] = inObjects[i];
  std::vector<Zctuple> out(static_cast<size_t>(ZOIGet_NumOutpCtrlPar(op)));
  std::vector<Zkey> outObj(static_cast<size_t>(ZOIGet_NumOutpObjPar(op)), Z_NO_OBJECT);
  const Zerror err = T_call_zarvik_by_id(op, inObj.data(), outObj.data(), in.data(), out.data());
  ZuiLibraryOutputs scratch;
  ZuiLibraryOutputs &target = outputs ? *outputs : scratch;
  target.Reset();
  target.objects = std::move(outObj);
  for (Zctuple &t : out) {
    target.control.emplace_back();
    if (t.capacity != Z_CAPACITY_NOT_PRODUCED) {
      if (t.capacity == 0)
        t.elem = &t;
      target.control.back().Adopt(t);
    }
  }
  return err;
}

void CallLibraryOperatorOrThrow(const char *name, const std::vector<Zkey> &inObjects,
                                const std::vector<const Zctuple *> &inControl,
                                ZuiLibraryOutputs *outputs) {
  const int err = CallLibraryOperator(name, inObjects, inControl, outputs);
  if (err != Z_MSG_TRUE)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
}

ZenTuple TextTuple(const char *text) { return ZenTuple(1, text); }
ZenTuple IntTuple(Zlong value) { return ZenTuple(1, value); }
ZenTuple RealTuple(double value) { return ZenTuple(1, value); }
