// String, character, number-text and regular-expression operators.
#include "tuple_ops_test_util.h"

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace ztops;

namespace {

TEST(TupleOpsText, NumbersBecomeTextInShortestExactForm) {
  CheckTable({
      {"int", Op(T_tuple_add, {"x"}, {-42}), "['x-42']"},
      {"integral real keeps .0", Op(T_tuple_add, {"x"}, {1.0}), "['x1.0']"},
      {"tenth", Op(T_tuple_add, {0.1}, {"x"}), "['0.1x']"},
      {"third", Op(T_tuple_add, {1.0 / 3}, {""}), "['0.3333333333333333']"},
      {"large", Op(T_tuple_add, {1e20}, {""}), "['1e+20']"},
      {"small", Op(T_tuple_add, {1.5e-7}, {""}), "['1.5e-07']"},
      {"negative zero", Op(T_tuple_add, {-0.0}, {""}), "['-0.0']"},
      {"infinities", Op(T_tuple_add, {kInf, -kInf}, {""}), "['inf', '-inf']"},
      {"nan", Op(T_tuple_add, {kNan}, {""}), "['nan']"},
      {"min int", Op(T_tuple_add, {kMin}, {""}), "['" + std::to_string(kMin) + "']"},
      {"join", Op(T_tuple_join, {"a", 1, 2.5, 3.0}, {"-"}), "['a-1-2.5-3.0']"},
      {"join empty", Op(T_tuple_join, {}, {","}), "['']"},
      {"join two separators", Op(T_tuple_join, {"a"}, {",", ";"}), "E1402"},
  });
}

TEST(TupleOpsText, NumberReadsWholeNumbersOnly) {
  CheckTable({
      {"number", Op(T_tuple_number, {"12", "1.5", " 0x1F ", "abc", "-7", "1e3", "12x", ""}),
       "[12, 1.5, 31, 'abc', -7, 1000.0, '12x', '']"},
      {"overflowing integer is real", Op(T_tuple_number, {"9223372036854775808"}),
       "[" + RealText(9223372036854775808.0) + "]"},
      {"min integer", Op(T_tuple_number, {"-9223372036854775808"}), "[" + std::to_string(kMin) + "]"},
      {"huge real", Op(T_tuple_number, {"1e400", "-1e400", "1e-400"}), "[inf, -inf, 0.0]"},
      {"inf and nan", Op(T_tuple_number, {"inf", "-inf", "nan", "Nan"}), "[inf, -inf, nan, 'Nan']"},
      {"numbers stay", Op(T_tuple_number, {3, 2.5}), "[3, 2.5]"},
      {"round trip", Op(T_tuple_number, {"0.1", "1.0"}), "[0.1, 1.0]"},
      {"is_number", Op(T_tuple_is_number, {"1", "a", 2.5, " 3 ", "+4"}), "[1, 0, 1, 1, 1]"},
  });
}

TEST(TupleOpsText, FormatWithConversions) {
  CheckTable({
      {"fixed", Op(T_tuple_string, {3.14159}, {".2f"}), "['3.14']"},
      {"hex", Op(T_tuple_string, {255, -1}, {"x"}), "['ff', 'ffffffffffffffff']"},
      {"width", Op(T_tuple_string, {42}, {"5d"}), "['   42']"},
      {"zero pad", Op(T_tuple_string, {42}, {"05d"}), "['00042']"},
      {"real as d", Op(T_tuple_string, {-2.9}, {"d"}), "['-2']"},
      {"exponent", Op(T_tuple_string, {1234.5}, {".3e"}), "['1.234e+03']"},
      {"left string", Op(T_tuple_string, {"ab"}, {"-4s"}), "['ab  ']"},
      {"width counts characters", Op(T_tuple_string, {"\xC3\xA4" "b"}, {"3s"}), "[' \xC3\xA4" "b']"},
      {"precision cuts characters", Op(T_tuple_string, {"\xC3\xA4" "bc"}, {".2s"}), "['\xC3\xA4" "b']"},
      {"default real", Op(T_tuple_string, {1.5}, {"10"}), "['  1.500000']"},
      {"empty format", Op(T_tuple_string, {1.5, 7, "s"}, {""}), "['1.5', '7', 's']"},
      {"per element formats", Op(T_tuple_string, {10}, {"d", "x"}), "['10', 'a']"},
      {"string as number", Op(T_tuple_string, {"a"}, {"d"}), "E1201"},
      {"bad conversion", Op(T_tuple_string, {1}, {"q"}), "E1302"},
      {"hash with d", Op(T_tuple_string, {1}, {"#d"}), "E1302"},
      {"huge width", Op(T_tuple_string, {1}, {"99999999d"}), "E1302"},
  });
}

TEST(TupleOpsText, CharacterPositionsCountUtf8Characters) {
  const char* ae = "\xC3\xA4";  // a-umlaut, two bytes
  std::string word = std::string(ae) + "bcd";
  CheckTable({
      {"strlen", Op(T_tuple_strlen, {"abc", word.c_str(), ""}), "[3, 4, 0]"},
      {"strlen of a number", Op(T_tuple_strlen, {5}), "E1201"},
      {"strchr", Op(T_tuple_strchr, {"hello"}, {"ol"}), "[2]"},
      {"strrchr", Op(T_tuple_strrchr, {"hello"}, {"l"}), "[3]"},
      {"strchr none", Op(T_tuple_strchr, {"hello"}, {"z"}), "[-1]"},
      {"strstr after umlaut", Op(T_tuple_strstr, {word.c_str()}, {"cd"}), "[2]"},
      {"strrstr", Op(T_tuple_strrstr, {"abab"}, {"ab"}), "[2]"},
      {"strstr none", Op(T_tuple_strstr, {"abc", "xbx"}, {"x"}), "[-1, 0]"},
      {"str_first_n", Op(T_tuple_str_first_n, {word.c_str()}, {1}), "['" + std::string(ae) + "b']"},
      {"str_last_n", Op(T_tuple_str_last_n, {word.c_str()}, {2}), "['cd']"},
      {"str_first_n clipped", Op(T_tuple_str_first_n, {"ab", "ab"}, {-1, 9}), "['', 'ab']"},
      {"substr", Op(T_tuple_substr, {"hello"}, {1}, {3}), "['ell']"},
      {"substr clipped", Op(T_tuple_substr, {"hello"}, {3}, {100}), "['lo']"},
      {"substr empty", Op(T_tuple_substr, {"hello"}, {3}, {1}), "['']"},
      {"substr broadcast", Op(T_tuple_substr, {"ab", "cd"}, {0}, {0, 1}), "['a', 'cd']"},
      {"substr counts", Op(T_tuple_substr, {"ab", "cd"}, {0}, {0, 1, 2}), "E1403"},
      {"char select", Op(T_tuple_str_bit_select, {word.c_str()}, {0, 3}), "['" + std::string(ae) + "', 'd']"},
      {"bit select", Op(T_tuple_str_bit_select, {5}, {0, 1, 2, 63}), "[1, 0, 1, 0]"},
      {"char select out of range", Op(T_tuple_str_bit_select, {"abc"}, {3}), "E1302"},
  });
}

TEST(TupleOpsText, SplitAndCharacterCodes) {
  CheckTable({
      {"split", Op(T_tuple_split, {"a,b;;c,"}, {",;"}), "['a', 'b', 'c']"},
      {"split each", Op(T_tuple_split, {"a b", "c-d"}, {" ", "-"}), "['a', 'b', 'c', 'd']"},
      {"split no separator", Op(T_tuple_split, {"abc"}, {""}), "['abc']"},
      {"split utf8 separator", Op(T_tuple_split, {"a\xE2\x82\xAC" "b"}, {"\xE2\x82\xAC"}), "['a', 'b']"},
      {"ord", Op(T_tuple_ord, {"A", "\xE2\x82\xAC"}), "[65, 8364]"},
      {"ord of two characters", Op(T_tuple_ord, {"ab"}), "E1301"},
      {"chr", Op(T_tuple_chr, {72, 8364}), "['H', '\xE2\x82\xAC']"},
      {"chr of 0", Op(T_tuple_chr, {0}), "E1301"},
      {"chr of a surrogate", Op(T_tuple_chr, {0xD800}), "E1301"},
      {"chr beyond unicode", Op(T_tuple_chr, {0x110000}), "E1301"},
      {"ords", Op(T_tuple_ords, {"ab", "\xE2\x82\xAC"}), "[97, 98, 8364]"},
      {"chrt", Op(T_tuple_chrt, {72, 105}), "['Hi']"},
  });
}

TEST(TupleOpsText, EnvironmentReadsVariables) {
  setenv("ZEPH_TUPLE_OPS_TEST_VAR", "value 1", 1);
  unsetenv("ZEPH_TUPLE_OPS_TEST_UNSET");
  EXPECT_EQ(Op(T_tuple_environment, {"ZEPH_TUPLE_OPS_TEST_VAR", "ZEPH_TUPLE_OPS_TEST_UNSET"}), "['value 1', '']");
  EXPECT_EQ(Op(T_tuple_environment, {1}), "E1201");
}

TEST(TupleOpsText, RegularExpressions) {
  CheckTable({
      {"match whole", Op(T_tuple_regexp_match, {"abc123def"}, {"[0-9]+"}), "['123']"},
      {"match groups", Op(T_tuple_regexp_match, {"k=v", "none"}, {"(\\w)=(\\w)"}), "['k', 'v', '', '']"},
      {"match no group", Op(T_tuple_regexp_match, {"xyz"}, {"[0-9]"}), "['']"},
      {"match utf8 character", Op(T_tuple_regexp_match, {"\xC3\xA4\xC3\xB6"}, {"^."}), "['\xC3\xA4']"},
      {"select ignore_case", Op(T_tuple_regexp_select, {"apple", "Banana", "cherry"}, {"^b", "ignore_case"}),
       "['Banana']"},
      {"select invert", Op(T_tuple_regexp_select, {"apple", "Banana", "cherry"}, {"^a", "invert_match"}),
       "['Banana', 'cherry']"},
      {"test counts", Op(T_tuple_regexp_test, {"a1", "b", "c2"}, {"\\d"}), "[2]"},
      {"test multiline", Op(T_tuple_regexp_test, {"a\nb"}, {"^b", "multiline"}), "[1]"},
      {"test single line", Op(T_tuple_regexp_test, {"a\nb"}, {"^b"}), "[0]"},
      {"test dot_matches_all", Op(T_tuple_regexp_test, {"a\nb"}, {"a.b", "dot_matches_all"}), "[1]"},
      {"replace first", Op(T_tuple_regexp_replace, {"a-b-c"}, {"-"}, {"+"}), "['a+b-c']"},
      {"replace all", Op(T_tuple_regexp_replace, {"a-b-c"}, {"-", "replace_all"}, {"+"}), "['a+b+c']"},
      {"replace groups", Op(T_tuple_regexp_replace, {"John Smith"}, {"(\\w+) (\\w+)"}, {"$2, $1"}),
       "['Smith, John']"},
      {"replace dollar", Op(T_tuple_regexp_replace, {"5"}, {"\\d"}, {"$$$0"}), "['$5']"},
      {"replace grows", Op(T_tuple_regexp_replace, {"ab"}, {"b", "replace_all"}, {std::string(300, 'x').c_str()}),
       "['a" + std::string(300, 'x') + "']"},
      {"missing group", Op(T_tuple_regexp_replace, {"ab"}, {"(a)"}, {"$3"}), "E1303"},
      {"bad pattern", Op(T_tuple_regexp_test, {"a"}, {"("}), "E1302"},
      {"bad option", Op(T_tuple_regexp_test, {"a"}, {"a", "fast"}), "E1302"},
      {"no pattern", Op(T_tuple_regexp_test, {"a"}, {}), "E1402"},
      {"number subject", Op(T_tuple_regexp_test, {1}, {"1"}), "E1201"},
      {"invalid utf8 subject", Op(T_tuple_regexp_test, {"a\xFF" "b"}, {"b"}), "[1]"},
  });
}

TEST(TupleOpsText, CatastrophicPatternFailsInsteadOfHanging) {
  auto start = std::chrono::steady_clock::now();
  std::string subject(40, 'a');
  subject += 'b';
  std::string r = Op(T_tuple_regexp_test, {subject.c_str()}, {"^(a|a)*$"});
  EXPECT_TRUE(r == "[0]" || r == "E1302") << r;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(TupleOpsText, RegularExpressionsOnSeveralThreads) {
  // More patterns than the per-thread cache keeps, on four threads at once.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int k = 0; k < 200; ++k) {
        std::string digit = std::to_string((k + t) % 20);
        std::string want = "['x" + digit + "y']";
        EXPECT_EQ(Op(T_tuple_regexp_replace, {"x_y"}, {"_"}, {digit.c_str()}), want);
        EXPECT_EQ(Op(T_tuple_regexp_test, {("a" + digit).c_str()}, {("a" + digit + "$").c_str()}), "[1]");
      }
    });
  for (auto& th : threads) th.join();
}

}  // namespace
