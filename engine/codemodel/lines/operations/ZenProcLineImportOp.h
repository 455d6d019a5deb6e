//===- ZenProcLineImportOp.h - Making procedures of a path callable -*- C++ -*-===//
//
// An import line names a procedure file, library or directory (input
// control 0, optionally quoted, "%VAR%" expanded). A relative path is
// resolved against the file of the line's procedure. While in effect the
// line holds the external-procedure manager's source record of the path.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEIMPORTOP_H
#define ZENGINE_CODEMODEL_ZENPROCLINEIMPORTOP_H

#include "codemodel/lines/operations/ZenProcLineDeclareOp.h"

struct ZenProcSourceData;

class ZenProcLineImportOp : public ZenProcLineDeclareOp {
public:
  ZenProcLineImportOp(const ZenOperationId &id, const std::string &operatorName,
                      const int64_t *counts)
      : ZenProcLineDeclareOp(id, operatorName, counts) {}
  /// A declaration in effect is withdrawn.
  ~ZenProcLineImportOp() override;

  ZenProcLine *Clone() const override;
  /// Reads the path; errors are recorded, never thrown.
  bool SetParamText(ZenProcLineParam *param, const std::string &text,
                    bool autoRename, bool throwOnError,
                    bool keepParseResult) override;
  using ZenProcLine::SetParamText;
  /// Shows the path as written.
  void BuildText(std::string &out, bool renderInputControls) override;
  void SetDeclared(bool on) override;

  /// `path` made absolute against the directory of `origin`; "" when it
  /// cannot be (the reason is recorded on the line).
  std::string ResolvePath(const std::string &path, const std::string &origin);
  /// Resolves the path again; true when the resolved path or the source
  /// changed.
  bool ResolveImport();
  ZenProcedure *FindProcedure(const std::string &name, bool includeInactive,
                              bool includePrivate) const;
  /// The source record's kind, -1 without source.
  int GetSourceState() const;
  /// Forgets `source` when it is the line's.
  void DetachSource(ZenProcSourceData *source);
  ZenProcSourceData *GetSource() const { return source; }
  const std::string &GetResolvedPath() const { return resolvedPath; }
  /// The path as read: unquoted, normalised, variables expanded.
  const std::string &GetPath() const { return path; }

  /// `text` with each "%NAME%" replaced by the non-empty value of the
  /// environment variable NAME and "%%" by "%"; others stay.
  static std::string ExpandEnvironmentVariables(const std::string &text);

private:
  ZenProcLineImportOp(const ZenProcLineImportOp &other);

  /// Detaches and releases the held source.
  void ReleaseSource();
  void ReresolveCalls();

  std::string path;
  std::string resolvedPath;
  int32_t positions[2] = {0, 0};
  int32_t thirdValue = 0;
  ZenProcSourceData *source = nullptr;
};

#endif
