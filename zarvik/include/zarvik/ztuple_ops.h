/* Zarvik vision library: the tuple operators, the arithmetic and text
 * vocabulary of the expression language. Each T_tuple_<name> is the tuple
 * mode of the operator "tuple_<name>": inputs are tuples passed by value, the
 * last argument is a caller-owned valid tuple that receives the result only
 * on success (its old contents are then released). A failure leaves it
 * untouched and is recorded as the thread's extended error information.
 *
 * Errors: 1200+k wrong type, 1300+k wrong value, 1400+k wrong number of
 * values of input k (1-based).
 *
 * Element-wise operators pair the elements of their inputs; an input of one
 * element pairs with every element of the other, an empty input gives an
 * empty result, and two inputs of different lengths above one are the second
 * input's wrong count (1402; 1403 for the third of substr).
 *
 * Numbers. Integers are 64-bit two's complement: +, -, *, neg, abs, sum and
 * cumul wrap around (abs and neg of the smallest integer give it back).
 * Integer division truncates toward zero and mod takes the dividend's sign;
 * an integer divisor 0 is the divisor's wrong value (1302). Reals follow
 * IEEE 754 (x/0.0 is inf or nan; sqrt(-1) and log(-1) are nan). An integer
 * with a real gives a real. Integers and reals compare exactly by value
 * (2^53+1 > 2^53 as a real); a NaN is unequal to everything, and every
 * ordering test with it is false. pow of two integers is an integer (exact,
 * wrapping; negative exponents truncate toward zero, 0 to a negative power
 * is 1302). int truncates, round rounds half away from zero; both fail with
 * 1301 for nan, infinities and reals beyond the integer range. sgn gives
 * -1, 0 or 1 (0 for nan). min2, max2, min, max and median return an element
 * unchanged (its type kept); a NaN among the values makes min/max nan.
 * Bit operators take integers only; lsh and rsh by 64 or more give 0 (rsh of
 * a negative value -1), a negative count shifts the other way.
 * Logic operators (and, or, xor, not) take integers, non-zero being true,
 * and give 0 or 1 element-wise.
 *
 * Text. Numbers become text as in NumberText: integers in decimal, reals in
 * the shortest form that reads back to the same value (%g style, ".0" added
 * when it would read as an integer: "1.0", "0.1", "1e+20", "-inf", "nan").
 * String + number and number + string concatenate. Character positions and
 * lengths count UTF-8 characters; a byte that starts no valid sequence is
 * one character. number() turns strings that are wholly a number (blanks
 * around allowed; decimal or 0x integers, reals, "inf", "nan") into numbers
 * and leaves other elements as they are. tuple_string formats with a printf
 * conversion "[flags][width][.precision][conversion]" (d i x X o f F e E g
 * G s) in the "C" locale; an empty format gives the number text above.
 *
 * Order (sort, sort_index, select_rank, median, uniq and the sets): numbers
 * ascending (NaN last), then strings in byte order, then handles, then
 * undefined elements; sorting is stable. union, intersection and symmdiff
 * give sorted elements without repetition; difference keeps the first
 * input's order and repetitions. uniq drops elements equal to their
 * predecessor. Equality for find, equal and *_elem: numbers by value,
 * strings by bytes, handles by identity.
 *
 * Regular expressions (Perl-compatible, UTF-8): the expression tuple holds
 * the pattern and then options: "ignore_case", "multiline",
 * "dot_matches_all", "replace_all" (regexp_replace), "invert_match"
 * (regexp_select, regexp_test). A bad pattern or option is 1302.
 * regexp_match gives, per string, the texts of all capture groups of the
 * first match ("" for groups that did not take part), or the whole match
 * without groups, or "" when nothing matches. regexp_test counts the
 * strings that match. regexp_replace understands $0-$99, ${n} and $$.
 *
 * first_n(T, i) is T[0:i] and last_n(T, i) is T[i:|T|-1], clipped to the
 * tuple; str_first_n and str_last_n likewise per string; substr(S, a, b)
 * gives characters a..b, clipped. select and select_range reject indices
 * outside the tuple (1302/1303); remove ignores them. find gives every start
 * index of the second tuple as a run inside the first, or [-1]. replace sets
 * the elements at the indices (one value for all or one per index; beyond
 * the end the tuple grows with undefined elements). insert puts the values
 * before the index (0..length).
 *
 * gen_sequence(start, end, step): integers when all three are integers,
 * else start + k*step as reals, up to end (with a relative tolerance of
 * 1e-10 of the step for reals); step 0 is 1303. gen_const(n, v) repeats one
 * value n times. rand(n) gives n reals uniform in [0, 1) from a generator of
 * the calling thread. environment gives the value of each named variable
 * ("" when unset). Semantic types: a handle's kind name ("dict", ...), the
 * null handle "handle", else "integer", "real", "string" or "undefined";
 * sem_type of a tuple is the common name, "mixed" when they differ, "" when
 * empty.
 *
 * T_tuple_constant names: Z_INT_MIN, Z_INT_MAX (the tuple integer, 64-bit),
 * Z_INT32_MIN/MAX, Z_INT64_MIN/MAX, Z_FLOAT32_MIN/MAX/MIN_POSITIVE/EPSILON,
 * Z_FLOAT64_MIN/MAX/MIN_POSITIVE/EPSILON (MIN is the lowest finite value,
 * MIN_POSITIVE the smallest positive normal one), Z_FLOAT_INFINITY,
 * Z_FLOAT_NEG_INFINITY, Z_FLOAT_NAN; any other name is 1301. */
