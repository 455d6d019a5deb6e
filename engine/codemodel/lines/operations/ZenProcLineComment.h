//===- ZenProcLineComment.h - Free text in a procedure body -----*- C++ -*-===//
//
// A comment line keeps its text, unparsed, in input control parameter 0.
// It is never executed and uses no variables. A valid comment renders as
// "* " and its text at the line's indentation; a line that only became a
// comment because its text could not be read (it carries error flags)
// renders that text as it was typed. A blank comment is a valid line even
// with its syntax-error flag.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINECOMMENT_H
#define ZENGINE_CODEMODEL_ZENPROCLINECOMMENT_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

class ZenProcLineCommentOp : public ZenProcLineNoExecOp {
public:
  ZenProcLineCommentOp(const ZenOperationId &id, const std::string &operatorName,
                       const int64_t *counts)
      : ZenProcLineNoExecOp(id, operatorName, counts) {}

  ZenProcLine *Clone() const override { return new ZenProcLineCommentOp(*this); }
  /// Besides the common settings takes over the other line's error bits.
  bool InheritSettings(ZenProcLine *other) override;
  bool UsesVariable(ZenVariable *) const override { return false; }
  /// Stores the text as it is: no parsing, no renaming. Only input
  /// parameters take a text (20011 otherwise).
  bool SetParamText(ZenProcLineParam *param, const std::string &text,
                    bool autoRename, bool throwOnError,
                    bool keepParseResult) override;
  using ZenProcLine::SetParamText;
  void ReplaceVariables(const VarRenameTable &) override {}
  int GetLineKind() const override { return 7; }
  /// 6 while a line-local error bit is set, else 3.
  int GetDisplayClass() const override;
  void BuildText(std::string &out, bool renderInputControls) override;
  /// Valid without flags, and also when the stored text is blank.
  bool IsValid() const override;
  bool IsComment() const override { return true; }

  /// The comment text ("" without parameter).
  const std::string &GetCommentText() const;

private:
  ZenProcLineCommentOp(const ZenProcLineCommentOp &other) = default;
};

#endif
