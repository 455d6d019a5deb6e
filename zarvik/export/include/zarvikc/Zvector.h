/* Vectors of exported programs: tuples or objects in a tree of the
 * vector's dimension. A null Zvector is the empty vector. Elements are
 * addressed by an index path, a tuple of one integer per level; writing
 * past the end grows the vector with empty elements. Reads return copies;
 * writes copy the value in. */
#ifndef ZARVIKC_ZVECTOR_H
#define ZARVIKC_ZVECTOR_H

#include <zarvik/ztypes.h>

ZARVIK_BEGIN_C

typedef struct Zvector_rec* Zvector;
#define ZVECTOR_UNDEF ((Zvector)0)

ZARVIK_API void V_destroy_vector(Zvector vector);
/* Releases the vector and leaves the empty one. */
ZARVIK_API void zc_vec_clear(Zvector* vector);
/* *dst becomes a deep copy of src (dst may hold src). */
ZARVIK_API Zerror V_copy_vector(Zvector src, Zvector* dst);
/* *dst takes over *src, which becomes empty. */
ZARVIK_API void zc_vec_move(Zvector* dst, Zvector* src);

ZARVIK_API Zerror V_get_vector_tuple(Zvector vector, Ztuple path, Ztuple* value);
ZARVIK_API Zerror V_get_vector_obj(Zvector vector, Ztuple path, Zobject* value);
ZARVIK_API Zerror V_get_vector_elem(Zvector vector, Ztuple path, Zvector* value);
ZARVIK_API Zerror V_set_vector_tuple(Zvector* vector, Ztuple path, Ztuple value);
ZARVIK_API Zerror V_set_vector_obj(Zvector* vector, Ztuple path, Zobject value);
ZARVIK_API Zerror V_set_vector_elem(Zvector* vector, Ztuple path, Zvector value);
/* Number of elements of the (sub)vector at `path` (an empty path: the
 * vector itself). */
ZARVIK_API Zerror V_vector_length(Zvector vector, Ztuple path, Ztuple* length);
/* Methods on the (sub)vector at `path`: insert a tuple, object or vector
 * before index, remove the element at index, clear, append another
 * vector's elements. */
ZARVIK_API Zerror V_insert_vector_tuple(Zvector* vector, Ztuple path, Ztuple index, Ztuple value);
ZARVIK_API Zerror V_insert_vector_obj(Zvector* vector, Ztuple path, Ztuple index, Zobject value);
ZARVIK_API Zerror V_insert_vector_elem(Zvector* vector, Ztuple path, Ztuple index, Zvector value);
ZARVIK_API Zerror V_remove_vector_elem(Zvector* vector, Ztuple path, Ztuple index);
ZARVIK_API Zerror V_clear_vector(Zvector* vector, Ztuple path);
ZARVIK_API Zerror V_concat_vector(Zvector* vector, Ztuple path, Zvector other);

ZARVIK_END_C

#endif