#ifndef ZARVIK_ZTUPLE_OPS_H
#define ZARVIK_ZTUPLE_OPS_H

#include "ztypes.h"

ZARVIK_BEGIN_C

#define ZT_DECL1(name) ZARVIK_API Zerror T_tuple_##name(Zctuple t, Zctuple* out);
#define ZT_DECL2(name) ZARVIK_API Zerror T_tuple_##name(Zctuple t1, Zctuple t2, Zctuple* out);
#define ZT_DECL3(name) ZARVIK_API Zerror T_tuple_##name(Zctuple t1, Zctuple t2, Zctuple t3, Zctuple* out);

/* One input. */
ZT_DECL1(not) ZT_DECL1(bnot) ZT_DECL1(neg) ZT_DECL1(length) ZT_DECL1(uniq) ZT_DECL1(strlen) ZT_DECL1(type)
ZT_DECL1(is_int) ZT_DECL1(is_real) ZT_DECL1(is_string) ZT_DECL1(is_handle) ZT_DECL1(is_mixed)
ZT_DECL1(type_elem) ZT_DECL1(is_int_elem) ZT_DECL1(is_real_elem) ZT_DECL1(is_string_elem)
ZT_DECL1(is_handle_elem) ZT_DECL1(sem_type) ZT_DECL1(sem_type_elem) ZT_DECL1(is_valid_handle)
ZT_DECL1(min) ZT_DECL1(max) ZT_DECL1(sum) ZT_DECL1(mean) ZT_DECL1(deviation) ZT_DECL1(median)
ZT_DECL1(sin) ZT_DECL1(cos) ZT_DECL1(tan) ZT_DECL1(asin) ZT_DECL1(acos) ZT_DECL1(atan) ZT_DECL1(sinh)
ZT_DECL1(cosh) ZT_DECL1(tanh) ZT_DECL1(asinh) ZT_DECL1(acosh) ZT_DECL1(atanh) ZT_DECL1(exp) ZT_DECL1(exp2)
ZT_DECL1(exp10) ZT_DECL1(log) ZT_DECL1(log2) ZT_DECL1(log10) ZT_DECL1(tgamma) ZT_DECL1(lgamma) ZT_DECL1(erf)
ZT_DECL1(erfc) ZT_DECL1(sqrt) ZT_DECL1(cbrt) ZT_DECL1(deg) ZT_DECL1(rad) ZT_DECL1(real) ZT_DECL1(int)
ZT_DECL1(round) ZT_DECL1(abs) ZT_DECL1(fabs) ZT_DECL1(ceil) ZT_DECL1(floor) ZT_DECL1(sgn) ZT_DECL1(cumul)
ZT_DECL1(sort) ZT_DECL1(sort_index) ZT_DECL1(inverse) ZT_DECL1(is_number) ZT_DECL1(is_nan_elem)
ZT_DECL1(number) ZT_DECL1(environment) ZT_DECL1(ord) ZT_DECL1(chr) ZT_DECL1(ords) ZT_DECL1(chrt)
ZT_DECL1(rand) ZT_DECL1(constant)

/* Two inputs. equal / not_equal compare whole tuples (one integer 1 or 0);
 * greater, less, greater_equal, less_equal compare whole tuples
 * lexicographically (a shorter tuple that is a prefix is less). */
ZT_DECL2(select) ZT_DECL2(str_bit_select) ZT_DECL2(or) ZT_DECL2(xor) ZT_DECL2(and) ZT_DECL2(bor)
ZT_DECL2(bxor) ZT_DECL2(band) ZT_DECL2(string) ZT_DECL2(equal) ZT_DECL2(not_equal) ZT_DECL2(greater)
ZT_DECL2(less) ZT_DECL2(greater_equal) ZT_DECL2(less_equal) ZT_DECL2(equal_elem) ZT_DECL2(not_equal_elem)
ZT_DECL2(greater_elem) ZT_DECL2(less_elem) ZT_DECL2(greater_equal_elem) ZT_DECL2(less_equal_elem)
ZT_DECL2(add) ZT_DECL2(sub) ZT_DECL2(mult) ZT_DECL2(div) ZT_DECL2(mod) ZT_DECL2(concat) ZT_DECL2(first_n)
ZT_DECL2(last_n) ZT_DECL2(remove) ZT_DECL2(find) ZT_DECL2(find_first) ZT_DECL2(find_last)
ZT_DECL2(gen_const) ZT_DECL2(lsh) ZT_DECL2(rsh) ZT_DECL2(strchr) ZT_DECL2(strrchr) ZT_DECL2(strstr)
ZT_DECL2(strrstr) ZT_DECL2(str_first_n) ZT_DECL2(str_last_n) ZT_DECL2(split) ZT_DECL2(join)
ZT_DECL2(regexp_match) ZT_DECL2(regexp_select) ZT_DECL2(regexp_test) ZT_DECL2(atan2) ZT_DECL2(pow)
ZT_DECL2(ldexp) ZT_DECL2(min2) ZT_DECL2(max2) ZT_DECL2(fmod) ZT_DECL2(hypot) ZT_DECL2(select_rank)
ZT_DECL2(select_mask) ZT_DECL2(union) ZT_DECL2(intersection) ZT_DECL2(difference) ZT_DECL2(symmdiff)

/* Three inputs. gen_sequence takes (start, end, step). */
ZT_DECL3(select_range) ZT_DECL3(substr) ZT_DECL3(insert) ZT_DECL3(replace) ZT_DECL3(regexp_replace)
ZT_DECL3(gen_sequence)

#undef ZT_DECL1
#undef ZT_DECL2
#undef ZT_DECL3

ZARVIK_END_C

#endif
