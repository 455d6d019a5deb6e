// Declarations of the embeddable engine's C++ interface as exported
// projects call it: enough to compile a generated project, nothing to run.
#ifndef ZEPH_TEST_STUB_ZEPHENGINECPP_H
#define ZEPH_TEST_STUB_ZEPHENGINECPP_H

#include <zarvikcpp/ZarvikCpp.h>

namespace ZephEngineCpp {

class ZephEngine {
public:
  void AddProcedurePath(const char *path) { (void)path; }
};

class ZephProgram {
public:
  explicit ZephProgram(const char *file) { (void)file; }
};

class ZephProcedure {
public:
  explicit ZephProcedure(const char *name) { (void)name; }
  ZephProcedure(const ZephProgram &program, const char *name) { (void)program; (void)name; }
};

class ZephProcedureCall {
public:
  ZephProcedureCall(const ZephProcedure &procedure) { (void)procedure; }
  void Execute() {}
  void SetInputCtrlParamTuple(const char *, const ZarvikCpp::ZTuple &) {}
  void SetInputIconicParamObject(const char *, const ZarvikCpp::ZObject &) {}
  void SetInputCtrlParamVector(const char *, const ZarvikCpp::ZTupleVector &) {}
  void SetInputIconicParamVector(const char *, const ZarvikCpp::ZObjectVector &) {}
  ZarvikCpp::ZTuple GetOutputCtrlParamTuple(const char *) { return ZarvikCpp::ZTuple(); }
  ZarvikCpp::ZObject GetOutputIconicParamObject(const char *) { return ZarvikCpp::ZObject(); }
  ZarvikCpp::ZTupleVector GetOutputCtrlParamVector(const char *) { return ZarvikCpp::ZTupleVector(); }
  ZarvikCpp::ZObjectVector GetOutputIconicParamVector(const char *) { return ZarvikCpp::ZObjectVector(); }
};

} // namespace ZephEngineCpp

#endif
