/* Zarvik vision library: C forms of the object-store operators.
 *
 * An object key names a tuple of iconic objects (images, regions, XLD). Keys
 * are the addresses of records whose first bytes callers may read:
 *   0-3    record word: class of the first object (0x499602D5 = image);
 *          0x499602D0 for an empty tuple
 *   8-15   number of objects
 *   24-31  array of channel-record pointers of the first object when it is
 *          an image, else null
 *   32-33  int16 number of those channels
 * A channel record holds at byte 56 a flag: 0 = the image may be deep-copied
 * (copy_image), 1 = it wraps caller memory.
 * Copying a key shares the objects (pixels are not copied); each key is
 * released once with clear_obj.
 *
 * Object-mode functions take plain values; T_ functions take tuples by value
 * and write their out tuples only on success. */
#ifndef ZARVIK_ZOBJECT_H
#define ZARVIK_ZOBJECT_H

#include "ztypes.h"

ZARVIK_BEGIN_C

ZARVIK_API Zerror clear_obj(Zkey objects);
ZARVIK_API Zerror gen_empty_obj(Zkey* empty);
/* Objects index..index+num-1 (1-based; num -1 = to the end) under a new key. */
ZARVIK_API Zerror copy_obj(Zkey objects, Zkey* copied, Zlong index, Zlong num);
ZARVIK_API Zerror copy_image(Zkey image, Zkey* copied);
ZARVIK_API Zerror count_obj(Zkey objects, Zlong* number);
ZARVIK_API Zerror select_obj(Zkey objects, Zkey* selected, Zlong index);
ZARVIK_API Zerror concat_obj(Zkey objects1, Zkey objects2, Zkey* concatenated);

/* is_equal gets 1 when both tuples hold equal objects, else 0. */
ZARVIK_API Zerror T_test_equal_obj(Zkey objects1, Zkey objects2, Zctuple* is_equal);
/* One class name per object: "image", "region", "xld_cont", "xld_poly",
 * "xld_parallel", "xld_mod_parallel", "xld_ext_parallel". */
ZARVIK_API Zerror T_get_obj_class(Zkey objects, Zctuple* class_name);
/* One surrogate per object: the address of a record laid out like a key's,
 * describing that object alone, valid while the object exists. It is not a
 * key and must not be released. */
ZARVIK_API Zerror T_obj_to_integer(Zkey objects, Zctuple index, Zctuple number, Zctuple* surrogates);

ZARVIK_END_C

#endif
