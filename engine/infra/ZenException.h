//===- ZenException.h - Engine errors with their program place --*- C++ -*-===//
//
// The engine's form of ZbException: besides the shared record it knows
// where in the running program the error arose. Those engine fields belong
// to each exception object and are copied by value.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZENEXCEPTION_H
#define ZENGINE_INFRA_ZENEXCEPTION_H

#include "infra/ZbException.h"

#include <cstdint>
#include <memory>
#include <string>

class ZenTuple;

class ZenException : public ZbException {
public:
  /// Payload of an exception raised by the language's throw statement: a
  /// deep copy of the thrown value, so it outlives the program's variables.
  class UserThrowData : public UserData {
  public:
    /// Raises 21012 when the value cannot be copied.
    explicit UserThrowData(const ZenTuple &value);
    ~UserThrowData() override;
    const ZenTuple &GetTuple() const { return *m_tuple; }

  private:
    std::unique_ptr<ZenTuple> m_tuple;
  };

  ZenException(const char *file, int line, int code, int extCode);
  ZenException(const char *file, int line, int code, int extCode,
               const char *format, ...) ZB_PRINTF_LIKE(6, 7);
  ZenException(const char *file, int line, int code, const char *format, ...)
      ZB_PRINTF_LIKE(5, 6);
  ZenException(const char *file, int line, int code, const std::string &message);
  ZenException(const char *file, int line, int code, int extCode,
               const std::string &message);
  ZenException(const char *file, int line, int code, UserData *data);
  ZenException(const char *file, int line, const std::string &procedureName,
               int programLine, int code, int extCode, const std::string &message);
  /// Shares the record of `other`; the engine fields start unset.
  explicit ZenException(const ZbException &other);
  ZenException(const ZenException &other) = default;
  ZenException &operator=(const ZenException &other) = default;
  ~ZenException() override;

  ZbException *Clone() const override;
  [[noreturn]] void Throw() const override;
  /// The engine table's text, or the base table's when that is empty.
  std::string GetCodeText() const override;
  const char *GetTypeName() const override;
  /// Clears call depth, line, extended code and the protection flag; the
  /// names and the extended message stay.
  void ResetContext() override;

  void SetExtendedError(int64_t code, std::string message);
  int64_t GetExtendedErrorCode() const { return extendedErrorCode; }
  bool IsExtendedErrorSet() const {
    return extendedErrorCode != 0 || !extendedErrorMessage.empty();
  }
  void SetInProtectedProcedure(bool value) { inProtectedProcedure = value; }
  /// Fills an empty message of a library error with the library's text and
  /// takes the library's extended error information of the last failed
  /// operator; true when the library held a complete record.
  bool FetchExtendedErrorInfo();

  std::string procedureName;
  std::string operationName;
  int32_t callDepth = -1;
  int32_t line = -1; ///< 1-based program line within the procedure
  int64_t extendedErrorCode = 0;
  std::string extendedErrorMessage;
  bool inProtectedProcedure = false;
};

#endif
