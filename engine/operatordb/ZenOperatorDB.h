//===- ZenOperatorDB.h - Everything a program line can call ------*- C++ -*-===//
//
// The process-wide catalogue that resolves a name to an operation: the
// engine's internal operations and control statements, the environment's
// own operators, user plug-in operators, the vision library's operators and
// procedures. It answers parameter counts, descriptions and the block facts
// of control statements, and collects names for completion. Filled during
// start-up, read without locks afterwards.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENOPERATORDB_H
#define ZENGINE_OPERATORDB_ZENOPERATORDB_H

#include "operatordb/ZenOperationId.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class ZenGenFuncOperator;
class ZenOperatorDescr;
class ZenProcedure;
class ZenProgram;

class ZenOperatorDB {
public:
  /// Names collected for completion, ordered bytewise; equal names keep the
  /// order in which they came. The procedure is null for operations.
  using NameCollection = std::multimap<std::string, ZenProcedure *>;

  /// One table of descriptions of one kind; never shrinks or reorders, so
  /// positions stay valid for the life of the database.
  class OperatorGroup {
  public:
    OperatorGroup(int kind, size_t reserve);
    virtual ~OperatorGroup();
    OperatorGroup(const OperatorGroup &) = delete;
    OperatorGroup &operator=(const OperatorGroup &) = delete;

    /// Appends; the new position.
    virtual int Append(ZenOperatorDescr *descr);
    /// Stores at `position`, growing the table with empty slots.
    virtual int SetAt(int position, ZenOperatorDescr *descr);

    /// The description at `position`; 20040 outside the table, 20019 for an
    /// empty slot.
    ZenOperatorDescr *GetEntry(int position) const;
    /// The last entry named `name`, as {kind, position}; {-1, 0} if none.
    ZenOperationId Find(const std::string &name) const;
    /// Adds names beginning with `prefix` to `leading`, names holding it
    /// further on to `inner` (when given).
    void CollectNames(const std::string &prefix, NameCollection &leading,
                      NameCollection *inner) const;
    /// Appends the entry's name once per parameter of `paramClass` whose
    /// semantic type contains `text`.
    void CollectBySemType(const std::string &text, int paramClass,
                          std::list<std::string> &out, bool sort) const;

    int GetKind() const { return m_kind; }
    size_t GetSize() const { return m_entries.size(); }

  private:
    std::vector<ZenOperatorDescr *> m_entries;
    bool m_owns = true;
    int m_kind;
  };

  /// A control statement with its block structure.
  class ControlOpDescr;

  /// The database, created first when there is none.
  static ZenOperatorDB *Instance();
  /// Creates the database unless it exists; constructor errors propagate
  /// and leave no instance, so a later call tries again.
  static void CreateInstance();
  /// Clears the instance pointer and hands the database to the caller, who
  /// deletes it (the engine at its end); null when there is none.
  static ZenOperatorDB *DetachInstance();

  /// Starts the library and builds the internal operations and control
  /// statements.
  ZenOperatorDB();
  virtual ~ZenOperatorDB();
  ZenOperatorDB(const ZenOperatorDB &) = delete;
  ZenOperatorDB &operator=(const ZenOperatorDB &) = delete;

  // Content ---------------------------------------------------------------

  /// Takes ownership of an environment operator; its position.
  int AddInternalOperator(ZenOperatorDescr *descr);
  ZenOperatorDescr *GetControlStatementDescr(int position) const;
  /// Stores an internal operation at its fixed position (kind 1).
  void AddInternalOperation(int position, ZenOperatorDescr *descr);

  const OperatorGroup &GetGroup(int kind) const;

  // Name lookups ----------------------------------------------------------

