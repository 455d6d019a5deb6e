// Dictionaries: the Dict class, its handle kind and its short text form.
#include "dict_internal.h"

#include "tuple_internal.h"

#include <zarvik/zerror.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>

namespace {

Zkey KeepKey(Zkey key) { return key; }
void DropKey(Zkey) {}

std::atomic<Zkey (*)(Zkey)> g_copy_key{KeepKey};
std::atomic<void (*)(Zkey)> g_release_key{DropKey};

Zkey CopyKey(Zkey key) { return key == Z_NO_OBJECT ? key : g_copy_key.load(std::memory_order_acquire)(key); }
void ReleaseKey(Zkey key) {
  if (key != Z_NO_OBJECT) g_release_key.load(std::memory_order_acquire)(key);
}

// Moves a tuple record; an inline element follows the record.
void MoveRecord(Zctuple* dst, Zctuple* src) {
  *dst = *src;
  if (dst->capacity == 0) dst->elem = dst;
  zarvik::tuple::ResetRecord(src);
}

Zerror CopyTuple(Zctuple* dst, const Zctuple& src) {
  zarvik::tuple::ResetRecord(dst);
  Zerror err = zarvik::tuple::Splice(nullptr, dst, 0, 0, zarvik::tuple::Source::Of(&src));
  if (err == Z_MSG_TRUE && zarvik::tuple::Length(&src) == 0) dst->type = src.type;
  return err;
}

void DestroyDict(void* payload) { delete static_cast<zarvik::Dict*>(payload); }
const Zhandle_type kDictType = {"dict", DestroyDict};

}  // namespace

void ZSetObjectKeyHooks(Zkey (*copy)(Zkey), void (*release)(Zkey)) {
  g_copy_key.store(copy ? copy : KeepKey, std::memory_order_release);
  g_release_key.store(release ? release : DropKey, std::memory_order_release);
}

void ZGetObjectKeyHooks(Zkey (**copy)(Zkey), void (**release)(Zkey)) {
  if (copy) *copy = g_copy_key.load(std::memory_order_acquire);
  if (release) *release = g_release_key.load(std::memory_order_acquire);
}

namespace zarvik {

size_t DictKeyHash::operator()(const DictKey& k) const {
  return k.IsInt() ? std::hash<Zlong>()(k.AsInt()) : std::hash<std::string>()(k.AsString()) ^ 0x9e3779b9u;
}

Dict::Entry::Entry(DictKey k) : key(std::move(k)) { tuple::ResetRecord(&tuple); }

Dict::~Dict() {
  for (Entry& e : entries_) ReleaseValue(e);
}

void Dict::ReleaseValue(Entry& e) {
  if (e.kind == Kind::kTuple) tuple::Clear(nullptr, &e.tuple);
  if (e.kind == Kind::kObject) ReleaseKey(e.object);
  e.kind = Kind::kNone;
  e.object = Z_NO_OBJECT;
}

const Dict::Entry* Dict::Find(const DictKey& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &*it->second;
}

Dict::Entry* Dict::Slot(const DictKey& key) {
  auto it = index_.find(key);
  if (it != index_.end()) return &*it->second;
  try {
    entries_.emplace_back(key);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  try {
    index_.emplace(key, std::prev(entries_.end()));
  } catch (const std::bad_alloc&) {
    entries_.pop_back();
    return nullptr;
  }
  return &entries_.back();
}

Zerror Dict::SetTuple(const DictKey& key, const Zctuple& value) {
  // The copy is made before the entry changes, so a failure keeps it.
  Zctuple copy;
  if (Zerror err = CopyTuple(&copy, value); err != Z_MSG_TRUE) return err;
  std::lock_guard<std::mutex> guard(lock_);
  Entry* e = Slot(key);
  if (!e) {
    tuple::Clear(nullptr, &copy);
    return Z_ERR_NO_MEMORY;
  }
  ReleaseValue(*e);
  MoveRecord(&e->tuple, &copy);
  e->kind = Kind::kTuple;
  return Z_MSG_TRUE;
}

Zerror Dict::SetObject(const DictKey& key, Zkey object) {
  std::lock_guard<std::mutex> guard(lock_);
  Entry* e = Slot(key);
  if (!e) return Z_ERR_NO_MEMORY;
  Zkey taken = CopyKey(object);
  ReleaseValue(*e);
  e->object = taken;
  e->kind = Kind::kObject;
  return Z_MSG_TRUE;
}

Dict::Kind Dict::KindOf(const DictKey& key) const {
  std::lock_guard<std::mutex> guard(lock_);
  const Entry* e = Find(key);
  return e ? e->kind : Kind::kNone;
}

Zerror Dict::GetTuple(const DictKey& key, Zctuple* out) const {
  if (!out) return Z_ERR_WRONG_VALUE_BASE + 3;
  std::lock_guard<std::mutex> guard(lock_);
  const Entry* e = Find(key);
  if (!e || e->kind != Kind::kTuple) return Z_ERR_NOT_FOUND;
  return ZctCopyElem(nullptr, out, &e->tuple, Z_ALLOC_TUPLE);
}

bool Dict::GetObject(const DictKey& key, Zkey* object) const {
  std::lock_guard<std::mutex> guard(lock_);
  const Entry* e = Find(key);
  if (!e || e->kind != Kind::kObject) return false;
  *object = e->object;
  return true;
}

bool Dict::Remove(const DictKey& key) {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  ReleaseValue(*it->second);
  entries_.erase(it->second);
  index_.erase(it);
  return true;
}

std::vector<DictKey> Dict::Keys() const {
  std::lock_guard<std::mutex> guard(lock_);
  std::vector<DictKey> keys;
  keys.reserve(entries_.size());
  for (const Entry& e : entries_) keys.push_back(e.key);
  return keys;
}

size_t Dict::Size() const {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.size();
}

Zerror Dict::Copy(std::unique_ptr<Dict>* out) const {
  if (!out) return Z_ERR_WRONG_VALUE_BASE + 1;
  try {
    auto copy = std::make_unique<Dict>();
    std::lock_guard<std::mutex> guard(lock_);
    for (const Entry& e : entries_) {
      Entry* slot = copy->Slot(e.key);
      if (!slot) return Z_ERR_NO_MEMORY;
      if (e.kind == Kind::kTuple) {
        if (Zerror err = CopyTuple(&slot->tuple, e.tuple); err != Z_MSG_TRUE) return err;
      } else if (e.kind == Kind::kObject) {
        slot->object = CopyKey(e.object);
      }
      slot->kind = e.kind;
    }
    *out = std::move(copy);
    return Z_MSG_TRUE;
  } catch (const std::bad_alloc&) {
    return Z_ERR_NO_MEMORY;
  }
}

namespace {

bool IsReserved(const std::string& word, const Zdict_string_options* options) {
  if (!options || !options->reserved_words) return false;
  for (const char* const* w = options->reserved_words; *w; ++w)
    if (word == *w) return true;
  return false;
}

bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

void AppendQuoted(std::string& out, const char* text) {
  out += '\'';
  for (const char* p = text; *p; ++p) {
    if (*p == '\'' || *p == '\\') out += '\\';
    out += *p;
  }
  out += '\'';
}

void AppendReal(std::string& out, double d, int precision) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, precision);
  std::string text(buf, res.ptr);
  // A real keeps a visible fraction so it does not read as an integer.
  if (std::isfinite(d) && text.find_first_of(".e") == std::string::npos) text += ".0";
  out += text;
}

void AppendElem(std::string& out, const Zcpar& e, int precision) {
  switch (e.type) {
    case Z_TYPE_INT: out += std::to_string(e.par.l); break;
    case Z_TYPE_REAL: AppendReal(out, e.par.d, precision); break;
    case Z_TYPE_STRING: AppendQuoted(out, e.par.s ? e.par.s : ""); break;
    case Z_TYPE_HANDLE:
      if (!e.par.h) {
        out += "ZNULL";
      } else {
        const Zhandle_type* type = ZHandleType(e.par.h);
        out += '<';
        out += type && type->name ? type->name : "handle";
        out += '>';
      }
      break;
    default: out += '*'; break;
  }
}

}  // namespace

