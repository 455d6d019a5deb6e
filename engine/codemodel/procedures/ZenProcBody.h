//===- ZenProcBody.h - The lines of one procedure ---------------*- C++ -*-===//
//
// The program lines of a procedure in program order, as an intrusive doubly
// linked list. Beside the lines it keeps the insert position (where lines
// go when no position is given), lazily renumbered line indices and the set
// of lines that are invalid. It takes no lock and publishes nothing: the
// procedure does both.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCBODY_H
#define ZENGINE_CODEMODEL_ZENPROCBODY_H

#include <cstdint>
#include <list>
#include <set>
#include <string>

class ZenProcedure;
class ZenProcLine;

/// Orders procedures as ZenProcedure::CompareNameFirst does.
struct ZenProcedureNameOrder {
  bool operator()(const ZenProcedure *a, const ZenProcedure *b) const;
};

class ZenProcBody {
public:
  /// Selects the insert position in InsertLine.
  static constexpr uint64_t AtInsertPosition = ~uint64_t(0);

  explicit ZenProcBody(ZenProcedure *owner);
  /// Destroys the lines still in the list.
  virtual ~ZenProcBody();
  ZenProcBody(const ZenProcBody &) = delete;
  ZenProcBody &operator=(const ZenProcBody &) = delete;

  ZenProcedure *GetOwner() const { return m_owner; }
  uint64_t GetLineCount() const { return m_count; }
  ZenProcLine *GetFirstLine() const { return m_first; }
  ZenProcLine *GetLastLine() const { return m_last; }
  /// Null when `index` is not below the count.
  ZenProcLine *GetLine(uint64_t index) const;

  /// Links `line` in (at the insert position, or so that it gets index
  /// `position`), attaches it to the owner and records its validity. The
  /// body owns it afterwards.
  void InsertLine(ZenProcLine *line, uint64_t position = AtInsertPosition);
  /// Unlinks and detaches; the caller owns the line afterwards.
  bool RemoveLine(ZenProcLine *line);

  // Creating and inserting lines (ZenProcBodyCreate.cpp). Each makes the
  // line for the owner and the current line count and inserts it at the
  // insert position; 20030 when no line results.
  ZenProcLine *AddLineFromText(const std::string &text,
                               bool allowUnresolvedInactive);
  ZenProcLine *AddCommentLine(const std::string &text);
  /// `counts` (four, may be null) are the parameter counts to make.
  ZenProcLine *AddLineForOperator(const std::string &name,
                                  const int64_t *counts);
  /// Unlinks and detaches every line, last first, without destroying them.
  void Clear();

  ZenProcLine *GetInsertPosition() const { return m_insertPos; }
  /// 0 without insert position, else its 1-based line number.
  uint64_t GetInsertLineNumber() const;
  /// Below 1: before the first line; 1 to count - 1: after that line;
  /// otherwise after the last line.
  void SetInsertLineNumber(int64_t number);
  /// New lines go behind `line` (a line of this body), or first when null;
  /// unlike the number, no walk through the body.
  void SetInsertLine(ZenProcLine *line) { m_insertPos = line; }

  bool AreIndicesValid() const { return m_indicesValid; }
  /// Renumbers from `start` (or the first line); one past the last index.
  int32_t ReindexLines(ZenProcLine *start);

  void UpdateInvalidLines(ZenProcLine *line);
  const std::set<ZenProcLine *> &GetInvalidLines() const {
    return m_invalidLines;
  }
  /// Lines without operation go to `noOperation`, other invalid lines to
  /// `invalid`; the number collected.
  uint64_t CollectInvalidLines(std::list<ZenProcLine *> &invalid,
                               std::list<ZenProcLine *> &noOperation,
                               bool includeInactive) const;
  /// Adds every procedure called directly or indirectly.
  void CollectCalledProcedures(std::set<ZenProcedure *> &procedures,
                               bool localOnly) const;
  void CollectCalledProceduresSorted(
      std::set<ZenProcedure *, ZenProcedureNameOrder> &procedures,
      bool localOnly) const;

  bool IsLinking() const { return m_linking; }

  // Control flow (ZenProcLineControlLink.cpp) -----------------------------
  /// Links the parts of every block statement and attaches every jump line
  /// to its loop, from scratch; then renumbers and indents the lines. With
  /// `markForLoops` a for loop whose body writes its Index variable is
  /// switched to compatibility mode.
  void LinkControlFlow(bool notify, bool markForLoops);

private:
  void Unlink(ZenProcLine *line);

  ZenProcedure *m_owner;
  ZenProcLine *m_first = nullptr;
  ZenProcLine *m_last = nullptr;
  uint64_t m_count = 0;
  ZenProcLine *m_insertPos = nullptr;
  bool m_indicesValid = true;
  bool m_linking = false;
  std::set<ZenProcLine *> m_invalidLines;
};

#endif
