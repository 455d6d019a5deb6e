// Dictionary operators. Keys are one string or one integer; values are
// copies of tuples or references to iconic objects. A key that is missing,
// or that holds the other kind of value than the one asked for, cannot be
// used: the error is the key parameter's wrong-value number (1302).
#include "dict_internal.h"
#include "iconic/iconic_ops.h"
#include "tuple_internal.h"

#include <zarvik/zdict_ops.h>
#include <zarvik/ztuple.h>

#include <cstring>

namespace zarvik {
namespace {

// Dictionaries hold their objects through keys of the object store: a
// stored object stays alive after the caller releases its own key.
Zkey TakeObjectKey(Zkey key) { return StoreCopy(key); }
void DropObjectKey(Zkey key) { StoreRelease(key); }
const bool g_object_hooks = [] {
  ZSetObjectKeyHooks(&TakeObjectKey, &DropObjectKey);
  return true;
}();

Zerror GetDict(const OpCall& call, int i, Dict** dict) {
  Zphandle handle = nullptr;
  Zerror err = call.GetHandle(i, &handle);
  if (err != Z_MSG_TRUE) return err;
  if (!ZHandleIsValid(handle)) return Z_ERR_BAD_HANDLE;
  Dict* d = DictOf(handle);
  if (!d) return Z_ERR_WRONG_HANDLE_TYPE;
  *dict = d;
  return Z_MSG_TRUE;
}

Zerror GetKeys(const OpCall& call, int i, std::vector<DictKey>* keys) {
  const Zctuple& t = call.InCtrl(i);
  const Zlong n = tuple::Length(&t);
  keys->clear();
  for (Zlong k = 0; k < n; ++k) {
    Zcpar e = tuple::ElemAt(&t, k);
    if (e.type == Z_TYPE_INT)
      keys->push_back(DictKey::Int(e.par.l));
    else if (e.type == Z_TYPE_STRING)
      keys->push_back(DictKey::Str(e.par.s ? e.par.s : ""));
    else
      return OpCall::WrongType(i);
  }
  return Z_MSG_TRUE;
}

Zerror GetKey(const OpCall& call, int i, DictKey* key) {
  std::vector<DictKey> keys;
  Zerror err = GetKeys(call, i, &keys);
  if (err != Z_MSG_TRUE) return err;
  if (keys.size() != 1) return OpCall::WrongCount(i);
  *key = keys[0];
  return Z_MSG_TRUE;
}

Zerror CreateDict(OpCall& call) {
  (void)g_object_hooks;
  Zphandle handle = nullptr;
  Zerror err = ZDictCreate(&handle);
  if (err != Z_MSG_TRUE) return err;
  call.SetOutHandle(0, handle);
  return Z_MSG_TRUE;
}

Zerror SetDictTuple(OpCall& call) {
  Dict* dict = nullptr;
  DictKey key = DictKey::Int(0);
  Zerror err = GetDict(call, 0, &dict);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetKey(call, 1, &key)) != Z_MSG_TRUE) return err;
  return dict->SetTuple(key, call.InCtrl(2));
}

Zerror SetDictObject(OpCall& call) {
  Dict* dict = nullptr;
  DictKey key = DictKey::Int(0);
  if (!StoreIsValid(call.InObj(0))) return WrongIconic(0);
  Zerror err = GetDict(call, 0, &dict);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetKey(call, 1, &key)) != Z_MSG_TRUE) return err;
  return dict->SetObject(key, call.InObj(0));
}

// The tuple is changed on a copy and stored back, so a failure leaves the
// entry as it was.
Zerror SetDictTupleAt(OpCall& call) {
  Dict* dict = nullptr;
  DictKey key = DictKey::Int(0);
  Zerror err = GetDict(call, 0, &dict);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetKey(call, 1, &key)) != Z_MSG_TRUE) return err;
  std::vector<Zlong> indices;
  if ((err = call.GetInts(2, &indices)) != Z_MSG_TRUE) return err;
  for (Zlong index : indices)
    if (index < 0) return OpCall::WrongValue(2);
  const Zlong values = tuple::Length(&call.InCtrl(3));
  if (!indices.empty() && values != 1 && values != static_cast<Zlong>(indices.size())) return OpCall::WrongCount(3);
  if (dict->KindOf(key) != Dict::Kind::kTuple) return OpCall::WrongValue(1);
  Zctuple work;
  tuple::ResetRecord(&work);
  if ((err = dict->GetTuple(key, &work)) == Z_MSG_TRUE &&
      (err = ZReplaceElements(call.proc(), &work, &call.InCtrl(2), &call.InCtrl(3))) == Z_MSG_TRUE)
    err = dict->SetTuple(key, work);
  tuple::Clear(call.proc(), &work);
  return err;
}

