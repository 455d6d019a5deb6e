#include "client/mainwindow/ZuiOperatorCollector.h"

#include "utilities/library/ZenZarvik.h"

#include <algorithm>

ZuiOperatorCollector::Source ZuiOperatorCollector::LibrarySource() {
  Source source;
  source.count = [] {
    ZenZarvik *library = ZenZarvik::Instance();
    return library ? library->GetOperatorCount() : 0;
  };
  source.at = [](int index) {
    Operator entry;
    ZenZarvik *library = ZenZarvik::Instance();
    if (const char *name = ZenZarvik::GetOperatorName(index))
      entry.name = name;
    entry.descr = library ? library->GetOperatorDescr(index) : nullptr;
    if (!entry.name.empty())
      ZenZarvik::GetOperatorShortDescription(entry.shortDescription, entry.name.c_str());
    return entry;
  };
  return source;
}

void ZuiOperatorCollector::Start(Source source, std::function<void(std::vector<Operator>)> deliver) {
  if (thread.joinable())
    return;
  stop.store(false);
  thread = std::thread([this, source = std::move(source), deliver = std::move(deliver)] {
    std::vector<Operator> operators;
    const int count = source.count ? source.count() : 0;
    operators.reserve(static_cast<size_t>(std::max(0, count)));
    for (int index = 0; index < count; ++index) {
      if (stop.load())
        return; // the window is going away: nothing is delivered
      // An operator the library cannot describe is left out; an exception
      // must not end the process from this thread.
      try {
        operators.push_back(source.at(index));
      } catch (...) {
      }
    }
    if (!stop.load())
      deliver(std::move(operators));
  });
}

void ZuiOperatorCollector::Stop() {
  stop.store(true, std::memory_order_seq_cst);
  if (thread.joinable())
    thread.join();
}
