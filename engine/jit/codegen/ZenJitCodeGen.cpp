//===- ZenJitCodeGen.cpp - Code generator of one compiled procedure -------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "operatordb/ZenParamDescr.h"

#include <zarvik/zmemory.h>
#include <zarvik/ztuple.h>

#include <llvm/ExecutionEngine/ExecutionEngine.h>
#include <llvm/ExecutionEngine/MCJIT.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/Verifier.h>
#include <llvm/Support/TargetSelect.h>
#include <llvm/Support/raw_ostream.h>

#include <mutex>

namespace {

void InitialiseNativeTarget() {
  static std::once_flag once;
  std::call_once(once, [] {
    llvm::InitializeNativeTarget();
    llvm::InitializeNativeTargetAsmPrinter();
    llvm::InitializeNativeTargetAsmParser();
  });
}

} // namespace

ZenJitCodeGen::ZenJitCodeGen(ZenProcedure *procedure, const std::string &functionName)
    : m_procedure(procedure), m_builder(ZenJitLlvmContext()) {
  InitialiseNativeTarget();
  auto module = std::make_unique<llvm::Module>(functionName, ZenJitLlvmContext());
  m_module = module.get();
  std::string error;
  m_engine.reset(llvm::EngineBuilder(std::move(module))
                     .setEngineKind(llvm::EngineKind::JIT)
                     .setErrorStr(&error)
                     .create());
  if (!m_engine)
    throw ZenJitTextError("JIT engine could not be created: " + error);
  m_module->setDataLayout(m_engine->getDataLayout());
  CreateFunction(functionName);
  GenProcedureFrame();
}

ZenJitCodeGen::~ZenJitCodeGen() {
  // Texts and tuples not taken over by a compiled procedure go with the
  // generator.
  for (char *copy : m_stringCopies)
    ZXFree(copy);
  for (Zctuple *tuple : m_constantTuples)
    ZLIDestroyTuple(tuple);
}

std::unique_ptr<llvm::ExecutionEngine> ZenJitCodeGen::TakeEngine() { return std::move(m_engine); }

llvm::LLVMContext &ZenJitCodeGen::GetContext() const { return ZenJitLlvmContext(); }

void ZenJitCodeGen::CreateFunction(const std::string &name) {
  std::vector<llvm::Type *> args{GetLlvmType("INT4_8")};
  std::vector<std::string> names{"zeph_context"};
  if (m_procedure) {
    int64_t counts[4] = {0, 0, 0, 0};
    m_procedure->GetParamCounts(counts);
    for (int group = 0; group < 4; ++group) {
      const bool output = group == 1 || group == 3;
      for (int64_t i = 0; i < counts[group]; ++i) {
        ZenParamDescr *param = m_procedure->GetParamDescr(group, static_cast<uint64_t>(i));
        const bool vector = param && param->GetType().dimension > 0;
        std::string type = vector ? "@VECTOR" : group < 2 ? "@ICONIC" : "@TUPLE";
        args.push_back(GetLlvmType(output ? type + "*" : type));
        std::string paramName = param ? param->GetName() : std::string();
        names.push_back(output ? paramName + OutArgSuffix : paramName);
      }
    }
  }
  auto *type = llvm::FunctionType::get(GetLlvmType("@TUPLE"), args, false);
  m_function = llvm::Function::Create(type, llvm::Function::ExternalLinkage, name, m_module);
  size_t i = 0;
  for (llvm::Argument &arg : m_function->args())
    arg.setName(names[i++]);
}

std::string ZenJitCodeGen::PrintModule() const {
  std::string text;
  llvm::raw_string_ostream out(text);
  m_module->print(out, nullptr);
  return out.str();
}

std::string ZenJitCodeGen::VerifyFunctions() const {
  std::string text;
  llvm::raw_string_ostream out(text);
  for (llvm::Function &f : *m_module)
    if (!f.isDeclaration() && llvm::verifyFunction(f, &out))
      out << " in " << f.getName() << "\n";
  return out.str();
}

llvm::BasicBlock *ZenJitCodeGen::CreateBlock(const std::string &name) const {
  return llvm::BasicBlock::Create(GetContext(), name);
}

void ZenJitCodeGen::PlaceBlock(llvm::BasicBlock *block) { block->insertInto(m_function); }

llvm::Value *ZenJitCodeGen::Load(llvm::Value *slot, const std::string &name) {
  llvm::Type *type = slot->getType()->getPointerElementType();
  return m_builder.CreateLoad(type, slot, name);
}

llvm::CallInst *ZenJitCodeGen::CallRuntime(const std::string &name,
                                           llvm::ArrayRef<llvm::Value *> args,
                                           const std::string &resultName) {
  llvm::Function *f = FindRuntimeFunction(name);
  if (!f)
    throw ZenJitTextError("NULL==" + name + " @ ../../source/devtools/zengine/parser/ZenJitCodeGen:0");
  // Pointer arguments of variadic rows are passed as they are.
  std::vector<llvm::Value *> values(args.begin(), args.end());
  llvm::FunctionType *type = f->getFunctionType();
  for (size_t i = 0; i < values.size() && i < type->getNumParams(); ++i) {
    llvm::Type *want = type->getParamType(static_cast<unsigned>(i));
    if (values[i]->getType() != want) {
      if (want->isPointerTy() && values[i]->getType()->isPointerTy())
        values[i] = m_builder.CreateBitCast(values[i], want);
      else if (want->isIntegerTy() && values[i]->getType()->isIntegerTy())
        values[i] = m_builder.CreateSExtOrTrunc(values[i], want);
      else if (want->isIntegerTy() && values[i]->getType()->isPointerTy())
        values[i] = m_builder.CreatePtrToInt(values[i], want);
    }
  }
  return m_builder.CreateCall(f, values, type->getReturnType()->isVoidTy() ? "" : resultName);
}

ZenJitCodeGen::TryLevel &ZenJitCodeGen::InnermostOpenLevel() {
  for (size_t i = m_tryStack.size(); i-- > 1;)
    if (!m_tryStack[i].closed)
      return m_tryStack[i];
  return m_tryStack.front();
}
