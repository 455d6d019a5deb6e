// Vectors of exported programs (see zarvikc/Zvector.h).

#include "ZarvikC.h"

#include <zarvik/zerror.h>

#include <cstring>
#include <memory>
#include <vector>

// One level of a vector: leaves (tuples or objects) or sub-vectors; an
// element that was never written is empty.
struct Zvector_rec {
  struct Element {
    Ztuple tuple = ZTUPLE_INITIALIZER;
    Zobject object = 0;
    Zvector sub = nullptr;
  };
  std::vector<Element> elements;
};

namespace {

void ReleaseElement(Zvector_rec::Element& e) {
  zc_clear(&e.tuple);
  zc_obj_clear(&e.object);
  zc_vec_clear(&e.sub);
}

Zerror CopyElement(const Zvector_rec::Element& from, Zvector_rec::Element& to) {
  Zerror err = zc_copy(from.tuple, &to.tuple);
  if (err == Z_MSG_TRUE) err = zc_obj_copy(from.object, &to.object);
  if (err == Z_MSG_TRUE) err = V_copy_vector(from.sub, &to.sub);
  return err;
}

Zvector_rec* Deep(Zvector src) {
  auto* copy = new Zvector_rec;
  copy->elements.resize(src->elements.size());
  for (size_t i = 0; i < src->elements.size(); ++i) CopyElement(src->elements[i], copy->elements[i]);
  return copy;
}

bool Index(const Ztuple& path, Zlong level, Zlong& index) {
  if (F_get_type(&path, level) != Z_TYPE_INT) return false;
  index = F_get_i(&path, level);
  return index >= 0;
}

/// The element at `path` for reading; null when the path leaves the vector.
const Zvector_rec::Element* Find(Zvector v, const Ztuple& path) {
  const Zvector_rec::Element* e = nullptr;
  for (Zlong level = 0; level < path.length; ++level) {
    Zlong index;
    if (!v || !Index(path, level, index) || index >= static_cast<Zlong>(v->elements.size())) return nullptr;
    e = &v->elements[index];
    v = e->sub;
  }
  return e;
}

/// The element at `path` for writing; levels and elements are made as
/// needed. Null for a path that is no list of indices.
Zvector_rec::Element* Make(Zvector* v, const Ztuple& path) {
  Zvector_rec::Element* e = nullptr;
  for (Zlong level = 0; level < path.length; ++level) {
    Zlong index;
    if (!Index(path, level, index)) return nullptr;
    if (!*v) *v = new Zvector_rec;
    if (index >= static_cast<Zlong>((*v)->elements.size())) (*v)->elements.resize(index + 1);
    e = &(*v)->elements[index];
    v = &e->sub;
  }
  return e;
}

/// The (sub)vector at `path`, made when missing.
Zvector* Level(Zvector* v, const Ztuple& path) {
  if (path.length == 0) {
    if (!*v) *v = new Zvector_rec;
    return v;
  }
  Zvector_rec::Element* e = Make(v, path);
  if (!e) return nullptr;
  if (!e->sub) e->sub = new Zvector_rec;
  return &e->sub;
}

const Zerror kBadIndex = Z_ERR_WRONG_VALUE_BASE + 2;

Zerror InsertAt(Zvector* vector, const Ztuple& path, const Ztuple& index, Zvector_rec::Element&& element) {
  Zvector* level = Level(vector, path);
  Zlong at;
  if (!level || !Index(index, 0, at)) {
    ReleaseElement(element);
    return kBadIndex;
  }
  auto& elements = (*level)->elements;
  if (at > static_cast<Zlong>(elements.size())) elements.resize(at);
  elements.insert(elements.begin() + at, element);
  return Z_MSG_TRUE;
}

}  // namespace

