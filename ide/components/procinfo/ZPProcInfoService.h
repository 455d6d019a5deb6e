//===- ZPProcInfoService.h - What procedures a program or library holds -*- C++ -*-===//

#ifndef ZP_PROCINFO_ZPPROCINFOSERVICE_H
#define ZP_PROCINFO_ZPPROCINFOSERVICE_H

#include "common/core/ZPException.h"
#include "procinfo/ZPProcInfoRecords.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZPProcInfo {

class ProcInfoServiceImpl;

/// Told when procedure libraries are registered or unregistered.
class LibraryChangeObserver {
public:
  virtual void LibrariesChanged() = 0;

protected:
  ~LibraryChangeObserver() = default;
};

class ProcInfoFileException : public ZPCommon::Exception {
public:
  using ZPCommon::Exception::Exception;
};

/// Builds fresh records on every call; loads a program file only for the
/// call and never loads a library itself.
class ProcInfoService {
public:
  ProcInfoService();
  virtual ~ProcInfoService();
  ProcInfoService(const ProcInfoService &) = delete;
  ProcInfoService &operator=(const ProcInfoService &) = delete;

  virtual std::vector<Procedure> GetCurrentProgramProcedures();
  /// By extension: program file or procedure library.
  virtual std::vector<Procedure> GetFileProcedures(const std::string &path);
  virtual std::vector<Procedure> GetProgramFileProcedures(const std::string &path);
  virtual std::vector<Procedure> GetLibraryFileProcedures(const std::string &path);
  /// (name, file path) of every registered library.
  virtual std::vector<std::pair<std::string, std::string>> GetLibraries();
  virtual void AddLibraryChangeObserver(const std::shared_ptr<LibraryChangeObserver> &observer);

private:
  std::unique_ptr<ProcInfoServiceImpl> m_impl;
};

} // namespace ZPProcInfo

#endif
