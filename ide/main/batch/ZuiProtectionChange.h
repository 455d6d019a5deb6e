//===- ZuiProtectionChange.h - -protect:, -unprotect:, -unlock: ----*- C++ -*-===//

#ifndef ZUI_MAIN_ZUIPROTECTIONCHANGE_H
#define ZUI_MAIN_ZUIPROTECTIONCHANGE_H

#include <QString>

class LoadAndExportClient;
class ZenProcedure;

/// Carries out one protection change on `procedure` (exactly one flag set).
/// Every failure is a wrong-password report; with `exitOnFailure` the first
/// one ends the process. The password is handed to the engine only.
void ApplyProtectionChange(LoadAndExportClient &client, ZenProcedure *procedure,
                           const QString &password, bool protect, bool unprotect, bool unlock,
                           bool exitOnFailure);

#endif
