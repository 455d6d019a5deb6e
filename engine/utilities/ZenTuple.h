//===- ZenTuple.h - The engine's control value ------------------*- C++ -*-===//
//
// A ZenTuple is the vision library's control tuple record and nothing more,
// so it is handed to the library's Zct functions by address and to its T_
// operators by value. Its methods map the language's tuple operations onto
// the library and raise every library failure as an engine exception
// (21012 with the library's number); a failed change leaves the old value.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENTUPLE_H
#define ZENGINE_UTILITIES_ZENTUPLE_H

#include <zarvik/zctuple.hpp>

#include <cstdint>
#include <string>
#include <type_traits>

class ZenTuple;

/// One element of a tuple; valid while the tuple lives and has the element.
struct ZenTupleElementRef {
  ZenTuple *tuple;
  Zlong index;

  int GetType() const;
  Zlong GetL() const;
  double GetD() const;
  /// The string of a string element, else "".
  const char *GetS() const;
  Zphandle GetH() const;
  /// The element's display text (ZenTuple::ElementToString).
  std::string ToText(unsigned flags = 1, char quote = '\'',
                     bool showHandleType = false) const;
  /// The string element's text, else the display text without quotes.
  std::string GetString() const;

  void TupleElementSetString(const char *text) const;
  void TupleElementSetDouble(double value) const;
  void TupleElementSetLong(Zlong value) const;
};

class ZenTuple : public ZCTUPLE {
public:
  /// Display flags of ToString and ElementToString (bits may be combined).
  enum TextFlags : unsigned {
    TextUtf8 = 1,            ///< keep well-formed UTF-8 sequences
    TextEscapes = 2,         ///< write control characters as escapes
    TextRealAsReal = 4,      ///< a whole real still reads as a real
    TextRealDefault = 8,     ///< reals with "%lg"
    TextAsciiOnly = 0x10,    ///< bytes from 0x80 up as octal escapes
    TextDictAsHandle = 0x20, ///< a dictionary handle shown as a handle
  };

  using ZCTUPLE::ZCTUPLE;
  ZenTuple() = default;
  /// Deep copy; a failed allocation raises 21012.
  ZenTuple(const ZenTuple &other);
  explicit ZenTuple(const Zctuple &other);
  ZenTuple(ZenTuple &&other) noexcept;
  ~ZenTuple();
  /// Deep copy; a failed allocation raises 21012 and keeps the old value.
  ZenTuple &operator=(const ZenTuple &other);
  ZenTuple &operator=(const Zctuple &other);
  ZenTuple &operator=(ZenTuple &&other) noexcept;

  /// Copies `source` into `destination`, which must hold nothing; raises
  /// 21012 "ZenTuple::CopyTuple( const Ztuple&, Ztuple&) err=%d".
  static void CopyTuple(const Zctuple &source, Zctuple &destination);
  /// With `move` the destination takes over the source's storage (the
  /// source is left empty); otherwise a deep copy. The destination's old
  /// value is released once the new one is in place.
  static void Transfer(Zctuple &destination, Zctuple &source, bool move);
  /// Hands out the record (the caller owns its storage and re-points an
  /// inline elements pointer, see ZCTUPLE::MoveRecord) and leaves this empty.
  Zctuple Release();
  /// Takes over a record handed out by Release or written by the library.
  void Adopt(Zctuple &record);

  // Element access: 0 <= index < length, else ZbException 20040.
  ZenTupleElementRef At(Zlong index) const;
  ZenTupleElementRef ElementAt(Zlong index) const;
  ZenTupleElementRef operator[](Zlong index) const { return At(index); }

  // Editing. Every library failure raises ZenException 21012.
  void Resize(Zlong n);
  void Insert(Zlong position, const ZenTuple &other);
  void InsertUndef(Zlong position, size_t count);
  void Append(const Zctuple &other);
  /// Puts the elements of `values` in the place of element `index`; an empty
  /// `values` removes it.
  void ReplaceElement(Zlong index, const ZenTuple &values);
  /// Copies `source` but keeps this length unless told to take a longer or
  /// shorter source whole.
  void CopyKeepSize(const ZenTuple &source, bool takeLonger = false,
                    bool takeShorter = false);
  /// Negates numbers in place; non-numbers raise 22106 when `strict`.
  void Negate(bool strict);

  // Queries.
  std::string GetSemType() const;
  std::string GetSemTypeElem(Zlong index) const;
  bool IsNumeric(Zlong index) const;
  bool IsAllNumeric() const { return IsNumeric(-1); }
  bool IsAllInt() const;
  /// index < 0: whether every element is a valid handle (false when empty).
  bool IsValidHandle(Zlong index) const;
  /// Every start index of `sought` in this tuple; empty when not found.
  ZenTuple Find(const ZenTuple &sought) const;
  ZenTuple RegexpSelect(const ZenTuple &pattern) const;
  bool CheckUtf8(bool *allAscii = nullptr) const;
  /// Lexicographic order over the common length, then the shorter first.
  bool Less(const ZenTuple &other) const;
  bool CommonPrefixEqual(const ZenTuple &other) const;

  // Text forms.
  void ToString(std::string &out, Zlong maxElements = 0, unsigned flags = 1,
                const char *prefix = "[", const char *separator = ",",
                const char *suffix = "]", char quote = '\'',
                bool showHandleType = false) const;
  /// The literal form [1,2.5,'text'].
  std::string ToString() const;
  void ElementToString(std::string &out, Zlong index, unsigned flags = 1,
                       char quote = '\'', bool showHandleType = false,
                       int maxLength = 0) const;
  /// Replaces the tuple by the one `text` describes; on failure the tuple
  /// keeps its value.
  void ParseText(const char *text);
  /// Sets element `index` from `text`, read as `typeName` ("integer",
  /// "real", "double", "string", "handle") or, without one, as a number, a
  /// list or a string; a list text can remove the element or add more.
  void SetFromText(Zlong index, const char *text,
                   const char *typeName = nullptr);

  // Files of values (defined in ZenHandleFiles.cpp). Each returns the
  // library's result: 2 on success, else its error number.
  /// Writes the value with the writer of its semantic type's file kind.
  int WriteToFileBySemType(const std::string &fileName,
                           const std::string &semType) const;
  /// Writes the matrix handle held in the tuple.
  int WriteMatrix(const std::string &fileFormat,
                  const std::string &fileName) const;
  /// Writes the 3D object model handle held in the tuple.
  int WriteObjectModel3d(const std::string &fileType,
                         const std::string &fileName,
                         const ZenTuple &genParamNames,
                         const ZenTuple &genParamValues) const;
};

static_assert(sizeof(ZenTuple) == 48, "ZenTuple is the 48-byte record");
static_assert(std::is_standard_layout<ZenTuple>::value,
              "ZenTuple keeps the record's layout");

#endif
