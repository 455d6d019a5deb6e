//===- ZenTreeDepthBound.h - Bounding the depth of parsed trees -*- C++ -*-===//
//
// Every walk over an expression tree (destruction, evaluation, printing,
// the checks) recurses once per level. Left-associative chains such as
// `x + x + ... + x`, long tuple constants or `v.at(0).at(0)...` grow a tree
// by one level per operator without growing the parser's stack, so a long
// generated line could give a tree whose walks overflow a thread's stack.
// The parser therefore refuses a line once one of its trees gets deeper
// than MaxTreeDepth; nesting that does grow the parser's stack is bounded
// by the stack itself.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_PARSER_ZENTREEDEPTHBOUND_H
#define ZENGINE_PARSER_ZENTREEDEPTHBOUND_H

class ZenParseTree;

namespace zengram {

/// Deep enough for sums and tuple constants of thousands of terms, shallow
/// enough for every walk on a thread's stack, also in sanitizer builds.
constexpr int MaxTreeDepth = 4000;

/// Thrown out of an action when a tree gets too deep.
struct TreeTooDeep {};

/// Notes the depth of `node`, just built by a rule that does not grow the
/// parser's stack. Beyond MaxTreeDepth the node is deleted and TreeTooDeep
/// thrown.
ZenParseTree *BoundDepth(ZenParseTree *node);

/// Forgets the depths of the last parse.
void ResetTreeDepths();

} // namespace zengram

#endif
