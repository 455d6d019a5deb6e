//===- ZenObjectClass.cpp - Class codes of iconic values ------------------===//

#include "utilities/library/ZenObjectClass.h"

#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <zarvik/zobject.h>
#include <zarvik/zobject_ops.h>

#include <cstring>

namespace {

// The bytes of an object record the classification compares.
struct RecordView {
  uint32_t word;
  bool hasChannels;
};

RecordView ReadRecord(Zkey key) {
  RecordView view;
  const unsigned char *record = reinterpret_cast<const unsigned char *>(key);
  std::memcpy(&view.word, record, sizeof view.word);
  void *channels;
  std::memcpy(&channels, record + 24, sizeof channels);
  view.hasChannels = channels != nullptr;
  return view;
}

void ReleaseOrThrow(Zkey key) {
  Zerror err = clear_obj(key);
  if (err != Z_MSG_TRUE)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
}

bool HasArea(Zkey key, bool *failed = nullptr) {
  Zlong area = 0;
  double row, column;
  Zerror err = area_center(key, &area, &row, &column);
  if (failed)
    *failed = err != Z_MSG_TRUE;
  return err == Z_MSG_TRUE && area > 0;
}

} // namespace

uint32_t ZenZarvik::GetSingleObjectClass(Zkey key, int32_t &semTypeId) {
  ZenTuple className;
  Zerror err = T_get_obj_class(key, &className);
  if (err != Z_MSG_TRUE)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
  std::string name = className.length > 0 ? className.At(0).GetS() : "";
  semTypeId = IconicSemTypeId(name);
  if (name == "image")
    return ZEN_OBJ_IMAGE;
  if (name == "region") {
    // An area that cannot be measured counts as empty.
    Zlong area = 0;
    double row, column;
    bool nonEmpty = area_center(key, &area, &row, &column) == Z_MSG_TRUE &&
                    area != 0;
    return nonEmpty ? ZEN_OBJ_REGION : ZEN_OBJ_REGION | ZEN_OBJ_EMPTY;
  }
  if (name == "xld_cont")
    return ZEN_OBJ_XLD_CONT;
  if (name == "xld_poly")
    return ZEN_OBJ_XLD_POLY;
  if (name == "xld_parallel")
    return ZEN_OBJ_XLD_PARALLEL;
  if (name == "xld_mod_parallel")
    return ZEN_OBJ_XLD_MOD_PARALLEL;
  if (name == "xld_ext_parallel")
    return ZEN_OBJ_XLD_EXT_PARALLEL;
  return ZEN_OBJ_UNKNOWN;
}

uint32_t ZenZarvik::ClassifyObject(Zkey key, int64_t &count,
                                   int32_t &semTypeId) {
  semTypeId = -1;
  if (key == Z_NO_OBJECT) {
    count = 0;
    return ZEN_OBJ_NONE;
  }
  if (count < 0) {
    Zlong n = 0;
    Zerror err = count_obj(key, &n);
    if (err != Z_MSG_TRUE)
      ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
    count = n;
  }
  if (count == 0)
    return ZEN_OBJ_SEVERAL | ZEN_OBJ_EMPTY;
  if (count == 1)
    return GetSingleObjectClass(key, semTypeId) | ZEN_OBJ_SINGLE;

  Zkey first = Z_NO_OBJECT;
  Zerror err = select_obj(key, &first, 1);
  if (err != Z_MSG_TRUE)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
  uint32_t classCode;
  try {
    classCode = GetSingleObjectClass(first, semTypeId);
    // Further objects are compared by their records, not asked one by one.
    ZenTuple index(1, Zlong(1)), number(1, Zlong(-1)), records;
    if (T_obj_to_integer(key, index, number, &records) == Z_MSG_TRUE &&
        records.length > 1) {
      RecordView head = ReadRecord(records.At(0).GetL());
      for (Zlong i = 1; i < records.length; ++i) {
        RecordView other = ReadRecord(records.At(i).GetL());
        if (other.word != head.word || other.hasChannels != head.hasChannels) {
          semTypeId = IconicSemTypeId("object");
          classCode |= ZEN_OBJ_MIXED;
          break;
        }
      }
    }
    if ((classCode & ZEN_OBJ_EMPTY) && (classCode & ZEN_OBJ_REGION)) {
      for (int64_t i = 1; i <= count; ++i) {
        Zkey object = Z_NO_OBJECT;
        err = select_obj(key, &object, i);
        if (err != Z_MSG_TRUE)
          ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
        bool nonEmpty = HasArea(object);
        ReleaseOrThrow(object);
        if (nonEmpty) {
          classCode &= ~uint32_t(ZEN_OBJ_EMPTY);
          break;
        }
      }
    }
  } catch (...) {
    clear_obj(first);
    throw;
  }
  ReleaseOrThrow(first);
  return classCode | ZEN_OBJ_SEVERAL;
}

std::string ClassCodeName(uint32_t code) {
  if (code == 0 || code == ZEN_OBJ_NONE)
    return "undefined";
  if (code & ZEN_OBJ_SEVERAL) {
    if (code & ZEN_OBJ_MIXED)
      return "mixed type array";
    if (code & ZEN_OBJ_IMAGE)
      return "image array";
    if (code & ZEN_OBJ_REGION)
      return "region array";
    if (code & ZEN_OBJ_XLD_CONT)
      return "xld contour array";
    if (code & ZEN_OBJ_XLD_POLY)
      return "xld polygon array";
    if (code & ZEN_OBJ_XLD_PARALLEL)
      return "xld parallel polygon array";
    if (code & ZEN_OBJ_XLD_MOD_PARALLEL)
      return "modfied xld parallel polygon array";
    if (code & ZEN_OBJ_XLD_EXT_PARALLEL)
      return "extended xld parallel polygon array";
    if (code & ZEN_OBJ_UNKNOWN)
      return "unknown array";
    return "undefined";
  }
  if (code & ZEN_OBJ_IMAGE)
    return "image";
  if (code & ZEN_OBJ_REGION)
    return "region";
  if (code & ZEN_OBJ_XLD_CONT)
    return "xld contour";
  if (code & ZEN_OBJ_XLD_POLY)
    return "xld polygon";
  if (code & ZEN_OBJ_XLD_PARALLEL)
    return "xld parallel polygons";
  if (code & ZEN_OBJ_XLD_MOD_PARALLEL)
    return "modified xld parallel polygons";
  if (code & ZEN_OBJ_XLD_EXT_PARALLEL)
    return "extended xld parallel polygons";
  if (code & ZEN_OBJ_UNKNOWN)
    return "unknown";
  return "undefined";
}

bool ClassMatchesMask(uint32_t code, uint32_t mask) {
  if ((mask & ZEN_OBJ_TYPE_BITS) && (code & ZEN_OBJ_TYPE_BITS & ~mask))
    return false;
  if ((mask & ZEN_OBJ_COUNT_BITS) && (code & ZEN_OBJ_COUNT_BITS & ~mask))
    return false;
  if ((mask & ZEN_OBJ_EMPTY) && !(code & ZEN_OBJ_EMPTY))
    return false;
  if ((mask & ZEN_OBJ_MIXED) && !(code & ZEN_OBJ_MIXED))
    return false;
  return true;
}
