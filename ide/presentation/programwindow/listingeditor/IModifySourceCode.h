//===- IModifySourceCode.h - Changing a listing editor's text ---*- C++ -*-===//
//
// How code completion replaces text in a listing editor.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_IMODIFYSOURCECODE_H
#define ZEPH_IDE_PROGRAMWINDOW_IMODIFYSOURCECODE_H

#include <QString>

class IModifySourceCode {
public:
  virtual ~IModifySourceCode() = default;
  /// Replaces the selection, or the range from `start` to `end` without
  /// one; the cursor position after the insertion, or -1.
  virtual int ReplaceText(const QString &text, int start, int end) = 0;
};

#endif
