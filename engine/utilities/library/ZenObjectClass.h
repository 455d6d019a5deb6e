//===- ZenObjectClass.h - Class codes of iconic values ----------*- C++ -*-===//
//
// An iconic value is classified into one code (ZenZarvik::ClassifyObject):
// type bits for what the objects are, count bits and the empty and mixed
// flags. Display, inspection and type checks test it bit by bit.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENOBJECTCLASS_H
#define ZENGINE_UTILITIES_ZENOBJECTCLASS_H

#include <cstdint>
#include <string>

enum ZenObjectClassBits : uint32_t {
  ZEN_OBJ_NONE = 0x1,          ///< no object at all (null key)
  ZEN_OBJ_UNKNOWN = 0x2,       ///< a class not listed here
  ZEN_OBJ_IMAGE = 0x4,
  ZEN_OBJ_REGION = 0x8,
  ZEN_OBJ_XLD_CONT = 0x10,
  ZEN_OBJ_XLD_POLY = 0x20,
  ZEN_OBJ_XLD_PARALLEL = 0x40,
  ZEN_OBJ_XLD_MOD_PARALLEL = 0x80,
  ZEN_OBJ_XLD_EXT_PARALLEL = 0x100,
  ZEN_OBJ_TYPE_BITS = 0x1FF,
  ZEN_OBJ_XLD_BITS = 0x1F0,
  ZEN_OBJ_SINGLE = 0x1000,     ///< exactly one object
  ZEN_OBJ_SEVERAL = 0x2000,    ///< several objects, or none
  ZEN_OBJ_COUNT_BITS = 0x3000,
  ZEN_OBJ_EMPTY = 0x4000,      ///< no objects, or only empty regions
  ZEN_OBJ_MIXED = 0x8000,      ///< several objects of different classes
};

/// Display name of a class code ("region", "image array", ...).
std::string ClassCodeName(uint32_t classCode);

/// Whether a class code satisfies a mask: no type or count bit outside
/// the mask's (when the mask has any), and the empty and mixed flags when
/// the mask asks for them.
bool ClassMatchesMask(uint32_t classCode, uint32_t mask);

#endif
