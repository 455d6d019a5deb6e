//===- ZenGrammarDictActions.cpp - Dict access and dict initialisers ------===//
//
// Same ownership rules as the other grammar actions: guards hold what the
// function was given until the node that keeps it exists.
//
//===----------------------------------------------------------------------===//

#include "parser/ZenGrammarActions.h"
#include "parser/ZenTreeDepthBound.h"

#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeDictInit.h"

#include <cstdlib>
#include <memory>

namespace {

struct FreeText {
  void operator()(char *text) const { std::free(text); }
};

/// An entry array together with the entries it holds.
struct DeleteEntries {
  void operator()(std::vector<ZenDictInitEntry *> *entries) const {
    zengram::Delete(entries);
  }
};
using EntriesGuard = std::unique_ptr<std::vector<ZenDictInitEntry *>, DeleteEntries>;

} // namespace

namespace zengram {

ZenParseTree *StaticMap(const ZenParseLocation *L, const ZenParseLocation &rule,
                        ZenParseTree *object, char *key) {
  std::unique_ptr<ZenParseTree> dict(object);
  std::unique_ptr<char, FreeText> name(key);
  // Where the dot stands, in characters from the start of the object.
  int dotOffset = L[1].start.chr - L[0].start.chr;
  auto *node = new ZenParseTreeStaticMapAccess(dict.get(), name ? name.get() : "",
                                               dotOffset, Range(rule));
  dict.release();
  return BoundDepth(node);
}

ZenParseTree *DynamicMap(ZenParseTree *object, ZenParseTree *key,
                         const ZenTextRange &range) {
  std::unique_ptr<ZenParseTree> dict(object), keyTree(key);
  auto *node = new ZenParseTreeDynamicMapAccess(dict.get(), keyTree.get(), range);
  dict.release();
  keyTree.release();
  return BoundDepth(node);
}

ZenParseTree *DictInit(std::vector<ZenDictInitEntry *> *entries,
                       const ZenTextRange &range) {
  EntriesGuard guard(entries);
  auto *node = new ZenParseTreeDictInit(guard.get(), range);
  // The node holds the entries now; only the array is left to free.
  if (guard)
    guard->clear();
  return node;
}

ZenDictInitEntry *DictEntry(ZenDictInitKey *key, ZenParseTree *value) {
  std::unique_ptr<ZenDictInitKey> keyGuard(key);
  std::unique_ptr<ZenParseTree> valueGuard(value);
  // The entry keeps the key and value themselves: the same as keeping
  // copies and deleting the originals, without the copying.
  auto *entry = new ZenDictInitEntry(keyGuard.get(), valueGuard.get(), true);
  keyGuard.release();
  valueGuard.release();
  return entry;
}

ZenDictInitKey *DictKeyName(const char *name) {
  return new ZenDictInitKey(std::string(name ? name : ""));
}

ZenDictInitKey *DictKeyExpr(ZenParseTree *expr) {
  std::unique_ptr<ZenParseTree> guard(expr);
  auto *key = new ZenDictInitKey(guard.get());
  guard.release();
  return key;
}

std::vector<ZenDictInitEntry *> *NewEntries(ZenDictInitEntry *first) {
  std::unique_ptr<ZenDictInitEntry> guard(first);
  EntriesGuard entries(new std::vector<ZenDictInitEntry *>());
  entries->push_back(guard.get());
  guard.release();
  return entries.release();
}

void AppendEntry(std::vector<ZenDictInitEntry *> *entries,
                 ZenDictInitEntry *entry) {
  std::unique_ptr<ZenDictInitEntry> guard(entry);
  entries->push_back(guard.get());
  guard.release();
}

void Delete(ZenDictInitKey *key) { delete key; }
void Delete(ZenDictInitEntry *entry) { delete entry; }

void Delete(std::vector<ZenDictInitEntry *> *entries) {
  if (!entries)
    return;
  for (ZenDictInitEntry *entry : *entries)
    delete entry;
  delete entries;
}

} // namespace zengram