Zerror GetDictTuple(OpCall& call) {
  Dict* dict = nullptr;
  DictKey key = DictKey::Int(0);
  Zerror err = GetDict(call, 0, &dict);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetKey(call, 1, &key)) != Z_MSG_TRUE) return err;
  if (dict->KindOf(key) != Dict::Kind::kTuple) return OpCall::WrongValue(1);
  err = dict->GetTuple(key, call.OutCtrl(0));
  return err == Z_ERR_NOT_FOUND ? OpCall::WrongValue(1) : err;  // removed meanwhile
}

Zerror GetDictObject(OpCall& call) {
  Dict* dict = nullptr;
  DictKey key = DictKey::Int(0);
  Zerror err = GetDict(call, 0, &dict);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetKey(call, 1, &key)) != Z_MSG_TRUE) return err;
  Zkey stored = Z_NO_OBJECT;
  if (!dict->GetObject(key, &stored)) return OpCall::WrongValue(1);
  Zkey copy = StoreCopy(stored);
  if (copy == Z_NO_OBJECT) return Z_ERR_MISSING_OBJECT;
  call.SetOutObj(0, copy);
  return Z_MSG_TRUE;
}

Zcpar KeyElem(const DictKey& key) {
  Zcpar e = cpar_default;
  if (key.IsInt()) {
    e.type = Z_TYPE_INT;
    e.par.l = key.AsInt();
  } else {
    e.type = Z_TYPE_STRING;
    e.par.s = const_cast<char*>(key.AsString().c_str());  // copied when stored
  }
  return e;
}

// "keys": every key in the order they were first set (Key is ignored);
// "key_exists": 1/0 per key; "key_data_type": "tuple", "object" or "none"
// per key; "_key_is_tuple_elem": 1 when the entry holds a tuple, else 0.
Zerror GetDictParam(OpCall& call) {
  Dict* dict = nullptr;
  std::string param;
  std::vector<DictKey> keys;
  Zerror err = GetDict(call, 0, &dict);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetString(1, &param)) != Z_MSG_TRUE) return err;
  if (param == "keys") {
    Zctuple* out = call.OutCtrl(0);
    std::vector<DictKey> all = dict->Keys();
    for (size_t k = 0; k < all.size(); ++k) {
      Zcpar e = KeyElem(all[k]);
      if ((err = ZctSetCPar(call.proc(), out, static_cast<Zlong>(k), &e, Z_ALLOC_TUPLE)) != Z_MSG_TRUE) return err;
    }
    return Z_MSG_TRUE;
  }
  if (param != "key_exists" && param != "key_data_type" && param != "_key_is_tuple_elem")
    return OpCall::WrongValue(1);
  if ((err = GetKeys(call, 2, &keys)) != Z_MSG_TRUE) return err;
  std::vector<Zlong> flags;
  std::vector<std::string> types;
  for (const DictKey& key : keys) {
    Dict::Kind kind = dict->KindOf(key);
    if (param == "key_exists")
      flags.push_back(kind != Dict::Kind::kNone);
    else if (param == "_key_is_tuple_elem")
      flags.push_back(kind == Dict::Kind::kTuple);
    else
      types.push_back(kind == Dict::Kind::kTuple ? "tuple" : kind == Dict::Kind::kObject ? "object" : "none");
  }
  if (param == "key_data_type")
    call.SetOutStrings(0, types);
  else
    call.SetOutInts(0, flags);
  return Z_MSG_TRUE;
}

