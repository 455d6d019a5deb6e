//===- ZenJitCompiler.cpp - The engine's just-in-time compiler ------------===//

#include "codemodel/procedures/compiled/ZenJitCompiler.h"

#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenEngine.h"
#include "jit/codegen/ZenJitCodeGen.h"
#include "jit/codegen/ZenJitTextError.h"

#include <zarvik/zmemory.h>
#include <zarvik/ztuple.h>

#include <llvm/ExecutionEngine/ExecutionEngine.h>
#include <llvm/IR/LegacyPassManager.h>
#include <llvm/IR/Module.h>
#include <llvm/Transforms/IPO/PassManagerBuilder.h>

#include <atomic>
#include <mutex>
#include <new>

namespace {

std::atomic<ZenJitCompiler *> s_instance{nullptr};

std::mutex &CreationLock() {
  static std::mutex lock;
  return lock;
}

} // namespace

// What compiled code of one procedure refers to; it lives as long as the code.
struct ZenJitCompiler::Compiled {
  std::unique_ptr<llvm::ExecutionEngine> engine;
  std::vector<char *> texts;
  std::vector<Zctuple *> constants;
  std::vector<std::shared_ptr<LineInformation>> lines;
  void *interpreterEntry = nullptr;
  void *runtimeEntry = nullptr;

  ~Compiled() {
    engine.reset(); // the machine code first: it points at the rest
    for (char *text : texts)
      ZXFree(text);
    for (Zctuple *tuple : constants)
      ZLIDestroyTuple(tuple);
  }
};

ZenJitCompiler::ZenJitCompiler()
    : m_unsupported{"procedure parameters with semantic type thread_id",
                    "invalid program lines",
                    "stop / breakpoint",
                    "dev_inspect_ctrl",
                    "dev_close_inspect_ctrl",
                    "dev_error_var",
                    "par_start<>",
                    "par_join",
                    "get_mbutton*",
                    "draw_*",
                    "drag_region*",
                    "vector expressions: dev_display with a vector expression as variable",
                    "vector expressions: for loop with a vector expression as index variable"} {}

ZenJitCompiler::~ZenJitCompiler() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_compiled.clear();
}

std::string ZenJitCompiler::ChooseName(const std::string &procedureName) const {
  if (!m_usedNames.count(procedureName))
    return procedureName;
  for (int n = 1;; ++n) {
    std::string name = procedureName + "_" + std::to_string(n);
    if (!m_usedNames.count(name))
      return name;
  }
}

void ZenJitCompiler::Compile(ZenJitProc &proc) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (proc.IsCompiled())
    return;
  std::string name = proc.GetJitName();
  if (name.empty()) {
    name = ChooseName(proc.GetProcedure()->GetName());
    m_usedNames.insert(name);
    proc.SetJitName(name);
  }
  // The old code goes before the new is built; the name stays.
  m_compiled.erase(name);

  ZenJitCodeGen gen(proc.GetProcedure(), "#f__" + name);
  gen.LowerProcedureBody();
  llvm::Function *interpreter = gen.BuildCallWrapper("#f__ZephZenProcCallFunction_" + name, false);
  llvm::Function *runtime = gen.BuildCallWrapper("#f__ZephProcCallFunction_" + name, true);
  if (!gen.VerifyFunctions().empty())
    throw ZenJitTextError("Unable to verify");
  llvm::legacy::FunctionPassManager passes(gen.GetModule());
  llvm::PassManagerBuilder builder;
  builder.OptLevel = 2;
  builder.populateFunctionPassManager(passes);
  passes.doInitialization();
  for (llvm::Function &f : *gen.GetModule())
    if (!f.isDeclaration())
      passes.run(f);
  passes.doFinalization();

  auto compiled = std::make_unique<Compiled>();
  compiled->texts = gen.TakeStringCopies();
  compiled->constants = gen.TakeConstantTuples();
  compiled->lines = gen.TakeLineInformation();
  compiled->engine = gen.TakeEngine();
  compiled->engine->finalizeObject();
  compiled->interpreterEntry = compiled->engine->getPointerToFunction(interpreter);
  compiled->runtimeEntry = compiled->engine->getPointerToFunction(runtime);
  if (!compiled->interpreterEntry || !compiled->runtimeEntry)
    throw ZenJitTextError("NULL==function @ ../../source/devtools/zengine/parser/ZenJitCompiler:1453");
  m_compiled[name] = std::move(compiled);
  proc.MarkChanged(false);
}

void *ZenJitCompiler::GetEntry(const ZenJitProc &proc, bool forInterpreter) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  auto found = m_compiled.find(proc.GetJitName());
  if (found == m_compiled.end())
    return nullptr;
  return forInterpreter ? found->second->interpreterEntry : found->second->runtimeEntry;
}

void ZenJitCompiler::Discard(ZenJitProc &proc) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  const std::string &name = proc.GetJitName();
  if (name.empty())
    return;
  m_compiled.erase(name);
  m_usedNames.erase(name);
}

void ZenJitCompiler::CreateInstance() {
  std::lock_guard<std::mutex> guard(CreationLock());
  if (s_instance.load(std::memory_order_acquire))
    return;
  ZenJitCompiler *compiler = new (std::nothrow) ZenJitCompiler;
  if (!compiler)
    ZenEngine::ExitOnFailedCreation("LLVM JIT-compiler");
  s_instance.store(compiler, std::memory_order_release);
}

ZenJitCompiler *ZenJitCompiler::Instance() {
  if (ZenJitCompiler *compiler = s_instance.load(std::memory_order_acquire))
    return compiler;
  CreateInstance();
  return s_instance.load(std::memory_order_acquire);
}

ZenJitCompiler *ZenJitCompiler::Existing() {
  return s_instance.load(std::memory_order_acquire);
}

void ZenJitCompiler::DeleteInstance() {
  std::lock_guard<std::mutex> guard(CreationLock());
  delete s_instance.load(std::memory_order_acquire);
  s_instance.store(nullptr, std::memory_order_release);
}
