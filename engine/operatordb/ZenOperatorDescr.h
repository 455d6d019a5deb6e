//===- ZenOperatorDescr.h - Description of one operation --------*- C++ -*-===//
//
// Every operation a program line can call (library operator, internal
// operation, control statement, environment or plug-in operator, procedure)
// is described by its name, kind and four groups of parameters. Docs come
// on demand from an optional documentation source.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENOPERATORDESCR_H
#define ZENGINE_OPERATORDB_ZENOPERATORDESCR_H

#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenTuple.h"

#include <zarvik/ztypes.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class ZenOperatorInfoHelper;
class ZenProcLine;
class ZenProcCall;

class ZenOperatorDescr {
public:
  /// Operation kinds (as the kinds of operation identifiers).
  enum Kind : int {
    KindUndefined = -2,
    KindUnresolvedProcedure = -1,
    KindLibraryOperator = 0,
    KindInternalOperation = 1,
    KindControlStatement = 2,
    KindEnvironmentOperator = 3,
    KindPluginOperator = 4,
    KindProcedure = 5,
  };

  ZenOperatorDescr(ZenOperatorInfoHelper *info, bool ownsInfo);
  ZenOperatorDescr(const std::string &name, ZenOperatorInfoHelper *info,
                   bool ownsInfo);
  /// From a table row: null-terminated arrays, any of them may be null.
  ZenOperatorDescr(const char *name, const char *const *inputIconic,
                   const char *const *outputIconic,
                   const ZenCtrlInParamDef *inputControl,
                   const ZenCtrlOutParamDef *outputControl);
  virtual ~ZenOperatorDescr();
  ZenOperatorDescr(const ZenOperatorDescr &) = delete;
  ZenOperatorDescr &operator=(const ZenOperatorDescr &) = delete;

  /// The size of each group; returns 0.
  virtual int GetParamCounts(int64_t counts[4]) const;
  /// "name ( a : b : c, d : )"; the name and its blank left out on request.
  virtual std::string GetSignature(bool omitName = false) const;
  /// The signature as a two-cell HTML table, broken after about 80 columns.
  virtual std::string GetSignatureHtml() const;
  /// The signature wrapped at 80 columns, continued after four blanks.
  virtual std::string GetSignatureWrapped() const;
  /// HTML signature, then kind name and short description.
  virtual std::string GetToolTipHtml() const;
  /// Wrapped signature, then kind name and short description.
  virtual std::string GetToolTip() const;
  /// The translated name of the operation's kind.
  virtual std::string GetKindName() const;
  virtual std::string GetWarning() const;
  virtual bool IsWarningSet() const;
  virtual void SetWarning(const std::string &text);
  virtual std::string GetShortDescription() const;
  /// Chapters joined by " / ".
  virtual std::string GetChapterPath() const;
  virtual void GetChaptersTuple(ZenTuple &out) const;
  virtual void GetChapters(std::list<std::string> &out) const;
  virtual void GetInfoTuple(const std::string &slot, ZenTuple &out) const;
  virtual std::string GetInfoText(const std::string &slot) const;
  virtual ZenTuple GetParamInfo(const ZenParamDescr &param,
                                const std::string &slot) const;
  virtual std::string GetHtmlReference(const std::string &directory,
                                       const std::string &name) const;
  /// Places `param` into `group` at `position` and takes it over (when the
  /// group owns its parameters). Null raises 20019; a position outside
  /// 0..INT32_MAX raises 20040.
  virtual ZenParamDescr *SetParam(int group, int64_t position,
                                  ZenParamDescr *param);
  /// Replaces all parameters; this description takes the given ones over.
  virtual void SetParams(const std::vector<ZenParamDescr *> params[4]);
  /// Hands all parameters out, detached; the caller owns them.
  virtual void TakeParams(std::vector<ZenParamDescr *> params[4]);
  /// Runs an operation implemented by a function; the base raises 21003.
  virtual int CallFunction(const Zobject *inputIconic, Zobject *outputIconic,
                           const Zctuple *inputControl, Zctuple *outputControl);
  /// Runs an operation implemented by the environment; the base raises
  /// 21003.
  virtual int Execute(ZenProcLine *line, ZenProcCall *call);
  virtual bool GetOwnChaptersTuple(ZenTuple &out) const;
  virtual bool GetOwnChapters(std::list<std::string> &out) const;

  /// Creates a detached parameter and places it with SetParam.
  ZenParamDescr *AddParam(int group, int64_t position, const char *name,
                          const char *defaultType, const char *semType);
  /// Empties every group (deleting owned parameters) and reserves the given
  /// number of empty positions.
  void ResetParamCounts(const int64_t counts[4]);
  bool ContainsParam(const std::string &name) const;
  ZenParamDescr *FindParam(int group, const std::string &name) const;
  /// The parameter at a position counted through all groups, or null.
  ZenParamDescr *GetParamAt(uint64_t flatPosition) const;
  bool IsSameGroup(int group, const ZenOperatorDescr &other) const;
  bool IsSameSignature(const ZenOperatorDescr &other) const;
  bool NeedsGuiWindow() const;
  void RemoveParam(int group, const std::string &name);
  void RenameParam(int group, const std::string &oldName,
                   const std::string &newName);
  /// Moves the named parameter to `position`; an invalid position raises
  /// 20040.
  void MoveParam(int group, int64_t position, const std::string &name);

  const std::string &GetName() const { return m_name; }
  int GetKind() const { return m_kind; }
  void SetKind(int kind) { m_kind = kind; }
  /// Procedures rename their signature with themselves.
  void SetName(const std::string &name) { m_name = name; }
  int GetWindowClass() const { return m_windowClass; }
  void SetWindowClass(int windowClass) { m_windowClass = windowClass; }
  bool ModifiesInput() const { return m_modifiesInput; }
  void SetModifiesInput(bool value) { m_modifiesInput = value; }
  ZenOperatorInfoHelper *GetInfoHelper() const { return m_info; }
  /// Installs a documentation source; one owned before is deleted.
  void SetInfoHelper(ZenOperatorInfoHelper *info, bool owns);
  const std::vector<ZenParamDescr *> &GetParams(int group) const {
    return m_params[group].params;
  }
  ZenParamDescr *GetParam(int group, size_t index) const {
    return m_params[group].params[index];
  }
  bool OwnsParams(int group) const { return m_params[group].owns; }
  void SetOwnsParams(int group, bool owns) { m_params[group].owns = owns; }

private:
  struct ParamList {
    std::vector<ZenParamDescr *> params;
    bool owns = true;
  };
  void ClearGroup(int group);

  ZenOperatorInfoHelper *m_info;
  bool m_ownsInfo;
  std::string m_name;
  int m_kind = KindUndefined;
  ParamList m_params[4];
  int m_windowClass = 0;
  bool m_modifiesInput = false;
  std::string m_warning;
};

#endif
