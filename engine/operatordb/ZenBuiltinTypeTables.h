//===- ZenBuiltinTypeTables.h - Result types of built-in operations -*- C++ -*-===//
//
// One-operand tables are indexed by the operand's code 0 to 4; two- and
// three-operand tables are row-major over the codes of the first and the
// other operand. 16, 17 and 18 mean integer or real, integer, real or
// string, and no valid result.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENBUILTINTYPETABLES_H
#define ZENGINE_OPERATORDB_ZENBUILTINTYPETABLES_H

#include "operatordb/ZenExprOpDescr.h"

namespace zen_builtin_types {

inline constexpr ZenExprUnaryTypes U1 = {1, 1, 18, 18, 18};
inline constexpr ZenExprUnaryTypes U2 = {0, 1, 18, 18, 18};
inline constexpr ZenExprUnaryTypes U3 = {0, 1, 2, 18, 18};
inline constexpr ZenExprUnaryTypes U4 = {1, 1, 1, 1, 1};
inline constexpr ZenExprUnaryTypes U5 = {0, 1, 2, 3, 4};
inline constexpr ZenExprUnaryTypes U6 = {0, 18, 18, 1, 18};
inline constexpr ZenExprUnaryTypes U7 = {0, 1, 1, 1, 1};
inline constexpr ZenExprUnaryTypes U8 = {0, 3, 3, 3, 3};
inline constexpr ZenExprUnaryTypes U9 = {0, 18, 18, 18, 1};
inline constexpr ZenExprUnaryTypes U10 = {17, 1, 2, 3, 18};
inline constexpr ZenExprUnaryTypes U11 = {2, 2, 2, 18, 18};
inline constexpr ZenExprUnaryTypes U12 = {16, 1, 2, 18, 18};
inline constexpr ZenExprUnaryTypes U13 = {0, 2, 2, 18, 18};
inline constexpr ZenExprUnaryTypes U14 = {0, 1, 1, 18, 18};
inline constexpr ZenExprUnaryTypes U15 = {0, 1, 2, 3, 18};
inline constexpr ZenExprUnaryTypes U16 = {1, 1, 1, 1, 18};
inline constexpr ZenExprUnaryTypes U17 = {0, 1, 2, 16, 18};
inline constexpr ZenExprUnaryTypes U18 = {0, 18, 18, 3, 18};
inline constexpr ZenExprUnaryTypes U19 = {0, 3, 3, 18, 18};
inline constexpr ZenExprUnaryTypes U20 = {0, 18, 18, 0, 18};

#define ZEN_ROW_INVALID 18, 18, 18, 18, 18

inline constexpr ZenExprBinaryTypes B1 = {17, 17, 17, 18, 18, ZEN_ROW_INVALID,
                                          ZEN_ROW_INVALID, ZEN_ROW_INVALID,
                                          ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B2 = {0, 0, 0, 18, 18,  1, 1, 1, 18, 18,
                                          ZEN_ROW_INVALID,  3, 3, 3, 18, 18,
                                          ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B3 = {1, 1, 18, 18, 18, 1, 1, 18, 18, 18,
                                          ZEN_ROW_INVALID, ZEN_ROW_INVALID,
                                          ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B4 = {0, 0, 18, 18, 18, 0, 1, 18, 18, 18,
                                          ZEN_ROW_INVALID, ZEN_ROW_INVALID,
                                          ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B5 = {0, 18, 18, 0, 18, 3, 18, 18, 3, 18,
                                          3, 18, 18, 3, 18, 3, 18, 18, 3, 18,
                                          3, 18, 18, 3, 18};
inline constexpr ZenExprBinaryTypes B6 = {1, 1, 1, 1, 18,   1, 1, 1, 18, 18,
                                          1, 1, 1, 18, 18,  1, 18, 18, 1, 18,
                                          ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B7 = {1, 18, 18, 1, 18, ZEN_ROW_INVALID,
                                          ZEN_ROW_INVALID,  1, 18, 18, 1, 18,
                                          ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B8 = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1,
                                          0, 1, 1, 1, 1, 0, 1, 1, 1, 1,
                                          0, 1, 1, 1, 1};
inline constexpr ZenExprBinaryTypes B9 = {0, 0, 0, 0, 18,  0, 1, 1, 18, 18,
                                          0, 1, 1, 18, 18, 0, 18, 18, 1, 18,
                                          ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B10 = {0, 0, 0, 0, 18, 0, 1, 2, 3, 18,
                                           0, 2, 2, 3, 18, 0, 3, 3, 3, 18,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B11 = {0, 0, 0, 18, 18, 0, 1, 2, 18, 18,
                                           0, 2, 2, 18, 18, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B12 = {0, 0, 18, 18, 18, 0, 1, 18, 18, 18,
                                           ZEN_ROW_INVALID,  1, 18, 18, 1, 18,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B13 = {};
inline constexpr ZenExprBinaryTypes B14 = {0, 0, 0, 18, 18, 1, 1, 1, 18, 18,
                                           2, 2, 2, 18, 18, 3, 3, 3, 18, 18,
                                           4, 4, 4, 18, 18};
inline constexpr ZenExprBinaryTypes B15 = {0, 17, 17, 18, 18, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B16 = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1,
                                           1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                           1, 1, 1, 1, 1};
inline constexpr ZenExprBinaryTypes B17 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0, 0, 0, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B18 = {0, 18, 18, 0, 18, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID,  1, 18, 18, 1, 18,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B19 = {0, 0, 0, 18, 18, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID, 3, 3, 3, 18, 18,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B20 = {0, 18, 18, 0, 18, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID,  0, 18, 18, 0, 18,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B21 = {0, 18, 18, 3, 18, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID,  0, 18, 18, 3, 18,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B22 = {0, 0, 0, 18, 18, 2, 2, 2, 18, 18,
                                           2, 2, 2, 18, 18, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B23 = {0, 0, 0, 18, 18, 0, 2, 2, 18, 18,
                                           0, 2, 2, 18, 18, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B24 = {0, 0, 0, 0, 18,   0, 1, 16, 18, 18,
                                           0, 16, 2, 18, 18, 0, 18, 18, 3, 18,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B25 = {0, 16, 16, 18, 18, 1, 1, 1, 18, 18,
                                           2, 2, 2, 18, 18,   ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B26 = {0, 0, 0, 18, 18, 0, 1, 1, 18, 18,
                                           0, 2, 2, 18, 18, 0, 3, 3, 18, 18,
                                           0, 4, 4, 18, 18};
inline constexpr ZenExprBinaryTypes B27 = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                           0, 0, 2, 0, 0, 0, 0, 0, 3, 0,
                                           0, 0, 0, 0, 4};
inline constexpr ZenExprBinaryTypes B28 = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1,
                                           2, 2, 2, 2, 2, 3, 3, 3, 3, 3,
                                           4, 4, 4, 4, 4};
inline constexpr ZenExprBinaryTypes B29 = {ZEN_ROW_INVALID, 18, 1, 2, 18, 18,
                                           18, 2, 2, 18, 18, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID};
inline constexpr ZenExprBinaryTypes B30 = {0, 18, 18, 0, 18, ZEN_ROW_INVALID,
                                           ZEN_ROW_INVALID, ZEN_ROW_INVALID,
                                           0, 18, 18, 0, 18};
inline constexpr ZenExprBinaryTypes B31 = {0, 0, 0, 18, 18, 0, 0, 0, 18, 18,
                                           0, 0, 0, 18, 18, 0, 0, 0, 18, 18,
                                           0, 0, 0, 18, 18};

#undef ZEN_ROW_INVALID

} // namespace zen_builtin_types

#endif
