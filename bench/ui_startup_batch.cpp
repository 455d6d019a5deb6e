// Start-up to the end of batch work: the zephrel executable converts a
// 10 000-line program from the XML form to the line form, as a script
// would run it (process start, settings, engine, read, write, exit).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kLines = 10000;

struct Workspace {
  Workspace() {
    char pattern[] = "/tmp/zeph_bench_XXXXXX";
    dir = mkdtemp(pattern);
    setenv("HOME", dir.c_str(), 1); // settings of its own
    unsetenv("DISPLAY");
    std::ofstream out(dir + "/big.zeph");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<zephrel file_version=\"1.2\" zarvik_version=\"23.05.0.0\">\n"
           "<procedure name=\"main\">\n<interface/>\n<body>\n<l>Sum := 0</l>\n";
    for (int i = 1; i < kLines; ++i) {
      if (i % 10 == 0)
        out << "<c>* block " << i / 10 << "</c>\n";
      else
        out << "<l>Sum := Sum + " << i << " * 2</l>\n";
    }
    out << "</body>\n<docu id=\"main\">\n<parameters/>\n</docu>\n</procedure>\n</zephrel>\n";
  }
  ~Workspace() { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string dir;
};

void StartupToEndOfBatch(benchmark::State &state) {
  static Workspace workspace;
  const std::string source = workspace.dir + "/big.zeph";
  const std::string target = workspace.dir + "/big.dev";
  const char *argv[] = {ZEPHREL_PATH, "-convert", source.c_str(), target.c_str(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, ZEPHREL_PATH, &actions, nullptr, const_cast<char **>(argv), environ) != 0) {
      state.SkipWithError("zephrel could not be started");
      break;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the conversion failed");
      break;
    }
  }
  state.counters["lines"] = kLines;
}
BENCHMARK(StartupToEndOfBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