std::string Dict::ToString(const Zdict_string_options* options) const {
  const int precision = options && options->real_precision > 0 ? options->real_precision : 6;
  std::lock_guard<std::mutex> guard(lock_);
  std::string out = "{";
  bool first = true;
  for (const Entry& e : entries_) {
    if (!first) out += ", ";
    first = false;
    if (e.key.IsInt())
      out += std::to_string(e.key.AsInt());
    else if (IsIdentifier(e.key.AsString()) && !IsReserved(e.key.AsString(), options))
      out += e.key.AsString();
    else
      AppendQuoted(out, e.key.AsString().c_str());
    out += ": ";
    if (e.kind == Kind::kObject) {
      out += "<object>";
      continue;
    }
    Zlong n = tuple::Length(&e.tuple);
    if (n != 1) out += '[';
    for (Zlong i = 0; i < n; ++i) {
      if (i) out += ", ";
      AppendElem(out, tuple::ElemAt(&e.tuple, i), precision);
    }
    if (n != 1) out += ']';
  }
  out += '}';
  return out;
}

const Zhandle_type* DictHandleType() { return &kDictType; }

Zerror WrapDict(std::unique_ptr<Dict> dict, Zphandle* handle) {
  if (!handle) return Z_ERR_WRONG_VALUE_BASE + 2;
  Zerror err = ZHandleCreate(&kDictType, dict.get(), handle);
  if (err == Z_MSG_TRUE) dict.release();
  return err;
}

Dict* DictOf(Zphandle handle) {
  return ZHandleType(handle) == &kDictType ? static_cast<Dict*>(ZHandlePayload(handle)) : nullptr;
}

}  // namespace zarvik

extern "C" {

Zerror ZDictCreate(Zphandle* handle) {
  if (!handle) return Z_ERR_WRONG_VALUE_BASE + 1;
  std::unique_ptr<zarvik::Dict> dict(new (std::nothrow) zarvik::Dict);
  if (!dict) return Z_ERR_NO_MEMORY;
  return zarvik::WrapDict(std::move(dict), handle);
}

Zdict ZHandleToDict(Zphandle handle) { return zarvik::ToZdict(zarvik::DictOf(handle)); }

int64_t ZDictToString(Zdict dict, char* buffer, int64_t limit, int /*flags*/, const Zdict_string_options* options) {
  if (!dict || !buffer || limit < 0) return 0;
  std::string text;
  try {
    text = zarvik::FromZdict(dict)->ToString(options);
  } catch (const std::bad_alloc&) {
    buffer[0] = '\0';
    return 0;
  }
  if (static_cast<int64_t>(text.size()) > limit) {
    // Cut texts end in "..." so the reader sees that something is missing.
    size_t keep = static_cast<size_t>(limit >= 3 ? limit - 3 : limit);
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;  // whole characters
    text.resize(keep);
    if (limit >= 3) text += "...";
  }
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return static_cast<int64_t>(text.size());
}

}  // extern "C"
