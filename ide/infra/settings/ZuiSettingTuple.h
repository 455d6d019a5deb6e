//===- ZuiSettingTuple.h - Tuples in the settings file ------------*- C++ -*-===//
//
// A tuple of n elements is one list of 2n entries: per element its type
// code (1 integer, 2 real, 4 text) and its value. Other element types are
// written as their code and "-", and read back as left unset.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUISETTINGTUPLE_H
#define ZUI_INFRA_SETTINGS_ZUISETTINGTUPLE_H

#include <QVariant>

class ZenTuple;

QVariant TupleToVariant(const ZenTuple &tuple);
/// A text list (as INI files return lists) or a list of variants; any other
/// value gives an empty tuple. Returns the number of elements.
long long ReadTupleFromVariant(const QVariant &value, ZenTuple &tuple);

#endif
