//===- ZuiDevOperatorHandler.h - The environment's dev_ operators -*- C++ -*-===//
//
// The process-wide object whose members implement the dev_ operators of a
// running program: opening, choosing and clearing graphics windows, their
// display parameters and displaying objects. The constructor describes
// every operator to the engine's operator database; all members but
// DevGetWindow run on the GUI thread while the program's thread waits.
// Members answer a library code (2 success) or throw a ZenException for a
// parameter the program got wrong.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_DEVOPS_ZUIDEVOPERATORHANDLER_H
#define ZEPH_IDE_DEVOPS_ZUIDEVOPERATORHANDLER_H

#include <zarvik/ztypes.h>

class ZenProcCall;
class ZenProcLine;

class ZuiDevOperatorHandler {
public:
  /// Creates the handler once and registers the operators (start-up; the
  /// operator database must exist). Later calls return the same handler.
  static ZuiDevOperatorHandler *CreateInstance();
  static ZuiDevOperatorHandler *Instance();
  virtual ~ZuiDevOperatorHandler();

  // Windows -------------------------------------------------------------
  int DevOpenWindow(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetWindow(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevGetWindow(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevCloseWindow(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevClearWindow(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetWindowExtents(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetPart(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);

  // Display parameters ---------------------------------------------------
  int DevSetPaint(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetLut(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetColor(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetColored(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetShape(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetLineWidth(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetDraw(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetContourStyle(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);

  // Display ----------------------------------------------------------------
  int DevDisplay(ZenProcLine *line, ZenProcCall *call);
  int DevDispText(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevInspectCtrl(ZenProcLine *line, ZenProcCall *call);
  int DevCloseInspectCtrl(ZenProcLine *line, ZenProcCall *call);

  // Updates and showing the environment's parts --------------------------------
  int DevUpdateWindow(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevUpdateVar(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevMapPar(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevUnmapPar(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevMapVar(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevUnmapVar(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevMapProg(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevUnmapProg(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);

  // Preferences, dialogs and tools ------------------------------------------------
  int DevSetPreferences(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevGetPreferences(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevOpenDialog(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevOpenFileDialog(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevOpenTool(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevCloseTool(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevSetToolGeometry(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);
  int DevShowTool(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out);

private:
  ZuiDevOperatorHandler();
  void RegisterOperators();
  void RegisterToolOperators();

  // dev_unmap_prog remembers it for dev_map_prog.
  bool varWndWasMinimized = false;
};

#endif
