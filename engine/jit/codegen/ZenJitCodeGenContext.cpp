//===- ZenJitCodeGenContext.cpp - Context, temporaries, vectors, texts ----===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"

#include <zarvik/zmemory.h>

#include <cstring>

llvm::Value *ZenJitCodeGen::GenLoadContext() {
  llvm::Value *slot = FindVariableSlot(ContextName);
  if (!slot)
    ThrowJitNull("zeph_context", 1100);
  return Load(slot);
}

void ZenJitCodeGen::GenTempTupleFree(llvm::Value *slot) {
  if (!slot)
    ThrowJitNull("variable", 1129);
  llvm::Value *tuple = Load(slot, "temp_clear_tuple");
  CallRuntime("@c__tup_free", {GenLoadContext(), tuple});
}

void ZenJitCodeGen::GenTupleAlloc(llvm::Value *slot, int32_t count) {
  llvm::Value *context = GenLoadContext();
  llvm::Value *result =
      CallRuntime("@c__tup_alloc", {context, MakeTypedConstant("INT4", static_cast<uint64_t>(count)), slot});
  GenFinalErrorCheck(result, MakeTypedConstant("INT4", 2));
}

void ZenJitCodeGen::GenVectorCreate(llvm::Value *slot, const ZenVarType &type) {
  if (!slot)
    ThrowJitNull("variable", 1248);
  llvm::AllocaInst *temp = AllocateVariable("#tmp_vector", "@VECTOR", false, RegisterNone, nullptr, false);
  CallRuntime("@c__vector_create",
              {MakeTypedConstant("INT4", static_cast<uint64_t>(static_cast<int64_t>(type.dimension))),
               MakeTypedConstant("INT4", static_cast<uint64_t>(static_cast<int64_t>(type.kind))), temp});
  CallRuntime("@c__vector_set_invalid", {Load(temp)});
  m_builder.CreateStore(Load(temp), slot);
}

const char *ZenJitCodeGen::InternString(const std::string &text) {
  auto found = m_internedStrings.find(text);
  if (found != m_internedStrings.end())
    return found->second;
  void *memory = nullptr;
  const size_t size = text.size() + 1;
  Zerror err = ZTraceMemory ? ZXAllocMemCheck(size, &memory, __FILE__, __LINE__, 0)
                            : ZXAlloc(size, &memory);
  if (err != 2 || !memory)
    throw ZenJitTextError("NULL==string_copy @ ../../source/devtools/zengine/parser/ZenJitCodeGen:1290");
  std::memcpy(memory, text.c_str(), size);
  char *copy = static_cast<char *>(memory);
  m_stringCopies.push_back(copy);
  m_internedStrings[text] = copy;
  return copy;
}

std::vector<char *> ZenJitCodeGen::TakeStringCopies() {
  m_internedStrings.clear();
  std::vector<char *> copies;
  copies.swap(m_stringCopies);
  return copies;
}

std::vector<Zctuple *> ZenJitCodeGen::TakeConstantTuples() {
  std::vector<Zctuple *> tuples;
  tuples.swap(m_constantTuples);
  return tuples;
}

std::vector<std::shared_ptr<LineInformation>> ZenJitCodeGen::TakeLineInformation() {
  std::vector<std::shared_ptr<LineInformation>> records;
  for (auto &entry : m_lineInfo)
    records.push_back(std::move(entry.second));
  m_lineInfo.clear();
  for (auto &entry : m_operationInfo)
    records.push_back(std::move(entry.second));
  m_operationInfo.clear();
  return records;
}
