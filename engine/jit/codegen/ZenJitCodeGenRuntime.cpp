//===- ZenJitCodeGenRuntime.cpp - Run-time functions in the module --------===//
//
// Every module declares the whole run-time table and binds each declaration
// to the engine's function, so calls from compiled code reach it directly
// and every module stands on its own.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "jit/codegen/ZenJitTypes.h"
#include "jit/runtime/ZenJitRuntimeTable.h"

#include <llvm/ExecutionEngine/ExecutionEngine.h>
#include <llvm/IR/Module.h>

#include <cstring>

llvm::Function *ZenJitCodeGen::DeclareRuntimeFunction(const std::string &name, void *address,
                                                      const std::string &returns,
                                                      const std::vector<const char *> &args) {
  std::vector<llvm::Type *> params;
  bool variadic = false;
  for (const char *arg : args) {
    if (!arg)
      break;
    if (std::strcmp(arg, "...") == 0) {
      variadic = true;
      break;
    }
    params.push_back(GetLlvmType(arg));
  }
  llvm::Type *result = GetLlvmType(returns);
  auto *type = llvm::FunctionType::get(result, params, variadic);
  llvm::Function *f = llvm::Function::Create(type, llvm::Function::ExternalLinkage,
                                             m_module->getDataLayout().getProgramAddressSpace(),
                                             name, m_module);
  if (address)
    m_engine->addGlobalMapping(f, address);
  m_runtimeFunctions[name] = f;
  return f;
}

void ZenJitCodeGen::RegisterRuntimeFunction(const std::string &name, llvm::Function *function) {
  m_runtimeFunctions[name] = function;
}

void ZenJitCodeGen::DeclareRuntimeFunctions() {
  for (const ZenJitRuntimeEntry &entry : ZenJitRuntimeFunctions()) {
    if (!entry.address)
      RegisterRuntimeFunction(entry.name, BuildIsNotZeroFunction());
    else
      DeclareRuntimeFunction(entry.name, entry.address, entry.returns, entry.args);
  }
  // The operation-code maps are filled once, on their first use.
  UnaryTupleOpCodes();
  BinaryTupleOpCodes();
  CompareTupleOpCodes();
}

void ZenJitCodeGen::DeclareOperatorFunctions() {
  for (const ZenJitRuntimeEntry &entry : ZenJitOperatorFunctions())
    DeclareRuntimeFunction(entry.name, entry.address, entry.returns, entry.args);
}

llvm::Function *ZenJitCodeGen::FindRuntimeFunction(const std::string &name) {
  return m_runtimeFunctions[name];
}
