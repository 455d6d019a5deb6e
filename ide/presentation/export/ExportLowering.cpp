// Six passes over the copy, in this order: dictionary comparisons,
// dictionary initialisers, outputs that are dictionary entries, assignments
// to entries, reads of entries, named constants. Each pass edits parameter
// texts (the copy re-parses them) and inserts or removes whole lines.

#include "presentation/export/ExportLowering.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeDictInit.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedureExportProxy.h"
#include "infra/ZbException.h"
#include "operatordb/ZenExprOpDescr.h"
#include "utilities/events/ZenEventLogger.h"
#include "utilities/values/ZenVarType.h"
#include "utilities/ZenTuple.h"

#include <set>
#include <string>
#include <vector>

namespace {

/// Parameter groups in the order every pass takes them: input control,
/// output control, input iconic, output iconic.
constexpr int ParamOrder[4] = {2, 3, 0, 1};
/// Rewrites of one parameter by one pass; a pass that keeps reporting
/// changes stops there.
constexpr int StepLimit = 1000;
/// Dictionary initialisers lowered per procedure at most.
constexpr int InitialiserLimit = 1000001;

void LogExportEvent(const std::string &text) {
  ZenEventLogger::Instance()->Post(
      ZenEventLogEntry(ZenEventLogEntry::ProcLineWarning, "Export", text, false, false));
}

ZenParseTree *ParamTree(ZenProcLine *line, int group, uint64_t index) {
  ZenProcLineParam *param = line->GetParam(group, index);
  return param ? param->GetTree() : nullptr;
}

const std::string &OperationName(const ZenParseTree *node) {
  static const std::string none;
  auto *op = dynamic_cast<const ZenParseTreeOp *>(node);
  return op && op->GetOperation() ? op->GetOperation()->name : none;
}

bool IsAssignment(const ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  return op == "assign" || op == "assign_at";
}

bool IsDictAccess(const ZenParseTree *node) {
  return node && node->GetNodeKind() == ZenParseTree::KindDictAccess;
}

int CheckedKind(const ZenParseTree *access) {
  auto *node = dynamic_cast<const ZenParseTreeMapAccessBase *>(access);
  return node ? node->GetCheckedType().kind : ZenVarType::KindUndefined;
}

/// Iconic, control or undefined, as far as the tree itself tells.
int ValueKind(const ZenParseTree *tree) {
  if (!tree)
    return ZenVarType::KindUndefined;
  if (IsDictAccess(tree))
    return CheckedKind(tree);
  ZenVarType type(ZenVarType::KindUndefined, -1);
  tree->NarrowType(type, true, false);
  return type.kind;
}

bool IsControlKind(int kind) {
  return kind != ZenVarType::KindUndefined && kind != ZenVarType::KindConflicting &&
         kind != ZenVarType::KindIconic;
}

class Lowering {
public:
  explicit Lowering(ZenProcedure *copy) : proc(copy) {}

  void Run() {
    EachParam([this](ZenProcLine *line, int g, uint64_t i) { return LowerDictComparison(line, g, i); });
    LowerDictInitialisers();
    LowerDictOutputParams();
    LowerDictAssignments();
    EachParam([this](ZenProcLine *line, int g, uint64_t i) { return LowerDictRead(line, g, i); });
    EachParam([this](ZenProcLine *line, int g, uint64_t i) { return LowerNamedConstant(line, g, i); });
  }

private:
  static bool Walkable(ZenProcLine *line) { return line->IsActive() && line->IsValid(); }

  /// Runs `step` on every parameter of every walkable line while it
  /// reports a change.
  template <class Step> void EachParam(Step step) {
    for (uint64_t n = 0; n < proc->GetLineCount(); ++n) {
      ZenProcLine *line = proc->GetLine(n);
      if (!Walkable(line))
        continue;
      for (int g : ParamOrder)
        for (uint64_t i = 0; i < line->GetParamCount(g); ++i)
          for (int steps = 0; steps < StepLimit && step(line, g, i); ++steps) {
          }
    }
  }

  /// The parameter's text with the node's characters replaced; the line
  /// parses it again.
  void ReplaceNodeText(ZenProcLine *line, int group, uint64_t index, const ZenParseTree *node,
                       const std::string &text) {
    std::string param = line->GetParamText(group, index);
    const ZenTextRange &range = node->GetRange();
    if (range.startByte < 0 || range.endByte < range.startByte ||
        static_cast<size_t>(range.endByte) > param.size())
      throw ZbException(__FILE__, __LINE__, 20011,
                        "cannot rewrite '" + node->GetText(false) + "' for the export: " + line->GetText());
    param.replace(static_cast<size_t>(range.startByte),
                  static_cast<size_t>(range.endByte - range.startByte), text);
    line->SetParamText(group, index, param, false, false, false);
  }

