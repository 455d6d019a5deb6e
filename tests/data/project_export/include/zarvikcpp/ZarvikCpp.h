// Declarations of the vision library's C++ value types as exported
// projects use them: enough to compile a generated project, nothing to run.
#ifndef ZEPH_TEST_STUB_ZARVIKCPP_H
#define ZEPH_TEST_STUB_ZARVIKCPP_H

namespace ZarvikCpp {

class ZTuple {};
class ZObject {};
class ZTupleVector {};
class ZObjectVector {};

} // namespace ZarvikCpp

#endif
