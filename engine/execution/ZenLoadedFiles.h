//===- ZenLoadedFiles.h - Which files the engine has loaded -----*- C++ -*-===//
//
// Watches the engine, every program and the external-procedure manager and
// announces "unspecified" (-99) whenever the set of loaded files (program
// files, external procedure and library files) may have changed. The main
// window reads the set on each announcement.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENLOADEDFILES_H
#define ZENGINE_EXECUTION_ZENLOADEDFILES_H

#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"

#include <set>
#include <string>

class ZbChangeContext;

class ZenLoadedFiles {
public:
  /// Published on GetPublisher when the file set may have changed.
  static constexpr int FilesChanged = -99;

  /// Subscribes at once; creates the engine and the manager when missing.
  ZenLoadedFiles();
  ZenLoadedFiles(const ZenLoadedFiles &) = delete;
  ZenLoadedFiles &operator=(const ZenLoadedFiles &) = delete;

  void SubscribeAll();
  /// The main procedures' file paths of all programs (when set) and the
  /// paths of all external procedures, byte-wise ordered and distinct.
  std::set<std::string> GetLoadedFiles() const;
  void OnChange(ZbChangeContext *context);

  ZbPublisher &GetPublisher() { return publisher; }

private:
  void Refresh();

  ZbSubscriber subscriber;
  ZbPublisher publisher;
};

#endif