  /// A new line of `text` that takes index `position`.
  ZenProcLine *InsertAt(uint64_t position, const std::string &text) {
    ZenProcBody *body = proc->GetBody();
    body->SetInsertLineNumber(static_cast<int64_t>(position));
    ZenProcLine *made = body->AddLineFromText(text, false);
    if (!made || made->GetLineIndex(true) != static_cast<int32_t>(position))
      throw ZbException(__FILE__, __LINE__, 20011, "cannot insert the line '" + text + "' for the export");
    return made;
  }
  ZenProcLine *InsertBefore(ZenProcLine *anchor, const std::string &text) {
    return InsertAt(static_cast<uint64_t>(anchor->GetLineIndex(true)), text);
  }
  ZenProcLine *InsertAfter(ZenProcLine *anchor, const std::string &text) {
    return InsertAt(static_cast<uint64_t>(anchor->GetLineIndex(true)) + 1, text);
  }

  void Relink() {
    proc->GetBody()->LinkControlFlow(false, false);
    proc->RevalidateVariables(true, 0);
  }

  static ZenProcLine *BlockHead(ZenProcLine *line) {
    while (line->IsBlockOp() && !line->IsBlockBegin() && line->PrevBlockPart())
      line = line->PrevBlockPart();
    return line;
  }
  static ZenProcLine *BlockEnd(ZenProcLine *line) {
    while (line->IsBlockOp() && !line->IsBlockEnd() && line->NextBlockPart())
      line = line->NextBlockPart();
    return line;
  }

  // Pass 1 ------------------------------------------------------------------

  bool LowerDictComparison(ZenProcLine *line, int g, uint64_t i) {
    ZenParseTree *root = ParamTree(line, g, i);
    if (!root)
      return false;
    const size_t length = line->GetParamText(g, i).size();
    ZenParseTree *found = nullptr;
    for (size_t pos = 0; pos < length && !found; ++pos)
      for (ZenParseTree *node = root->SubTreeAtColumn(static_cast<int>(pos), true, 0); node && !found;
           node = node == root ? nullptr : node->GetParent()) {
        const std::string &name = OperationName(node);
        if (node->GetOperandCount() == 2 && (name == "equal" || name == "not_equal") &&
            (IsDictAccess(node->GetOperand(0)) || IsDictAccess(node->GetOperand(1))))
          found = node;
      }
    if (!found)
      return false;
    std::string dicts[2], keys[2];
    for (int k = 0; k < 2; ++k) {
      const ZenParseTree *operand = found->GetOperand(k);
      if (IsDictAccess(operand)) {
        SplitDictAccess(operand, dicts[k], keys[k]);
      } else {
        dicts[k] = "dict{comp:" + operand->GetText(false) + "}";
        keys[k] = "'comp'";
      }
    }
    std::string text = "__test_equal_dict_item([" + dicts[0] + ", " + dicts[1] + "], " + keys[0] + ", " +
                       keys[1] + ")";
    if (OperationName(found) == "not_equal")
      text = "not " + text;
    ReplaceNodeText(line, g, i, found, text);
    return true;
  }

  // Pass 2 ------------------------------------------------------------------

  void LowerDictInitialisers() {
    int made = 0, temporaries = 0;
    uint64_t n = 0;
    while (n < proc->GetLineCount() && made < InitialiserLimit) {
      ZenProcLine *line = proc->GetLine(n);
      ZenProcLine *created = Walkable(line) ? LowerDictInitialiser(line, made, temporaries) : nullptr;
      n = created ? static_cast<uint64_t>(created->GetLineIndex(true)) + 1 : n + 1;
    }
  }