extern "C" {

void V_destroy_vector(Zvector vector) {
  if (!vector) return;
  for (auto& e : vector->elements) ReleaseElement(e);
  delete vector;
}

void zc_vec_clear(Zvector* vector) {
  V_destroy_vector(*vector);
  *vector = nullptr;
}

Zerror V_copy_vector(Zvector src, Zvector* dst) {
  Zvector copy = src ? Deep(src) : nullptr;
  zc_vec_clear(dst);
  *dst = copy;
  return Z_MSG_TRUE;
}

void zc_vec_move(Zvector* dst, Zvector* src) {
  if (dst == src) return;
  zc_vec_clear(dst);
  *dst = *src;
  *src = nullptr;
}

Zerror V_get_vector_tuple(Zvector vector, Ztuple path, Ztuple* value) {
  const Zvector_rec::Element* e = Find(vector, path);
  return e ? zc_copy(e->tuple, value) : kBadIndex;
}

Zerror V_get_vector_obj(Zvector vector, Ztuple path, Zobject* value) {
  const Zvector_rec::Element* e = Find(vector, path);
  return e ? zc_obj_copy(e->object, value) : kBadIndex;
}

Zerror V_get_vector_elem(Zvector vector, Ztuple path, Zvector* value) {
  if (path.length == 0) return V_copy_vector(vector, value);
  const Zvector_rec::Element* e = Find(vector, path);
  return e ? V_copy_vector(e->sub, value) : kBadIndex;
}

Zerror V_set_vector_tuple(Zvector* vector, Ztuple path, Ztuple value) {
  Zvector_rec::Element* e = Make(vector, path);
  return e ? zc_copy(value, &e->tuple) : kBadIndex;
}

Zerror V_set_vector_obj(Zvector* vector, Ztuple path, Zobject value) {
  Zvector_rec::Element* e = Make(vector, path);
  return e ? zc_obj_copy(value, &e->object) : kBadIndex;
}

Zerror V_set_vector_elem(Zvector* vector, Ztuple path, Zvector value) {
  if (path.length == 0) return V_copy_vector(value, vector);
  Zvector_rec::Element* e = Make(vector, path);
  return e ? V_copy_vector(value, &e->sub) : kBadIndex;
}

Zerror V_vector_length(Zvector vector, Ztuple path, Ztuple* length) {
  Zvector level = vector;
  if (path.length > 0) {
    const Zvector_rec::Element* e = Find(vector, path);
    if (!e) return kBadIndex;
    level = e->sub;
  }
  zc_set_i(length, level ? static_cast<Zlong>(level->elements.size()) : 0);
  return Z_MSG_TRUE;
}

Zerror V_insert_vector_tuple(Zvector* vector, Ztuple path, Ztuple index, Ztuple value) {
  Zvector_rec::Element e;
  Zerror err = zc_copy(value, &e.tuple);
  return err == Z_MSG_TRUE ? InsertAt(vector, path, index, std::move(e)) : err;
}

Zerror V_insert_vector_obj(Zvector* vector, Ztuple path, Ztuple index, Zobject value) {
  Zvector_rec::Element e;
  Zerror err = zc_obj_copy(value, &e.object);
  return err == Z_MSG_TRUE ? InsertAt(vector, path, index, std::move(e)) : err;
}

Zerror V_insert_vector_elem(Zvector* vector, Ztuple path, Ztuple index, Zvector value) {
  Zvector_rec::Element e;
  V_copy_vector(value, &e.sub);
  return InsertAt(vector, path, index, std::move(e));
}

Zerror V_remove_vector_elem(Zvector* vector, Ztuple path, Ztuple index) {
  Zvector* level = Level(vector, path);
  Zlong at;
  if (!level || !Index(index, 0, at)) return kBadIndex;
  auto& elements = (*level)->elements;
  if (at < static_cast<Zlong>(elements.size())) {
    ReleaseElement(elements[at]);
    elements.erase(elements.begin() + at);
  }
  return Z_MSG_TRUE;
}

Zerror V_clear_vector(Zvector* vector, Ztuple path) {
  Zvector* level = Level(vector, path);
  if (!level) return kBadIndex;
  for (auto& e : (*level)->elements) ReleaseElement(e);
  (*level)->elements.clear();
  return Z_MSG_TRUE;
}

Zerror V_concat_vector(Zvector* vector, Ztuple path, Zvector other) {
  Zvector copy = other ? Deep(other) : nullptr;
  Zvector* level = Level(vector, path);
  if (!level) {
    V_destroy_vector(copy);
    return kBadIndex;
  }
  if (copy) {
    for (auto& e : copy->elements) (*level)->elements.push_back(e);
    copy->elements.clear();
    delete copy;
  }
  return Z_MSG_TRUE;
}

}  // extern "C"