Zerror RemoveDictKey(OpCall& call) {
  Dict* dict = nullptr;
  std::vector<DictKey> keys;
  Zerror err = GetDict(call, 0, &dict);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetKeys(call, 1, &keys)) != Z_MSG_TRUE) return err;
  for (const DictKey& key : keys) dict->Remove(key);
  return Z_MSG_TRUE;
}

Zerror CopyDict(OpCall& call) {
  Dict* dict = nullptr;
  std::vector<std::string> names;
  Zerror err = GetDict(call, 0, &dict);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetStrings(1, &names)) != Z_MSG_TRUE) return err;
  if (!names.empty()) return OpCall::WrongValue(1);  // no generic parameters yet
  if (tuple::Length(&call.InCtrl(2)) != 0) return OpCall::WrongCount(2);
  std::unique_ptr<Dict> copy;
  if ((err = dict->Copy(&copy)) != Z_MSG_TRUE) return err;
  Zphandle handle = nullptr;
  if ((err = WrapDict(std::move(copy), &handle)) != Z_MSG_TRUE) return err;
  call.SetOutHandle(0, handle);
  return Z_MSG_TRUE;
}

// Numbers compare by value (1 equals 1.0), strings by their bytes, handles
// by identity.
bool ElemsEqual(const Zcpar& a, const Zcpar& b) {
  const bool na = a.type == Z_TYPE_INT || a.type == Z_TYPE_REAL, nb = b.type == Z_TYPE_INT || b.type == Z_TYPE_REAL;
  if (na && nb) {
    if (a.type == Z_TYPE_INT && b.type == Z_TYPE_INT) return a.par.l == b.par.l;
    const double x = a.type == Z_TYPE_INT ? static_cast<double>(a.par.l) : a.par.d;
    const double y = b.type == Z_TYPE_INT ? static_cast<double>(b.par.l) : b.par.d;
    return x == y;
  }
  if (a.type != b.type) return false;
  if (a.type == Z_TYPE_STRING) return std::strcmp(a.par.s ? a.par.s : "", b.par.s ? b.par.s : "") == 0;
  if (a.type == Z_TYPE_HANDLE) return a.par.h == b.par.h;
  return true;  // both undefined
}

bool TuplesEqual(const Zctuple& a, const Zctuple& b) {
  const Zlong n = tuple::Length(&a);
  if (n != tuple::Length(&b)) return false;
  for (Zlong k = 0; k < n; ++k)
    if (!ElemsEqual(tuple::ElemAt(&a, k), tuple::ElemAt(&b, k))) return false;
  return true;
}

// Objects are equal when they have the same number of objects and each is
// the same stored object or equal in content class by class.
bool SameObjects(Zkey a, Zkey b) {
  std::vector<Zctuple> out;
  std::vector<Zkey> no_keys;
  if (CallOperatorByName("test_equal_obj", {a, b}, &no_keys, {}, &out) != Z_MSG_TRUE || out.empty()) return false;
  const bool equal = ZctGetL(&out[0], 0, 0) != 0;
  for (Zctuple& t : out) F_destroy_tuple(&t);
  return equal;
}