  /// Lowers the first initialiser of `line`; the inserted create_dict line,
  /// or null when the line has none.
  ZenProcLine *LowerDictInitialiser(ZenProcLine *line, int &made, int &temporaries) {
    for (int g : ParamOrder)
      for (uint64_t i = 0; i < line->GetParamCount(g); ++i) {
        ZenParseTree *root = ParamTree(line, g, i);
        if (!root)
          continue;
        auto *init = dynamic_cast<ZenParseTreeDictInit *>(
            FindFirstNodeOfKind(root, ZenParseTree::KindDictInit, line->GetParamText(g, i).size()));
        if (!init)
          continue;
        // D := dict{...} fills D itself.
        const ZenParseTree *target = line->GetOperatorName() == "assign" && g == 2 && init == root
                                         ? ParamTree(line, 3, 0)
                                         : nullptr;
        const bool direct = target && target->GetNodeKind() == ZenParseTree::KindVariable;
        const std::string name = direct ? target->GetText(false)
                                        : "__Tmp_Ctrl_Dict_Init_" + std::to_string(temporaries++);
        ++made;
        ZenProcLine *head = BlockHead(line);
        const std::string &op = line->GetOperatorName();
        ZenProcLine *rebuildBefore = op == "while" ? BlockEnd(line) : op == "until" ? line : nullptr;
        ZenProcLine *created = InsertBefore(head, "create_dict (" + name + ")");
        for (const ZenDictInitEntry *entry : init->GetEntries()) {
          if (!entry->key || !entry->value)
            throw ZbException(__FILE__, __LINE__, 20011, "cannot export the dictionary of " + line->GetText());
          const std::string key = entry->key->IsText() ? "." + entry->key->GetTextKey()
                                                       : ".[" + entry->key->GetTree()->GetText(false) + "]";
          const std::string assign = name + key + " := " + entry->value->GetText(false);
          InsertBefore(head, assign);
          if (rebuildBefore)
            InsertBefore(rebuildBefore, assign);
        }
        if (direct) {
          proc->RemoveLine(line);
          delete line;
        } else {
          ReplaceNodeText(line, g, i, init, name);
          InsertAfter(BlockEnd(line), name + " := ZNULL");
        }
        Relink();
        return created;
      }
    return nullptr;
  }

  // Pass 3 ------------------------------------------------------------------

  void LowerDictOutputParams() {
    bool changed = false;
    for (uint64_t n = 0; n < proc->GetLineCount(); ++n) {
      ZenProcLine *line = proc->GetLine(n);
      if (!Walkable(line) || IsAssignment(line))
        continue;
      // The entries are set in the order of the outputs.
      ZenProcLine *last = line;
      for (int g : {3, 1})
        for (uint64_t i = 0; i < line->GetParamCount(g); ++i) {
          if (!IsDictAccess(ParamTree(line, g, i)))
            continue;
          const std::string former = line->GetParamText(g, i);
          const std::string temp = (g == 1 ? "__Tmp_Obj_" : "__Tmp_Ctrl_") + std::to_string(i);
          line->SetParamText(g, i, temp, false, false, false);
          last = InsertAfter(last, former + " := " + temp);
          changed = true;
        }
    }
    if (changed)
      Relink();
  }

  // Pass 4 ------------------------------------------------------------------

  void LowerDictAssignments() {
    for (uint64_t n = 0; n < proc->GetLineCount(); ++n) {
      ZenProcLine *line = proc->GetLine(n);
      if (!Walkable(line) || !IsAssignment(line) || line->GetParamCount(3) == 0)
        continue;
      const ZenParseTree *target = ParamTree(line, 3, 0);
      if (!IsDictAccess(target))
        continue;
      std::string dict, key;
      SplitDictAccess(target, dict, key);
      std::vector<std::string> texts;
      if (line->GetOperatorName() == "assign_at") {
        texts.push_back("set_dict_tuple_at (" + dict + ", " + key + ", " + line->GetParamText(2, 0) + ", " +
                        line->GetParamText(2, 1) + ")");
      } else {
        const ZenParseTree *valueTree = ParamTree(line, 2, 0);
        const std::string value = line->GetParamText(2, 0);
        int kind = ValueKind(valueTree);
        if (kind == ZenVarType::KindUndefined)
          kind = CheckedKind(target);
        if (kind == ZenVarType::KindIconic) {
          texts.push_back("set_dict_object (" + value + ", " + dict + ", " + key + ")");
        } else if (IsControlKind(kind)) {
          texts.push_back("set_dict_tuple (" + dict + ", " + key + ", " + value + ")");
        } else if (IsDictAccess(valueTree)) {
          std::string sourceDict, sourceKey;
          SplitDictAccess(valueTree, sourceDict, sourceKey);
          texts = {"get_dict_param (" + sourceDict + ", 'key_data_type', " + sourceKey + ", __Tmp_Ctrl_Type)",
                   "if (__Tmp_Ctrl_Type == 'object')",
                   "set_dict_object (" + value + ", " + dict + ", " + key + ")",
                   "else",
                   "set_dict_tuple (" + dict + ", " + key + ", " + value + ")",
                   "endif"};
        } else {
          LogExportEvent("Could not determine assignment type at " + line->GetText());
          continue;
        }
      }
      ZenProcLine *last = line;
      for (const std::string &text : texts)
        last = InsertAfter(last, text);
      n = static_cast<uint64_t>(last->GetLineIndex(true)) - 1;
      proc->RemoveLine(line);
      delete line;
      if (texts.size() > 1)
        Relink();
    }
    Relink();
  }

  // Pass 5 ------------------------------------------------------------------

