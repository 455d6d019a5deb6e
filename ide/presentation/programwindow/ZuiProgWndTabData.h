//===- ZuiProgWndTabData.h - What a procedure tab carries -------*- C++ -*-===//
//
// A tab of the program window holds a weak pointer to its procedure: it
// reads null once the procedure is gone, and the next tab-bar refresh
// closes the tab. Private to the program window's files.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROGWNDTABDATA_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROGWNDTABDATA_H

#include "codemodel/procedures/ZenProcedure.h"
#include "infra/notify/ZbAutoRefPtr.h"

#include <QVariant>

Q_DECLARE_METATYPE(ZbAutoRefPtr<ZenProcedure>)
Q_DECLARE_METATYPE(ZenProcedure *)

namespace prog_wnd_tabs {
inline QVariant TabData(ZenProcedure *procedure) {
  static const int registered = qRegisterMetaType<ZbAutoRefPtr<ZenProcedure>>(
      "ZbAutoRefPtr<ZenProcedure>");
  (void)registered;
  return QVariant::fromValue(ZbAutoRefPtr<ZenProcedure>(procedure));
}

inline ZenProcedure *TabProcedure(const QVariant &data) {
  if (data.canConvert<ZbAutoRefPtr<ZenProcedure>>())
    return data.value<ZbAutoRefPtr<ZenProcedure>>().Get();
  return nullptr;
}

/// A combo or menu entry's procedure.
inline ZenProcedure *EntryProcedure(const QVariant &data) {
  return data.canConvert<ZenProcedure *>() ? data.value<ZenProcedure *>() : nullptr;
}
} // namespace prog_wnd_tabs

#endif