// Dicts holds two dictionary handles (one is used for both), Key1 and Key2
// one key each: 1 when the two items are equal.
Zerror TestEqualDictItem(OpCall& call) {
  const Zctuple& dicts = call.InCtrl(0);
  const Zlong n = tuple::Length(&dicts);
  if (n != 1 && n != 2) return OpCall::WrongCount(0);
  Dict* d[2] = {nullptr, nullptr};
  for (Zlong k = 0; k < 2; ++k) {
    Zcpar e = tuple::ElemAt(&dicts, n == 1 ? 0 : k);
    if (e.type != Z_TYPE_HANDLE) return OpCall::WrongType(0);
    if (!ZHandleIsValid(e.par.h)) return Z_ERR_BAD_HANDLE;
    if (!(d[k] = DictOf(e.par.h))) return Z_ERR_WRONG_HANDLE_TYPE;
  }
  DictKey key[2] = {DictKey::Int(0), DictKey::Int(0)};
  Zerror err;
  for (int k = 0; k < 2; ++k)
    if ((err = GetKey(call, 1 + k, &key[k])) != Z_MSG_TRUE) return err;
  Dict::Kind kind[2] = {d[0]->KindOf(key[0]), d[1]->KindOf(key[1])};
  for (int k = 0; k < 2; ++k)
    if (kind[k] == Dict::Kind::kNone) return OpCall::WrongValue(1 + k);
  bool equal = false;
  if (kind[0] == Dict::Kind::kTuple && kind[1] == Dict::Kind::kTuple) {
    Zctuple t[2];
    for (Zctuple& r : t) tuple::ResetRecord(&r);
    if ((err = d[0]->GetTuple(key[0], &t[0])) == Z_MSG_TRUE && (err = d[1]->GetTuple(key[1], &t[1])) == Z_MSG_TRUE)
      equal = TuplesEqual(t[0], t[1]);
    for (Zctuple& r : t) tuple::Clear(call.proc(), &r);
    if (err != Z_MSG_TRUE) return err;
  } else if (kind[0] == Dict::Kind::kObject && kind[1] == Dict::Kind::kObject) {
    Zkey a = Z_NO_OBJECT, b = Z_NO_OBJECT;
    equal = d[0]->GetObject(key[0], &a) && d[1]->GetObject(key[1], &b) && (a == b || SameObjects(a, b));
  }
  call.SetOutInt(0, equal ? 1 : 0);
  return Z_MSG_TRUE;
}

constexpr ParamClass IC = ParamClass::InputControl;
constexpr ParamClass OC = ParamClass::OutputControl;

ParamSpec DictIn(const char* desc = "Dictionary handle.") {
  return {IC, "DictHandle", "dict", "handle", "", "", desc, false, ""};
}
ParamSpec KeyIn(const char* name = "Key", const char* desc = "Key: one string or one integer.") {
  return {IC, name, "string", "string", "", "", desc, false, ""};
}

const OperatorRegistrar reg_create_dict({
    "create_dict", "Tuple", "Data Containers", "Create a new empty dictionary.", "foundation",
    {{OC, "DictHandle", "dict", "handle", "", "", "Handle of the new dictionary.", false, ""}},
    &CreateDict});

const OperatorRegistrar reg_set_dict_tuple({
    "set_dict_tuple", "Tuple", "Data Containers", "Add a key/tuple pair to the dictionary.", "foundation",
    {DictIn("Dictionary to change (in place)."), KeyIn(),
     {IC, "Tuple", "tuple", "string", "", "", "Tuple stored (as a copy) under the key.", false, ""}},
    &SetDictTuple});

const OperatorRegistrar reg_set_dict_object({
    "set_dict_object", "Tuple", "Data Containers", "Add a key/object pair to the dictionary.", "foundation",
    {InObj("Object", "object", "Object stored under the key."), DictIn("Dictionary to change (in place)."),
     KeyIn()},
    &SetDictObject});

const OperatorRegistrar reg_set_dict_tuple_at({
    "set_dict_tuple_at", "Tuple", "Data Containers", "Modify a tuple in a dictionary at selected positions.",
    "foundation",
    {DictIn("Dictionary to change (in place)."), KeyIn("Key", "Key of an entry holding a tuple."),
     {IC, "Index", "integer", "integer", "", "", "Indices (from 0) of the elements to replace; beyond the end the "
                                                 "tuple grows with undefined elements.",
      false, ""},
     {IC, "Value", "tuple", "string", "", "", "One value for all indices or one per index.", false, ""}},
    &SetDictTupleAt});

const OperatorRegistrar reg_get_dict_tuple({
    "get_dict_tuple", "Tuple", "Data Containers", "Retrieve a tuple associated with the key from the dictionary.",
    "foundation",
    {DictIn(), KeyIn("Key", "Key of an entry holding a tuple."),
     {OC, "Tuple", "tuple", "string", "", "", "Copy of the stored tuple.", false, ""}},
    &GetDictTuple});

const OperatorRegistrar reg_get_dict_object({
    "get_dict_object", "Tuple", "Data Containers", "Retrieve an object associated with the key from the dictionary.",
    "foundation",
    {OutObj("Object", "object", "The stored object."), DictIn(), KeyIn("Key", "Key of an entry holding an object.")},
    &GetDictObject});

