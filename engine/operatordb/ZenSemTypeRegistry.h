//===- ZenSemTypeRegistry.h - Semantic-type names and their ids -*- C++ -*-===//
//
// Two process-wide registries, iconic and control semantic types, map names
// to small ids (their position) and back. Both start with fixed names; an
// unknown name is appended, so lookups by name never fail and ids stay
// valid until ReleaseSemTypes. One recursive lock guards both.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENSEMTYPEREGISTRY_H
#define ZENGINE_OPERATORDB_ZENSEMTYPEREGISTRY_H

#include <atomic>
#include <list>
#include <string>

/// While true, registering an unknown name prints a line on standard output.
extern std::atomic<bool> ReportUnregisteredSemTypes;

int IconicSemTypeId(const std::string &name);
int CtrlSemTypeId(const std::string &name);
/// The name of an id; "undefined" for an id out of range.
std::string IconicSemTypeName(int id);
std::string CtrlSemTypeName(int id);
std::list<std::string> GetIconicSemTypeNames();
/// Control names without their dotted sub-types, in registry order.
std::list<std::string> GetCtrlSemTypeBases();
/// The sub-types of a base ("read" of "filename.read"; "" for the base).
std::list<std::string> GetCtrlSemTypeSubtypes(const std::string &base);
/// Forgets both registries; the next use builds them anew.
void ReleaseSemTypes();

/// Iconic id of "object" and control id of "thread_id".
int ObjectSemTypeId();
int ThreadIdSemTypeId();

/// Turns the report of unregistered names on for a scope.
class ZenSemTypeReportGuard {
public:
  ZenSemTypeReportGuard() : m_saved(ReportUnregisteredSemTypes.exchange(true)) {}
  ~ZenSemTypeReportGuard() { ReportUnregisteredSemTypes = m_saved; }
  ZenSemTypeReportGuard(const ZenSemTypeReportGuard &) = delete;
  ZenSemTypeReportGuard &operator=(const ZenSemTypeReportGuard &) = delete;

private:
  bool m_saved;
};

#endif
