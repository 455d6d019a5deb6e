//===- ExportPluginSwitch.h - The user plug-in interface switch -*- C++ -*-===//
//
// Process-wide: whether exported C procedures also get the interface of a
// user operator plug-in. The export dialog's settings restore and save it
// ("ExportOpPluginCode"); the writers read it.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_EXPORTPLUGINSWITCH_H
#define ZEPH_EXPORT_EXPORTPLUGINSWITCH_H

bool GetExportOpPluginCode();
void SetExportOpPluginCode(bool on);

#endif
