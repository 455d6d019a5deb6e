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
 * min, max, mean, deviation (sample, divisor n-1; 0 for one element) and
 * median need at least one element (1401); the sum of nothing is 0. The
 * median of an even count is the upper of the two middle elements.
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
 * first match ("" for groups that did not take part, and for every group
 * when nothing matches), or without groups the whole match ("" for none). regexp_test counts the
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
 * ("" when unset). type gives the elements' common type code (8 when they
 * differ, 0 when empty); is_number is 1 for numbers and for strings that
 * number would convert. Semantic types: a handle's kind name ("dict", ...), the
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

/* One input. */
ZARVIK_API Zerror T_tuple_not(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_bnot(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_neg(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_length(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_uniq(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_strlen(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_type(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_int(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_real(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_string(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_handle(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_mixed(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_type_elem(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_int_elem(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_real_elem(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_string_elem(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_handle_elem(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_sem_type(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_sem_type_elem(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_valid_handle(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_min(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_max(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_sum(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_mean(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_deviation(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_median(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_sin(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_cos(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_tan(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_asin(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_acos(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_atan(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_sinh(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_cosh(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_tanh(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_asinh(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_acosh(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_atanh(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_exp(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_exp2(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_exp10(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_log(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_log2(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_log10(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_tgamma(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_lgamma(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_erf(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_erfc(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_sqrt(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_cbrt(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_deg(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_rad(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_real(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_int(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_round(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_abs(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_fabs(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_ceil(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_floor(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_sgn(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_cumul(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_sort(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_sort_index(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_inverse(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_number(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_is_nan_elem(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_number(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_environment(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_ord(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_chr(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_ords(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_chrt(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_rand(Zctuple t, Zctuple* out);
ZARVIK_API Zerror T_tuple_constant(Zctuple t, Zctuple* out);

/* Two inputs. equal / not_equal compare whole tuples (one integer 1 or 0);
 * greater, less, greater_equal, less_equal compare whole tuples
 * lexicographically (a shorter tuple that is a prefix is less). */
ZARVIK_API Zerror T_tuple_select(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_str_bit_select(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_or(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_xor(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_and(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_bor(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_bxor(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_band(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_string(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_equal(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_not_equal(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_greater(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_less(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_greater_equal(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_less_equal(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_equal_elem(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_not_equal_elem(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_greater_elem(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_less_elem(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_greater_equal_elem(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_less_equal_elem(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_add(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_sub(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_mult(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_div(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_mod(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_concat(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_first_n(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_last_n(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_remove(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_find(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_find_first(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_find_last(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_gen_const(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_lsh(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_rsh(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_strchr(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_strrchr(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_strstr(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_strrstr(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_str_first_n(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_str_last_n(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_split(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_join(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_regexp_match(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_regexp_select(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_regexp_test(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_atan2(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_pow(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_ldexp(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_min2(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_max2(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_fmod(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_hypot(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_select_rank(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_select_mask(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_union(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_intersection(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_difference(Zctuple t1, Zctuple t2, Zctuple* out);
ZARVIK_API Zerror T_tuple_symmdiff(Zctuple t1, Zctuple t2, Zctuple* out);

/* Three inputs. gen_sequence takes (start, end, step). */
ZARVIK_API Zerror T_tuple_select_range(Zctuple t1, Zctuple t2, Zctuple t3, Zctuple* out);
ZARVIK_API Zerror T_tuple_substr(Zctuple t1, Zctuple t2, Zctuple t3, Zctuple* out);
ZARVIK_API Zerror T_tuple_insert(Zctuple t1, Zctuple t2, Zctuple t3, Zctuple* out);
ZARVIK_API Zerror T_tuple_replace(Zctuple t1, Zctuple t2, Zctuple t3, Zctuple* out);
ZARVIK_API Zerror T_tuple_regexp_replace(Zctuple t1, Zctuple t2, Zctuple t3, Zctuple* out);
ZARVIK_API Zerror T_tuple_gen_sequence(Zctuple t1, Zctuple t2, Zctuple t3, Zctuple* out);

ZARVIK_END_C

#endif
