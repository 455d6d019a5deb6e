/* Zarvik vision library: tuple-mode forms of the dictionary operators.
 * Control parameters are tuples passed by value; output tuples are
 * caller-owned valid tuples whose old contents are released when the call
 * succeeds; on failure outputs are left untouched. A key is one string or
 * one integer. A key that is missing or holds the other kind of value gives
 * the key parameter's wrong-value number (1302 for the second parameter). */
#ifndef ZARVIK_ZDICT_OPS_H
#define ZARVIK_ZDICT_OPS_H

#include "ztypes.h"

ZARVIK_BEGIN_C

ZARVIK_API Zerror T_create_dict(Zctuple* dict_handle);
ZARVIK_API Zerror T_set_dict_tuple(Zctuple dict_handle, Zctuple key, Zctuple tuple);
ZARVIK_API Zerror T_set_dict_object(Zkey object, Zctuple dict_handle, Zctuple key);
ZARVIK_API Zerror T_set_dict_tuple_at(Zctuple dict_handle, Zctuple key, Zctuple index, Zctuple value);
ZARVIK_API Zerror T_get_dict_tuple(Zctuple dict_handle, Zctuple key, Zctuple* tuple);
/* `object` receives a new key the caller owns. */
ZARVIK_API Zerror T_get_dict_object(Zkey* object, Zctuple dict_handle, Zctuple key);
/* Names: "keys", "key_exists", "key_data_type", "_key_is_tuple_elem". */
ZARVIK_API Zerror T_get_dict_param(Zctuple dict_handle, Zctuple param_name, Zctuple key, Zctuple* value);
/* `dict_handles` holds two dictionaries (or one for both items); the result
 * is 1 when the item of key1 in the first equals the item of key2 in the
 * second, else 0. */
ZARVIK_API Zerror T_test_equal_dict_item(Zctuple dict_handles, Zctuple key1, Zctuple key2, Zctuple* is_equal);

ZARVIK_END_C

#endif
