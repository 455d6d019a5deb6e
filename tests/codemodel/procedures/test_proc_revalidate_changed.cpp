// Revalidating only what an edit reaches gives the same variable types,
// variable order and line flags as revalidating the whole procedure.

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kBase = {
    "A := 1",
    "B := A + 1",
    "C := [B, 2]",
    "for I := 1 to 3 by 1",
    "    D := I * 2",
    "endfor",
    "E := 'text'",
    "F := E + 'x'",
    "G := D",
    "* a comment",
    "X := 7",
    "Y := X + 1",
};

/// Variables in their order with type and initialisation, then every
/// line's text and flags.
std::string Snapshot(ZenProcedure *proc) {
  std::ostringstream out;
  std::list<std::string> names;
  proc->CollectVariablesContaining("", names);
  for (const std::string &name : names) {
    ZenVariable *variable = proc->FindVariable(name);
    out << name << ':' << variable->GetTypeDescr().kind << '/'
        << variable->GetTypeDescr().dimension << (variable->IsInitialized() ? "+" : "-") << ' ';
  }
  out << '\n';
  for (ZenProcLine *line = proc->GetBody()->GetFirstLine(); line; line = line->GetNext())
    out << line->GetText() << " #" << std::hex << line->GetFlags() << std::dec << '\n';
  return out.str();
}

using Edit = std::function<void(ZenProcedure *)>;

ZenProcLine *Line(ZenProcedure *proc, const std::string &text) {
  for (ZenProcLine *line = proc->GetBody()->GetFirstLine(); line; line = line->GetNext())
    if (line->GetText() == text)
      return line;
  return nullptr;
}

void Insert(ZenProcedure *proc, uint64_t position, const std::string &text) {
  ZenProcLine *line = ZenProcLine::CreateFromText(text, proc, static_cast<int32_t>(position), false);
  ASSERT_NE(line, nullptr) << text;
  proc->InsertLine(line, position, true);
}

void Remove(ZenProcedure *proc, const std::string &text) {
  ZenProcLine *line = Line(proc, text);
  ASSERT_NE(line, nullptr) << text;
  proc->RemoveLine(line);
  delete line;
}

/// An edit in place, as the listing makes it when the operation stays.
void Retext(ZenProcedure *proc, const std::string &from, const std::string &to) {
  ZenProcLine *line = Line(proc, from);
  ASSERT_NE(line, nullptr) << from;
  std::unique_ptr<ZenProcLine> parsed(
      ZenProcLine::CreateFromText(to, proc, line->GetLineIndex(true), false));
  ASSERT_NE(parsed, nullptr) << to;
  if (parsed->GetOperationId() == line->GetOperationId()) {
    line->InheritSettings(parsed.get());
    return;
  }
  const uint64_t position = static_cast<uint64_t>(line->GetLineIndex(true));
  proc->RemoveLine(line);
  delete line;
  proc->InsertLine(parsed.release(), position, true);
}

struct EditCase {
  const char *name;
  Edit edit;
};

class RevalidateChanged : public ::testing::Test {
protected:
  void SetUp() override {
    if (!ZenExternProcMngr::Instance()) {
      ZenExternProcMngr::CreateInstance();
      ownsManager = true;
    }
    incremental = std::make_unique<ZenProgram>();
    reference = std::make_unique<ZenProgram>();
    for (ZenProgram *program : {incremental.get(), reference.get()}) {
      ZenProcedure *proc = program->GetMainProcedure();
      for (const std::string &text : kBase)
        ASSERT_NE(proc->AddLineFromText(text, 0), nullptr) << text;
      proc->GetBody()->LinkControlFlow(false, true);
      proc->RefreshAfterEdit();
    }
  }
  void TearDown() override {
    incremental.reset();
    reference.reset();
    if (ownsManager)
      delete ZenExternProcMngr::DetachInstance();
  }

  std::unique_ptr<ZenProgram> incremental;
  std::unique_ptr<ZenProgram> reference;
  bool ownsManager = false;
};

TEST_F(RevalidateChanged, EveryEditOfTheTableGivesWhatTheFullRevalidationGives) {
  const EditCase edits[] = {
      {"append an unrelated line", [](ZenProcedure *p) { Insert(p, 12, "H := 5"); }},
      {"retype a source", [](ZenProcedure *p) { Retext(p, "A := 1", "A := 'abc'"); }},
      {"make a source iconic",
       [](ZenProcedure *p) { Retext(p, "A := 'abc'", "read_image (A, 'x')"); }},
      {"remove the only writer", [](ZenProcedure *p) { Remove(p, "E := 'text'"); }},
      {"insert a syntax error", [](ZenProcedure *p) { Insert(p, 3, "K := "); }},
      {"complete the syntax error", [](ZenProcedure *p) { Retext(p, "K := ", "K := G + Y"); }},
      {"deactivate a line",
       [](ZenProcedure *p) { Line(p, "X := 7")->SetActive(false, true); }},
      {"give a variable a conflicting use",
       [](ZenProcedure *p) { Insert(p, 2, "read_image (D, 'y')"); }},
      {"edit in place", [](ZenProcedure *p) { Retext(p, "G := D", "G := D + C"); }},
      {"reactivate a line", [](ZenProcedure *p) {
         for (ZenProcLine *line = p->GetBody()->GetFirstLine(); line; line = line->GetNext())
           if (!line->IsActive())
             line->SetActive(true, true);
       }},
      {"remove a loop", [](ZenProcedure *p) {
         Remove(p, "for I := 1 to 3 by 1");
         Remove(p, "endfor");
       }},
      {"add a vector", [](ZenProcedure *p) { Insert(p, 0, "V := {1, 2}"); }},
      {"use the vector", [](ZenProcedure *p) { Insert(p, 1, "W := V.at(0)"); }},
      {"drop the last use of a variable", [](ZenProcedure *p) { Remove(p, "W := V.at(0)"); }},
  };
  ZenProcedure *fast = incremental->GetMainProcedure();
  ZenProcedure *full = reference->GetMainProcedure();
  ASSERT_EQ(Snapshot(fast), Snapshot(full));
  int incrementalRuns = 0;
  for (const EditCase &c : edits) {
    SCOPED_TRACE(c.name);
    c.edit(fast);
    c.edit(full);
    fast->GetBody()->LinkControlFlow(false, false);
    full->GetBody()->LinkControlFlow(false, false);
    if (fast->RevalidateChanged(0))
      ++incrementalRuns;
    else
      fast->RevalidateVariables(false, 0);
    fast->UpdateVariableOrder(false);
    full->RequireFullRevalidation();
    full->RefreshAfterEdit();
    EXPECT_EQ(Snapshot(fast), Snapshot(full));
  }
  // The table is meant for the incremental path: most edits must take it.
  EXPECT_GE(incrementalRuns, 10);
}

TEST_F(RevalidateChanged, ClearingTheBodyOrAGlobalTakesTheFullPath) {
  ZenProcedure *proc = incremental->GetMainProcedure();
  Insert(proc, 0, "Z := 1");
  proc->RequireFullRevalidation();
  EXPECT_FALSE(proc->RevalidateChanged(0));
  proc->RefreshAfterEdit();
  Insert(proc, 0, "global tuple Q");
  EXPECT_FALSE(proc->RevalidateChanged(0));
}

} // namespace
