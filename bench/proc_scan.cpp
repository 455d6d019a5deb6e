// Scanning procedure search paths: a tree of 5 000 procedure files in 500
// directories (50 directories of 10 sub-directories, 10 files in each),
// first scan of a new search path and rescan of an installed one. No body
// is read; the cost is listing directories and making procedure objects.

#include "codemodel/externproc/ZenExternProcMngr.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int TopDirectories = 50;
constexpr int SubDirectories = 10;
constexpr int FilesPerDirectory = 10;

/// The fixture tree, written once and removed at exit.
class ScanTree {
public:
  ScanTree() {
    char pattern[] = "/tmp/zeph_bench_scan_XXXXXX";
    const char *made = mkdtemp(pattern);
    m_root = std::string(made ? made : "/tmp/zeph_bench_scan") + "/";
    for (int top = 0; top < TopDirectories; ++top)
      for (int sub = 0; sub < SubDirectories; ++sub) {
        const std::string dir = m_root + "d" + std::to_string(top) + "/s" +
                                std::to_string(sub) + "/";
        std::filesystem::create_directories(dir);
        for (int file = 0; file < FilesPerDirectory; ++file) {
          const std::string name = "p" + std::to_string(top) + "_" +
                                   std::to_string(sub) + "_" +
                                   std::to_string(file);
          std::ofstream(dir + name + ".zphp")
              << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zephrel "
                 "file_version=\"1.2\">\n<procedure name=\""
              << name << "\">\n<interface/>\n<body/>\n</procedure>\n</zephrel>\n";
        }
      }
  }
  ~ScanTree() {
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
  }
  const std::string &Root() const { return m_root; }

private:
  std::string m_root;
};

const ScanTree &Tree() {
  static ScanTree tree;
  return tree;
}

ZenExternProcMngr &FreshManager() {
  delete ZenExternProcMngr::DetachInstance();
  ZenExternProcMngr::CreateInstance();
  return *ZenExternProcMngr::Instance();
}

void CountProcedures(benchmark::State &state, ZenExternProcMngr &manager) {
  std::list<ZenProcSourceData *> records;
  manager.ListUserSources(records, true);
  state.counters["procedures"] =
      records.empty() ? 0 : records.front()->CountProcedures();
}

void BM_ScanNewSearchPath(benchmark::State &state) {
  const std::string root = Tree().Root();
  for (auto _ : state) {
    state.PauseTiming();
    ZenExternProcMngr &manager = FreshManager();
    state.ResumeTiming();
    manager.SetSearchPaths({root}, {});
    state.PauseTiming();
    CountProcedures(state, manager);
    delete ZenExternProcMngr::DetachInstance();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScanNewSearchPath)->Unit(benchmark::kMillisecond);

void BM_RescanSearchPaths(benchmark::State &state) {
  ZenExternProcMngr &manager = FreshManager();
  manager.SetSearchPaths({Tree().Root()}, {});
  for (auto _ : state)
    manager.RescanSearchPaths();
  CountProcedures(state, manager);
  delete ZenExternProcMngr::DetachInstance();
}
BENCHMARK(BM_RescanSearchPaths)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
