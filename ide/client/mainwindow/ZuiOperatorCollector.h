//===- ZuiOperatorCollector.h - The vision library's operators, gathered aside -*- C++ -*-===//
//
// Gathering name, descriptor and short description of every library
// operator takes long enough to delay the first paint, so the main window
// lets a thread of its own do it once; the operator menus are filled when
// the list arrives. Only the destructor joins the thread: it sets the stop
// flag first, so a window that goes away early never waits for the rest.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUIOPERATORCOLLECTOR_H
#define ZEPH_IDE_CLIENT_ZUIOPERATORCOLLECTOR_H

#include <QMetaType>
#include <QString>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class ZenOperatorDescr;

/// One vision-library operator as the operator menus offer it.
struct Operator {
  std::string name;
  ZenOperatorDescr *descr = nullptr;
  std::string shortDescription;
};

class ZuiOperatorCollector {
public:
  /// Where the operators come from; the library's table by default.
  struct Source {
    std::function<int()> count;
    std::function<Operator(int index)> at;
  };
  static Source LibrarySource();

  ZuiOperatorCollector() = default;
  ~ZuiOperatorCollector() { Stop(); }
  ZuiOperatorCollector(const ZuiOperatorCollector &) = delete;
  ZuiOperatorCollector &operator=(const ZuiOperatorCollector &) = delete;

  /// Starts the thread once; `deliver` runs on it with the whole list,
  /// unless the stop flag was seen first.
  void Start(Source source, std::function<void(std::vector<Operator>)> deliver);
  /// Sets the stop flag and waits for the thread.
  void Stop();
  bool IsStarted() const { return thread.joinable(); }

private:
  std::atomic<bool> stop{false};
  std::thread thread;
};

Q_DECLARE_METATYPE(std::vector<Operator>)

#endif
