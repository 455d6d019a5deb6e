//===- ZuiLibraryCall.h - Library operators called by name ------*- C++ -*-===//
//
// The user interface calls the vision library's operators (window, display
// and iconic helpers) through its tuple interface. These helpers look the
// operator up by name, size the output arrays from its parameter counts and
// hand the outputs over as engine tuples and owned object keys.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUILIBRARYCALL_H
#define ZEPH_IDE_GUI_ZUILIBRARYCALL_H

#include "utilities/ZenTuple.h"

#include <zarvik/ztypes.h>

#include <vector>

/// Outputs of one call. Object keys still held are released at the end.
struct ZuiLibraryOutputs {
  std::vector<Zkey> objects;
  std::vector<ZenTuple> control;

  ZuiLibraryOutputs() = default;
  ZuiLibraryOutputs(const ZuiLibraryOutputs &) = delete;
  ZuiLibraryOutputs &operator=(const ZuiLibraryOutputs &) = delete;
  ~ZuiLibraryOutputs();

  /// Hands object output `index` to the caller (Z_NO_OBJECT when none).
  Zkey TakeObject(size_t index = 0);
  /// Releases every object output still held and forgets the tuples.
  void Reset();
};

/// Whether the library offers the operator.
bool HasLibraryOperator(const char *name);

/// Runs the operator; the library's result (2 on success). An unknown
/// operator answers the library's "wrong operator" code.
int CallLibraryOperator(const char *name, const std::vector<Zkey> &inObjects,
                        const std::vector<const Zctuple *> &inControl,
                        ZuiLibraryOutputs *outputs = nullptr);

/// As CallLibraryOperator; a result other than 2 raises the engine's
/// library error (21012) with the library's error number.
void CallLibraryOperatorOrThrow(const char *name, const std::vector<Zkey> &inObjects,
                                const std::vector<const Zctuple *> &inControl,
                                ZuiLibraryOutputs *outputs = nullptr);

/// One-element tuples for the arguments of such calls.
ZenTuple TextTuple(const char *text);
ZenTuple IntTuple(Zlong value);
ZenTuple RealTuple(double value);

#endif
