//===- ZenZobject.h - The engine's iconic value ------------------*- C++ -*-===//
//
// A holder owns one key of the vision library's object store (a tuple of
// images, regions or contours) and releases it when it goes. Copies always
// make a new key; a deep-copy holder also copies the pixels of images that
// allow it, so its images never share pixel data with the source. What is
// costly to ask the library (count, class code, channels, facts of the
// first object) is cached and forgotten whenever the key changes.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENZOBJECT_H
#define ZENGINE_UTILITIES_ZENZOBJECT_H

#include <zarvik/ztypes.h>

#include <cstdint>
#include <memory>
#include <string>

class ZenTuple;

class ZenZobject {
public:
  class Data;

  explicit ZenZobject(bool deepCopy = false);
  /// A new key for the other's objects (copy rule); caches come along.
  ZenZobject(const ZenZobject &other);
  ~ZenZobject();

  // Setting the object ------------------------------------------------------

  /// Holds a copy of `key` (the caller keeps its key). Nothing changes when
  /// the key holds objects equal to the held ones.
  ZenZobject &operator=(Zkey key);
  ZenZobject &operator=(const ZenZobject &other);
  /// Same key, or equal objects; a null key equals only an empty holder.
  bool operator==(Zkey key) const;
  /// Holds a copy of `key` by the copy rule; a null key does nothing.
  void Copy(Zkey key);
  /// Takes over a fresh key the holder then owns (for a deep-copy holder a
  /// copyable image is duplicated and the given key released).
  void Attach(Zkey key);
  /// Takes the other's object and cached facts; the other is left empty.
  void MoveFrom(ZenZobject &other);
  /// Holds an empty object tuple.
  void Clear();
  /// Holds an empty object tuple unless a key is held.
  void EnsureEmptyObject();
  /// Appends copies of the objects of `key`.
  void Append(Zkey key);
  // The names the user-interface layer uses for three of the above.
  void Set(Zkey key) { Attach(key); }
  void TakeFrom(ZenZobject &other) { MoveFrom(other); }
  void EnsureKey() { EnsureEmptyObject(); }

  // Objects into new holders (these become deep-copy holders) ----------------

  /// Object `index` (1-based); without a key or on failure `out` is empty.
  void SelectObj(ZenZobject &out, int64_t index) const;
  /// Channel `channel` (1-based) of the held images.
  void AccessChannel(ZenZobject &out, int64_t channel) const;
  /// The first object: a copy when only one is held.
  void FirstObject(ZenZobject &out) const;
  /// Object `index` under a new key the caller owns; untouched without key.
  void SelectObjKey(Zkey &out, int64_t index) const;

  // Cached facts ------------------------------------------------------------

  Zkey GetKey() const { return m_key; }
  bool HasKey() const { return m_key != Z_NO_OBJECT; }
  bool IsNull() const { return m_key == Z_NO_OBJECT; }
  bool IsDeepCopy() const { return m_deepCopy; }
  /// 0 after construction or after a deep-copy holder took an object, -1
  /// once the held object was released.
  int32_t GetCopyState() const { return m_copyState; }
  /// Iconic semantic-type id that came with the class code; -1 unknown.
  int32_t GetSemTypeId() const { return m_semType; }

  int64_t CountObj() const;
  /// Class code (ZenObjectClass.h); 1 without a key. Library failures raise
  /// ZenException 21012.
  uint32_t GetClassFlags() const;
  int64_t CountChannels() const;
  std::string GetClassName() const;
  /// The fixed English text of the class ("region", "image array", ...).
  std::string GetClassDescription() const { return GetClassName(); }
  bool MatchesClassMask(uint32_t mask) const;
  /// One class name per object; empty without a key.
  void GetObjClass(ZenTuple &out) const;

  // Queries -----------------------------------------------------------------

  /// Gray values of the held images at the points; empty for other values.
  void GetGrayval(const ZenTuple &rows, const ZenTuple &columns,
                  ZenTuple &out) const;
  bool TestRegionPoint(int64_t row, int64_t column) const;

  // Files: the library's result; 1501 without a key. File names are UTF-8.