const OperatorRegistrar reg_get_dict_param({
    "get_dict_param", "Tuple", "Data Containers", "Query dictionary parameters or information about a dictionary.",
    "foundation",
    {DictIn(),
     {IC, "GenParamName", "string", "string", "keys", "keys,key_exists,key_data_type",
      "\"keys\": all keys; \"key_exists\": 1/0 per key; \"key_data_type\": \"tuple\", \"object\" or \"none\" "
      "per key.",
      false, ""},
     {IC, "Key", "string", "string", "[]", "", "Keys asked about (ignored for \"keys\").", false, ""},
     {OC, "GenParamValue", "tuple", "string", "", "", "The answer.", false, ""}},
    &GetDictParam});

const OperatorRegistrar reg_remove_dict_key({
    "remove_dict_key", "Tuple", "Data Containers", "Remove keys from a dictionary.", "foundation",
    {DictIn("Dictionary to change (in place)."), KeyIn("Key", "Keys to remove; missing keys are ignored.")},
    &RemoveDictKey});

const OperatorRegistrar reg_copy_dict({
    "copy_dict", "Tuple", "Data Containers", "Copy a dictionary.", "foundation",
    {DictIn("Dictionary to copy."),
     {IC, "GenParamName", "string", "string", "[]", "", "Generic parameters (none so far).", false, ""},
     {IC, "GenParamValue", "string", "string", "[]", "", "Their values.", false, ""},
     {OC, "CopiedDictHandle", "dict", "handle", "", "",
      "Independent copy: tuples are copied, objects shared, handles referenced.", false, ""}},
    &CopyDict});

const OperatorRegistrar reg_test_equal_dict_item({
    "test_equal_dict_item", "Tuple", "Data Containers", "Test whether two dictionary items are equal.",
    "foundation",
    {{IC, "DictHandles", "dict", "handle", "", "", "Two dictionaries (one for both items).", false, ""},
     KeyIn("Key1", "Key of the item in the first dictionary."),
     KeyIn("Key2", "Key of the item in the second dictionary."),
     {OC, "IsEqual", "integer", "integer", "", "",
      "1 when both items are tuples with equal elements (numbers by value) or objects that are equal, else 0.",
      false, ""}},
    &TestEqualDictItem});

}  // namespace
}  // namespace zarvik

extern "C" {

Zerror T_create_dict(Zctuple* dict_handle) {
  return zarvik::CallTupleMode("create_dict", {}, {}, {}, {dict_handle});
}

Zerror T_set_dict_tuple(Zctuple dict_handle, Zctuple key, Zctuple tuple) {
  return zarvik::CallTupleMode("set_dict_tuple", {}, {}, {&dict_handle, &key, &tuple}, {});
}

Zerror T_set_dict_object(Zkey object, Zctuple dict_handle, Zctuple key) {
  return zarvik::CallTupleMode("set_dict_object", {object}, {}, {&dict_handle, &key}, {});
}

Zerror T_set_dict_tuple_at(Zctuple dict_handle, Zctuple key, Zctuple index, Zctuple value) {
  return zarvik::CallTupleMode("set_dict_tuple_at", {}, {}, {&dict_handle, &key, &index, &value}, {});
}

Zerror T_get_dict_tuple(Zctuple dict_handle, Zctuple key, Zctuple* tuple) {
  return zarvik::CallTupleMode("get_dict_tuple", {}, {}, {&dict_handle, &key}, {tuple});
}

Zerror T_get_dict_object(Zkey* object, Zctuple dict_handle, Zctuple key) {
  return zarvik::CallTupleMode("get_dict_object", {}, {object}, {&dict_handle, &key}, {});
}

Zerror T_get_dict_param(Zctuple dict_handle, Zctuple param_name, Zctuple key, Zctuple* value) {
  return zarvik::CallTupleMode("get_dict_param", {}, {}, {&dict_handle, &param_name, &key}, {value});
}

Zerror T_test_equal_dict_item(Zctuple dict_handles, Zctuple key1, Zctuple key2, Zctuple* is_equal) {
  return zarvik::CallTupleMode("test_equal_dict_item", {}, {}, {&dict_handles, &key1, &key2}, {is_equal});
}

}  // extern "C"
