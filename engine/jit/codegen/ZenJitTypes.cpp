//===- ZenJitTypes.cpp - LLVM types of compiled code by name --------------===//

#include "jit/codegen/ZenJitTypes.h"

#include "jit/codegen/ZenJitTextError.h"

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/LLVMContext.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace {

using TypeTable = std::map<std::string, llvm::Type *>;
using MemberTable = std::map<std::string, int32_t>;

// Constructed in this order on first use, destroyed in reverse at exit.
struct TypeTables {
  llvm::LLVMContext context;
  TypeTable types;
  MemberTable members;
  // Recursive: the build resolves names it registered a moment before.
  std::recursive_mutex lock;
  bool buildStarted = false;
  std::atomic<bool> complete{false};
};

TypeTables &Tables() {
  static TypeTables tables;
  return tables;
}

void Register(const char *name, llvm::Type *type) {
  Tables().types[name] = type;
}

} // namespace

llvm::LLVMContext &ZenJitLlvmContext() { return Tables().context; }

void InitLlvmTypeTable() {
  TypeTables &t = Tables();
  // Another thread waits here until the table is complete; the building
  // thread's own nested lookups come back at once.
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  if (t.buildStarted)
    return;
  t.buildStarted = true;

  llvm::LLVMContext &c = t.context;
  Register("void", llvm::Type::getVoidTy(c));
  Register("@PTR", llvm::Type::getInt64Ty(c));
  Register("INT4_8", llvm::Type::getInt64Ty(c));
  Register("int", llvm::Type::getInt32Ty(c));
  Register("char", llvm::Type::getInt8Ty(c));
  Register("float", llvm::Type::getFloatTy(c));
  Register("double", llvm::Type::getDoubleTy(c));
  Register("ZINT", GetLlvmType("int"));
  Register("INT4", llvm::Type::getInt32Ty(c));
  Register("INT2", llvm::Type::getInt16Ty(c));
  Register("INT1", llvm::Type::getInt8Ty(c));
  Register("INT8", llvm::Type::getInt64Ty(c));
  Register("ZINT8", t.types["INT8"]);
  Register("Zpar", GetLlvmType("double"));

  Register("Zcelem", llvm::StructType::create(c, {GetLlvmType("Zpar*")}, ""));

  std::vector<llvm::Type *> body;
  auto add = [&body](const char *typeName, const char *member) {
    body.push_back(GetLlvmType(typeName));
    if (member)
      Tables().members[member] = static_cast<int32_t>(body.size()) - 1;
  };
  add("Zpar", "__val");
  add("ZINT", "type");
  for (int i = 0; i < 4; ++i)
    add("char", nullptr);
  add("INT4_8", "num");
  add("INT4_8", "capacity");
  add("ZINT", "free");
  add("Zcelem", "elem");
  Register("Zctuple", llvm::StructType::create(c, body, "", false));

  Register("@VECTOR", GetLlvmType("INT4_8"));
  Register("@TUPLE", GetLlvmType("Zctuple*"));
  Register("Zkey", GetLlvmType("INT4_8"));
  Register("@ICONIC", GetLlvmType("Zkey"));
  Register("Zerror", GetLlvmType("INT4"));
  Register("Zhandle", GetLlvmType("INT4_8"));
  Register("Zphandle", GetLlvmType("Zhandle*"));
  Register("@ZEPH_CONTEXT", GetLlvmType("INT4_8"));
  Register("@GLOBAL_ZEN_VAR", GetLlvmType("INT4_8"));
  t.complete.store(true, std::memory_order_release);
}

llvm::Type *GetLlvmType(const std::string &name) {
  TypeTables &t = Tables();
  if (!t.complete.load(std::memory_order_acquire))
    InitLlvmTypeTable();

  std::string base = name;
  int levels = 0;
  while (!base.empty() && base.back() == '*') {
    base.pop_back();
    ++levels;
  }
  auto found = t.types.find(base);
  if (found == t.types.end() || !found->second) {
    std::printf("Unknown type: <%s> -> <%s>\n", name.c_str(), base.c_str());
    std::fflush(stdout);
    ThrowJitNull("type", 211);
  }
  llvm::Type *type = found->second;
  for (int i = 0; i < levels; ++i) {
    type = llvm::PointerType::get(type, 0);
    if (!type)
      ThrowJitNull("type", 215);
  }
  return type;
}

int32_t GetLlvmMemberIndex(const std::string &member) {
  if (!Tables().complete.load(std::memory_order_acquire))
    InitLlvmTypeTable();
  auto found = Tables().members.find(member);
  return found == Tables().members.end() ? -1 : found->second;
}
