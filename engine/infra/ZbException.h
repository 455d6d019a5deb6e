//===- ZbException.h - The one exception type of the engine ----*- C++ -*-===//
//
// An exception is a handle onto a shared, reference-counted record: copies
// made while it is thrown, caught, stored or forwarded all see one code,
// message and payload, and a change through any copy shows in every copy.
// Throw sites pass their source file and line first; neither is kept.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBEXCEPTION_H
#define ZENGINE_INFRA_ZBEXCEPTION_H

#include "infra/ZbShared.h"
#include "infra/ZbSmartPtr.h"

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>

#define ZB_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))

class ZbException {
public:
  /// Base of the optional typed payload; found again by dynamic_cast.
  class UserData {
  public:
    virtual ~UserData();
  };

  class StringUserData : public UserData {
  public:
    explicit StringUserData(const std::string &value) : m_value(value) {}
    const std::string &GetString() const { return m_value; }

  private:
    std::string m_value;
  };

  /// The record that all copies of one exception share.
  class Data : public ZbShared {
  public:
    Data(int32_t code, int32_t extCode) : code(code), extCode(extCode) {}

    int32_t code;
    int32_t extCode;
    std::string message;
    std::string text; ///< report last composed by ComposeText
    std::unique_ptr<UserData> userData;
  };

  ZbException(const char *file, int line, int code, int extCode);
  ZbException(const char *file, int line, int code, UserData *data);
  ZbException(const char *file, int line, int code, const std::string &message);
  ZbException(const char *file, int line, int code, const char *format, ...)
      ZB_PRINTF_LIKE(5, 6);
  ZbException(const char *file, int line, int code, int extCode,
              const std::string &message);
  /// Shares the record of `other`.
  ZbException(const ZbException &other);
  ZbException &operator=(const ZbException &other);
  virtual ~ZbException();

  /// New heap exception of the same dynamic class sharing the record.
  virtual ZbException *Clone() const;
  [[noreturn]] virtual void Throw() const;

  virtual void SetError(int code, const char *format, ...) ZB_PRINTF_LIKE(3, 4);
  virtual void SetError(int code, const std::string &message);
  /// Sets the code and clears the message.
  virtual void SetCode(int code);
  virtual void SetMessage(const char *format, ...) ZB_PRINTF_LIKE(2, 3);
  virtual void SetMessage(const std::string &message);
  /// Standard text of the current code, translated.
  virtual std::string GetCodeText() const;
  /// Mode 1 keeps an extended code already held in 1001..10000; any other
  /// mode always stores.
  virtual void SetExtCode(int extCode, int mode);
  /// Takes ownership of `data` (may be null) and deletes the payload held.
  virtual void SetUserData(UserData *data);
  virtual const char *GetTypeName() const;
  /// Composes the report and returns it; valid until the record changes.
  virtual const std::string &GetText() const;
  virtual void ResetContext();
  /// Formats into 2000 bytes; longer output is cut to 1999 characters.
  virtual void SetMessageV(const char *format, va_list args)
      ZB_PRINTF_LIKE(2, 0);
  virtual void ComposeText() const;

  int32_t GetCode() const;
  int32_t GetExtCode() const;
  UserData *GetUserData() const;
  /// The message, or with `fallback` the code text when there is none.
  void GetMessage(std::string &out, bool fallback) const;
  /// The message as the raiser gave it ("" = none).
  const std::string &GetMessage() const;
  bool IsSuccess() const;

protected:
  Data &Record() const;

private:
  ZbSmartPtr<Data> *m_data;
};

/// A heap exception for the base runtime's codes 20000..20090, else null.
ZbException *ZbCreateException(const char *file, int line, int code);

#endif
