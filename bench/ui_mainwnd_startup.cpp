// Start-up to the main window: the time from starting the zephrel process
// to its main window being shown on the X display, for a first start
// (default layout) and for a start that restores a saved layout. Needs a
// display: run under Xvfb, e.g.
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/default/bin/bench_ui_mainwnd_startup
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

// A viewable top-level window whose name is the program's title.
bool MainWindowShown(Display *display, Window window, int depth) {
  char *name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    const bool match = std::strcmp(name, "Zephrel") == 0;
    XFree(name);
    XWindowAttributes attributes;
    if (match && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
      return true;
  }
  if (depth > 2)
    return false;
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count))
    return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i)
    found = MainWindowShown(display, children[i], depth + 1);
  if (children)
    XFree(children);
  return found;
}

struct Home {
  Home() {
    char pattern[] = "/tmp/zeph_bench_ui_XXXXXX";
    dir = mkdtemp(pattern);
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir + "/.local/share").c_str(), 1);
  }
  ~Home() { std::system(("rm -rf '" + dir + "'").c_str()); }
  void ClearSettings() const { std::system(("rm -rf '" + dir + "/.config'").c_str()); }
  std::string dir;
};

// Starts zephrel, waits for its main window, ends it; seconds to the window.
double TimeToMainWindow(Display *display) {
  char *argv[] = {const_cast<char *>(ZEPHREL_PATH), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, ZEPHREL_PATH, nullptr, nullptr, argv, environ) != 0)
    return -1;
  double seconds = -1;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    if (MainWindowShown(display, DefaultRootWindow(display), 0)) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  XSync(display, False);
  return seconds;
}

void Run(benchmark::State &state, bool firstStart) {
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  Home home;
  if (!firstStart)
    TimeToMainWindow(display); // leaves the default layout saved
  for (auto _ : state) {
    if (firstStart)
      home.ClearSettings();
    const double seconds = TimeToMainWindow(display);
    if (seconds < 0) {
      state.SkipWithError("the main window did not appear");
      break;
    }
    state.SetIterationTime(seconds);
  }
  XCloseDisplay(display);
}

void BM_StartToMainWindowFirstStart(benchmark::State &state) { Run(state, true); }
void BM_StartToMainWindowRestoredLayout(benchmark::State &state) { Run(state, false); }

} // namespace

BENCHMARK(BM_StartToMainWindowFirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartToMainWindowRestoredLayout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
