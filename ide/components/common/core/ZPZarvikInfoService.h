//===- ZPZarvikInfoService.h - Which edition of the vision library --*- C++ -*-===//

#ifndef ZP_COMMON_CORE_ZPZARVIKINFOSERVICE_H
#define ZP_COMMON_CORE_ZPZARVIKINFOSERVICE_H

namespace ZPCommon {

/// The one place where the project export learns the library's edition.
class ZarvikInfoService {
public:
  virtual ~ZarvikInfoService() = default;
  /// Our library has one edition: the standard one.
  virtual bool IsMagnaEdition() const { return false; }
};

} // namespace ZPCommon

#endif
