//===- ZuiProcDocuBatch.h - -generate_proc_docu ---------------------*- C++ -*-===//

#ifndef ZUI_MAIN_ZUIPROCDOCUBATCH_H
#define ZUI_MAIN_ZUIPROCDOCUBATCH_H

struct ZuiArguments;

/// With -generate_proc_docu: writes the procedure reference of the source
/// folder (the standard procedures by default) and ends the process.
void GenerateProcDocuFromCommandLine(const ZuiArguments &args);

#endif
