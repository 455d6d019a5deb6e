//===- ZuiProcCallData.h - Snapshot of one procedure call frame -*- C++ -*-===//
#ifndef ZEPH_IDE_EXECWINDOW_ZUIPROCCALLDATA_H
#define ZEPH_IDE_EXECWINDOW_ZUIPROCCALLDATA_H

#include <string>

/// What the call stack view shows of one frame of the active instance.
struct ZuiProcCallData {
  std::string text;
  std::string toolTip;
  int line = -1;
  int procKind = 0;
  int procProtection = 0;
  int procState = 0;
  int iconVariant = 0;
  bool procImported = false;
  bool shown = false;
  bool explicitlyShown = false;

  bool operator==(const ZuiProcCallData &o) const {
    return text == o.text && toolTip == o.toolTip && line == o.line && procKind == o.procKind &&
           procProtection == o.procProtection && procState == o.procState &&
           iconVariant == o.iconVariant && procImported == o.procImported && shown == o.shown &&
           explicitlyShown == o.explicitlyShown;
  }
  bool operator!=(const ZuiProcCallData &o) const { return !(*this == o); }
};

#endif