  int WriteImage(const std::string &format, const std::string &fileName) const;
  int WriteRegion(const std::string &fileName) const;
  int WriteObject(const std::string &fileName) const;
  /// Contours or polygons as DXF; 5275 for other values.
  int WriteXldDxf(const std::string &fileName) const;
  /// The serialized objects as one item in a binary file.
  int WriteSerialized(const std::string &fileName) const;
  int SerializeToFile(const std::string &fileName) const {
    return WriteSerialized(fileName);
  }

  // Facts of the first object (ZenZobjectFacts.cpp) --------------------------

  /// The cached facts, created on first use.
  Data *GetData() const;
  bool IsImage() const;
  bool IsRegion() const;
  bool IsXld() const;
  bool IsXldContour() const;
  bool IsXldPolygon() const;
  /// Several objects of different classes.
  bool IsMixed() const;
  bool IsEmpty() const;
  bool IsNotSingleObject() const;
  /// Images only; -1 otherwise.
  int64_t GetImageWidth() const;
  int64_t GetImageHeight() const;
  /// Images only; "undef" otherwise.
  std::string GetImageTypeName() const;
  /// Images only (ZenZobject::Data::ImgData codes); 1 otherwise.
  int32_t GetPixelTypeCode() const;
  /// Address of the first channel's pixels; 0 when not available, -1 for
  /// values that are no images.
  int64_t GetImagePointer() const;
  /// Regions and images; -1 otherwise.
  int64_t GetArea() const;
  double GetCenterRow() const;
  double GetCenterColumn() const;
  /// Over all channels of the first image; 0 and 0 for other values.
  void GetGrayRange(double &minimum, double &maximum) const;
  /// Resets the caches; the key stays.
  void InitEmpty();
  /// Releases the object and resets the caches, ready for an output.
  ZenZobject &ClearForOutput();

  /// Smallest and largest gray value of the held object (complex and vector
  /// field images over both parts); 0 and 0 when the library refuses.
  void MinMaxGray(double &minimum, double &maximum) const;
  /// The region covered by the value: a region itself, the domain of an
  /// image, or the union over several; an empty tuple for contours.
  void GetRegion(ZenZobject &out) const;
  /// Whether a held object lies at the point within the tolerances.
  bool HitTest(double row, double column, double rowTolerance,
               double columnTolerance) const;

private:
  void Release();
  void ResetCaches();
  void ApplyCopyRule(Zkey key);
  void ApplyTakeOverRule(Zkey key);
  bool SingleHitTest(double row, double column, double rowTolerance,
                     double columnTolerance) const;

  Zkey m_key = Z_NO_OBJECT;
  mutable uint32_t m_classCode = 0;
  mutable int64_t m_count = -1;
  mutable int64_t m_channels = -1;
  mutable std::unique_ptr<Data> m_data;
  mutable int32_t m_semType = -1;
  int32_t m_copyState = 0;
  bool m_deepCopy;
};

/// Facts of a holder's first object, computed at most once per object.
class ZenZobject::Data {
public:
  struct RegData {
    int64_t area = 0;
    double row = 0;
    double column = 0;
  };
  struct ImgData {
    std::string typeName;
    int64_t width = 0;
    int64_t height = 0;
    int64_t pointer = -1; ///< -1: not read yet; 0: not available
    int32_t typeCode = 0; ///< 0: not computed
    const ZenZobject *owner = nullptr;
  };
  struct GrayRangeData {
    double minimum = 0;
    double maximum = 0;
    double range = 0;
  };

  explicit Data(const ZenZobject *owner) : owner(owner) {}
  virtual ~Data();

  RegData *GetRegData();
  ImgData *GetImgData();
  GrayRangeData *GetGrayRangeData();

  /// Pixel type code of a type name: "byte" 3 ... "complex" 12,
  /// "vector_field..." 13, anything else 2.
  static int32_t PixelTypeCode(const std::string &typeName);

  const ZenZobject *owner;
  std::unique_ptr<RegData> regData;
  std::unique_ptr<ImgData> imgData;
  std::unique_ptr<GrayRangeData> grayRange;
};

#endif