  ZenOperationId FindOperation(const std::string &name) const;
  ZenOperationId FindOperationInProgram(const std::string &name,
                                        ZenProgram *program,
                                        bool includeInactive,
                                        bool includeStateSet) const;
  bool IsKnownOperation(const std::string &name, ZenProgram *program,
                        bool includeInactive, bool includeStateSet) const;
  ZenOperationId FindOperationForProcedure(const std::string &name,
                                           ZenProcedure *caller,
                                           int lineIndex) const;
  ZenProcedure *FindCalledProcedure(const std::string &name,
                                    ZenProcedure *caller, int lineIndex) const;
  ZenOperationId ProcedureOperationId(ZenProcedure *procedure) const;

  // Queries on an identifier ----------------------------------------------

  /// 0 with the four counts written; non-zero when there are none.
  int GetParamCounts(const ZenOperationId &id, int64_t counts[4]) const;
  ZenOperatorDescr *GetOperatorDescr(const ZenOperationId &id) const;
  /// 0 begin, 1 end, 2 middle, 3 jump; -1 for anything else.
  int GetBlockCode(const ZenOperationId &id) const;
  bool GetConditionFlag(const ZenOperationId &id) const;
  std::string GetBlockRule(const ZenOperationId &id) const;
  /// The lines the editor adds after a typed block begin, each introduced
  /// by "+" ("+endif"); empty for other statements.
  std::string GetBlockCompletion(const ZenOperationId &id) const;
  void GetBlockPartners(const ZenOperationId &id,
                        std::list<std::string> &predecessors,
                        std::list<std::string> &successors) const;
  /// 1 parameters in parentheses, 0 without, -1 assignment or expression.
  int GetParenthesisMode(const ZenOperationId &id) const;
  bool IsNextBlockPart(const ZenOperationId &id,
                       const ZenOperationId &nextId) const;
  /// Whether the block of `id` takes the jump statement at `jumpIndex`
  /// (-1: any jump).
  bool IsJumpTarget(const ZenOperationId &id, int jumpIndex) const;

  // Name collection -------------------------------------------------------

  void CollectOperatorNames(const std::string &prefix,
                            std::list<std::string> &names,
                            std::list<ZenProcedure *> &procedures,
                            ZenProgram *program, bool withProcedures,
                            bool prefixOnly) const;
  void CollectOperatorNamesForProcedure(const std::string &prefix,
                                        std::list<std::string> &names,
                                        std::list<ZenProcedure *> &procedures,
                                        ZenProcedure *caller, int lineIndex,
                                        bool prefixOnly) const;
  void CollectProcedures(ZenProgram *program, std::list<ZenProcedure *> &out,
                         bool withMain, bool withUnusable) const;
  void CollectOperatorsBySemType(const std::string &text, int paramClass,
                                 std::list<std::string> &out,
                                 bool sort) const;

  // User operator plug-ins ------------------------------------------------

  /// Loads the plug-ins named by ZEPH_USER_PLUGINS; operators added.
  int LoadUserPlugins();
  /// Loads one plug-in; operators added, -1 when it cannot be opened.
  int LoadPlugin(const std::string &path);
  /// The operator of one XML description, or null when the text is not a
  /// valid description. A null `function` is looked up by the description's
  /// "func" attribute in `library`.
  ZenGenFuncOperator *ReadPluginOpDescr(const char *text, void *library,
                                        void *function);

private:
  void CreateInternalOperations();
  void CreateControlStatements();
  void CollectGroupNames(const std::string &prefix, NameCollection &leading,
                         NameCollection *inner) const;
  const ControlOpDescr *ControlDescr(const ZenOperationId &id) const;
  ZenOperationId FindInGroups(const std::string &name) const;
  ZenProcedure *FindVisibleProcedure(const std::string &name,
                                     ZenProcedure *caller,
                                     int lineIndex) const;

  OperatorGroup *m_internalOperations = nullptr;
  OperatorGroup *m_controlStatements = nullptr;
  OperatorGroup *m_internalOperators = nullptr;
  OperatorGroup *m_userOperators = nullptr;
};

#endif
