//===- ZenBuiltinMethods.cpp - Methods of vector values -----------------===//

#include "operatordb/ZenExprFuncMngr.h"

#include "utilities/ZbTranslate.h"

namespace {

std::string Translated(const char *text) {
  return ZbTranslate(text, nullptr, -1, "Zb");
}

} // namespace

void ZenExprFuncMngr::RegisterMethods() {
  using M = ZenObjMethodDescr;
  const int32_t Ctrl = ZenVarType::KindControl;
  const int32_t Recv = M::KindOfReceiver;

  const int32_t atKinds[] = {Ctrl}, atDims[] = {0};
  const bool atIndex[] = {true};
  AddMethod(new M("Vector", "at", M::MethodAt, "Index", false, true, atKinds, atDims,
                  atIndex, Recv, M::DimElement,
                  Translated("Access to an element of the vector for reading or writing.")));
  AddMethod(new M("Vector", "length", M::MethodLength, "", false, false, nullptr, nullptr,
                  nullptr, Ctrl, 0, Translated("Returns the length of a vector.")));
  AddMethod(new M("Vector", "clear", M::MethodClear, "", true, true, nullptr, nullptr,
                  nullptr, Recv, M::DimReceiver, Translated("Clears a vector.")));
  const int32_t concatKinds[] = {Recv}, concatDims[] = {M::DimReceiver};
  const bool concatIndex[] = {false};
  AddMethod(new M("Vector", "concat", M::MethodConcat, "Vector", false, false, concatKinds,
                  concatDims, concatIndex, Recv, M::DimReceiver,
                  Translated("Concatenates two vectors.")));
  const int32_t insertKinds[] = {Ctrl, Recv}, insertDims[] = {0, M::DimElement};
  const bool insertIndex[] = {true, false};
  AddMethod(new M("Vector", "insert", M::MethodInsert, "Index,Element", true, true,
                  insertKinds, insertDims, insertIndex, Recv, M::DimReceiver,
                  Translated("Inserts a new element into a vector.")));
  const int32_t removeKinds[] = {Ctrl}, removeDims[] = {0};
  const bool removeIndex[] = {true};
  AddMethod(new M("Vector", "remove", M::MethodRemove, "Index", true, true, removeKinds,
                  removeDims, removeIndex, Recv, M::DimReceiver,
                  Translated("Removes one element from a vector.")));
}
