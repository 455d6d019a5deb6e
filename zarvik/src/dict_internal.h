// Dictionaries inside the library. A dictionary maps integer or string keys
// to values that are either a tuple (a deep copy, holding its own string
// copies and handle references) or an iconic object key. Object keys are
// taken and released through hooks that the iconic object store installs;
// until then keys are stored as they are and releasing them does nothing.
//
// Exported for the library's other parts and its tests; not a public API.
// Entries keep the order in which their keys were first set. All members
// lock the dictionary, so one dictionary may be used from several threads.
#ifndef ZARVIK_SRC_DICT_INTERNAL_H
#define ZARVIK_SRC_DICT_INTERNAL_H

#include <zarvik/zhandle.h>

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// Installs the functions that take a new reference to an object key and
// release one. Null restores the default hook (the key itself / nothing).
ZARVIK_API void ZSetObjectKeyHooks(Zkey (*copy)(Zkey), void (*release)(Zkey));
// The hooks in force (so a caller that swaps them can put them back).
ZARVIK_API void ZGetObjectKeyHooks(Zkey (**copy)(Zkey), void (**release)(Zkey));

namespace zarvik {

class DictKey {
 public:
  static DictKey Int(Zlong value) { return DictKey(true, value, std::string()); }
  static DictKey Str(std::string value) { return DictKey(false, 0, std::move(value)); }

  bool IsInt() const { return is_int_; }
  Zlong AsInt() const { return int_; }
  const std::string& AsString() const { return str_; }

  bool operator==(const DictKey& o) const { return is_int_ == o.is_int_ && int_ == o.int_ && str_ == o.str_; }
  bool operator!=(const DictKey& o) const { return !(*this == o); }

 private:
  DictKey(bool is_int, Zlong i, std::string s) : is_int_(is_int), int_(i), str_(std::move(s)) {}
  bool is_int_;
  Zlong int_;
  std::string str_;
};

struct ZARVIK_API DictKeyHash {
  size_t operator()(const DictKey& k) const;
};

class ZARVIK_API Dict {
 public:
  enum class Kind { kNone, kTuple, kObject };

  Dict() = default;
  ~Dict();
  Dict(const Dict&) = delete;
  Dict& operator=(const Dict&) = delete;

  // A deep copy: tuples copied (handles referenced again), object keys taken
  // through the copy hook.
  Zerror Copy(std::unique_ptr<Dict>* out) const;

  // Stores a copy of `value` under `key`, replacing what was there. On
  // failure the dictionary is unchanged.
  Zerror SetTuple(const DictKey& key, const Zctuple& value);
  // Stores a reference to `object` (through the copy hook).
  Zerror SetObject(const DictKey& key, Zkey object);

  Kind KindOf(const DictKey& key) const;
  // Writes a copy of the entry's tuple into `out` (a valid record whose old
  // contents are released). Z_ERR_NOT_FOUND for a missing or object entry.
  Zerror GetTuple(const DictKey& key, Zctuple* out) const;
  // The stored key of an object entry (still owned by the dictionary).
  bool GetObject(const DictKey& key, Zkey* object) const;

  bool Remove(const DictKey& key);
  std::vector<DictKey> Keys() const;
  size_t Size() const;

  // Short text: see ZDictToString in zhandle.h.
  std::string ToString(const Zdict_string_options* options) const;

 private:
  struct Entry {
    explicit Entry(DictKey k);
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    DictKey key;
    Kind kind = Kind::kNone;
    Zctuple tuple;  // kTuple; its inline element points at this record
    Zkey object = Z_NO_OBJECT;
  };
  using EntryList = std::list<Entry>;

  // The entry of `key`, created at the end when missing. Null on failure.
  Entry* Slot(const DictKey& key);
  void ReleaseValue(Entry& e);
  const Entry* Find(const DictKey& key) const;

  mutable std::mutex lock_;
  EntryList entries_;
  std::unordered_map<DictKey, EntryList::iterator, DictKeyHash> index_;
};

// Handle kind of dictionaries (name "dict").
ZARVIK_API const Zhandle_type* DictHandleType();
// A new handle that owns `dict`. On failure `dict` is destroyed.
ZARVIK_API Zerror WrapDict(std::unique_ptr<Dict> dict, Zphandle* handle);
// The dictionary of a dictionary handle, or null.
ZARVIK_API Dict* DictOf(Zphandle handle);
inline Dict* FromZdict(Zdict d) { return reinterpret_cast<Dict*>(d); }
inline Zdict ToZdict(Dict* d) { return reinterpret_cast<Zdict>(d); }

}  // namespace zarvik

#endif
