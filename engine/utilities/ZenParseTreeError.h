//===- ZenParseTreeError.h - Problems recorded while parsing ----*- C++ -*-===//
//
// Parsing and checking program lines records problems instead of throwing
// them. Each error registers itself in an error list when it is made and
// leaves it when it is destroyed, so a list never keeps a dead error.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENPARSETREEERROR_H
#define ZENGINE_UTILITIES_ZENPARSETREEERROR_H

#include <cstdint>
#include <list>
#include <string>

class ZenIntOperationDescr;
class ZenParseTreeError;

struct ZenParseTreeErrorList {
  explicit ZenParseTreeErrorList(bool owns = false) : ownsErrors(owns) {}
  ZenParseTreeErrorList(const ZenParseTreeErrorList &) = delete;
  ZenParseTreeErrorList &operator=(const ZenParseTreeErrorList &) = delete;
  ~ZenParseTreeErrorList() { Clear(); }

  /// Empties the list; owned errors are deleted.
  void Clear();

  std::list<ZenParseTreeError *> errors; ///< in order of creation
  bool ownsErrors;
};

class ZenParseTreeError {
public:
  /// `position` is begin[0], begin[1], end[0], end[1]; -1 means none.
  ZenParseTreeError(ZenParseTreeErrorList *list, int64_t code,
                    const ZenIntOperationDescr *function,
                    const int32_t position[4], int level,
                    const std::string &message);
  ZenParseTreeError(ZenParseTreeErrorList *list, int64_t code,
                    const int32_t position[4], int level,
                    const std::string &message);
  /// Code -1; a null message is the empty message.
  ZenParseTreeError(ZenParseTreeErrorList *list, const char *message,
                    const int32_t position[4], int level);
  ZenParseTreeError(const ZenParseTreeError &) = delete;
  ZenParseTreeError &operator=(const ZenParseTreeError &) = delete;
  /// Removes every entry of the registered list that points here.
  virtual ~ZenParseTreeError();

  /// A new heap error registered in `list`, its known positions moved by
  /// `offset` (one shift per column count).
  ZenParseTreeError *CloneShifted(ZenParseTreeErrorList *list,
                                  const int32_t offset[2]) const;
  /// The message alone, or with `full` the code's text, the function and
  /// the message joined by " - ".
  std::string GetText(bool full) const;

  /// Errors that depend on the types of the procedure's variables.
  bool IsVariableTypeError() const;
  bool IsExpressionTypeError() const;
  bool IsVariableNameError() const;

  int32_t begin[2];
  int32_t end[2];
  std::string message;
  int64_t code;
  int32_t level;
  const ZenIntOperationDescr *function; ///< not owned
  ZenParseTreeErrorList *list;          ///< not owned

private:
  void Register();
};

#endif