  bool LowerDictRead(ZenProcLine *line, int g, uint64_t i) {
    ZenParseTree *root = ParamTree(line, g, i);
    // An assignment target the previous pass could not lower stays one.
    if (!root || ((g == 1 || g == 3) && IsDictAccess(root)))
      return false;
    ZenParseTree *node = FindFirstNodeOfKind(root, ZenParseTree::KindDictAccess, line->GetParamText(g, i).size());
    if (!node)
      return false;
    std::string dict, key;
    SplitDictAccess(node, dict, key);
    int kind = CheckedKind(node);
    if (kind == ZenVarType::KindUndefined || kind == ZenVarType::KindConflicting) {
      // Reading it as a tuple fails at run time on an object entry with the
      // library's error, rather than computing with a made-up value.
      LogExportEvent("Could not determine dict access type at " + line->GetText());
      kind = g < 2 && node == root ? ZenVarType::KindIconic : ZenVarType::KindControl;
    }
    const char *function = kind == ZenVarType::KindIconic ? "__get_dict_object" : "__get_dict_tuple";
    ReplaceNodeText(line, g, i, node, std::string(function) + "( " + dict + ", " + key + ")");
    return true;
  }

  // Pass 6 ------------------------------------------------------------------

  static bool IsLibraryConstant(const ZenParseTree *node) {
    auto *constant = dynamic_cast<const ZenParseTreeConst *>(node);
    // The null handle is written by every writer itself; the library's
    // constant function does not know it.
    return constant && constant->IsNamed() && constant->GetNodeText() != "ZNULL";
  }

  bool LowerNamedConstant(ZenProcLine *line, int g, uint64_t i) {
    ZenParseTree *root = ParamTree(line, g, i);
    if (!root)
      return false;
    ZenParseTree *found = IsLibraryConstant(root) ? root : nullptr;
    for (size_t pos = line->GetParamText(g, i).size(); pos > 0 && !found; --pos) {
      ZenParseTree *node = root->SubTreeAtColumn(static_cast<int>(pos - 1), true, 0);
      if (IsLibraryConstant(node))
        found = node;
    }
    if (!found)
      return false;
    ReplaceNodeText(line, g, i, found, "constant('" + found->GetNodeText() + "')");
    return true;
  }

  ZenProcedure *proc;
};

} // namespace

ZenParseTree *FindFirstNodeOfKind(ZenParseTree *expression, int kind, size_t textLength) {
  if (!expression)
    return nullptr;
  if (expression->GetNodeKind() == kind)
    return expression;
  for (size_t pos = textLength; pos > 0; --pos) {
    ZenParseTree *node = expression->SubTreeAtColumn(static_cast<int>(pos - 1), true, 0);
    // The node at a position is the innermost one; its enclosing nodes
    // count too (a dictionary access around a variable).
    for (; node && node != expression; node = node->GetParent())
      if (node->GetNodeKind() == kind)
        return node;
  }
  return nullptr;
}

void SplitDictAccess(const ZenParseTree *node, std::string &dict, std::string &key) {
  auto *access = dynamic_cast<const ZenParseTreeMapAccessBase *>(node);
  if (!access || !access->GetDictTree())
    throw ZbException(__FILE__, __LINE__, 20011,
                      "not a dictionary access: " + (node ? node->GetText(false) : std::string()));
  dict = access->GetDictTree()->GetText(false);
  if (auto *computed = dynamic_cast<const ZenParseTreeDynamicMapAccess *>(node)) {
    key = computed->GetKeyTree() ? computed->GetKeyTree()->GetText(false) : std::string();
    return;
  }
  auto *fixed = dynamic_cast<const ZenParseTreeStaticMapAccess *>(node);
  fixed->GetKey().ToString(key, 0, ZenTuple::TextUtf8 | ZenTuple::TextEscapes | ZenTuple::TextRealAsReal, "[",
                           ",", "]", '\'');
}

std::shared_ptr<ZenProcedure> MakeExportCopy(ZenProcedure *procedure) {
  auto copy = std::make_shared<ZenProcedureExportProxy>(procedure);
  if (procedure->IsMain())
    copy->SetKind(ZenProcedure::KindMain);
  if (!copy->GetBody())
    return copy;
  std::set<std::string> invalid;
  for (uint64_t n = 0; n < copy->GetLineCount(); ++n)
    if (!copy->GetLine(n)->IsValid())
      invalid.insert(copy->GetLine(n)->GetText());
  Lowering(copy.get()).Run();
  // A rewrite that does not parse would be written as a comment: the
  // export would silently lose the line.
  for (uint64_t n = 0; n < copy->GetLineCount(); ++n) {
    ZenProcLine *line = copy->GetLine(n);
    if (line->IsActive() && !line->IsValid() && !invalid.count(line->GetText()))
      throw ZbException(__FILE__, __LINE__, 20011,
                        "cannot rewrite the line for the export: " + line->GetText() + " (" + line->GetErrorText() + ")");
  }
  return copy;
}
