// The program-line clipboard: what a copy writes, what a read builds back,
// how a paste brings the called procedures along, and how the reader copes
// with damaged data from another process.
#include "client/program_model_fixture.h"
#include "memory_settings.h"
#include "qt_gtest_print.h"

#include "clipboard/ZuiClipboard.h"
#include "clipboard/ZuiPayload.h"
#include "undo/ZuiCommandGuiLink.h"

#include "codemodel/procedures/ZenProcInterface.h"
#include "gui/ZuiMainWndLink.h"
#include "operatordb/ZenParamDescr.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

#include <random>

namespace {

using client_test::ProgramModelTest;
using client_test::Texts;

std::vector<uint8_t> Tags(const QByteArray &payload) {
  std::vector<uint8_t> tags;
  ZuiPayloadRecords records(payload);
  while (records.Next())
    tags.push_back(records.Tag());
  return tags;
}

class ClipboardTest : public ProgramModelTest {
protected:
  void SetUp() override {
    ProgramModelTest::SetUp();
    auto access = std::make_unique<MemorySettings>();
    settings = access.get();
    ZuiSettingsAccess::Install(std::move(access));
    clipboard = ZuiClipboard::Instance();
    ZuiMainWndLink::Set(&mainWindow, {[this] { return stack.get(); }, {}});
  }
  void TearDown() override {
    ZuiMainWndLink::Set(nullptr);
    ZuiSettingsAccess::Install(nullptr);
    // The read state holds procedures and lines of this test's program.
    clipboard->ReadMimeData(nullptr);
    ProgramModelTest::TearDown();
  }

  /// A local procedure with the lines given and no parameters.
  ZenProcedure *AddLocal(const std::string &name, const Texts &texts) {
    ZenProcedure *proc = program->AddProcedure(name);
    Write(proc, texts);
    return proc;
  }

  std::vector<ZenProcLine *> Lines(std::initializer_list<uint64_t> indices) {
    std::vector<ZenProcLine *> lines;
    for (uint64_t i : indices)
      lines.push_back(Line(i));
    return lines;
  }

  /// Copies the lines and reads the clipboard back, as a paste does.
  void CopyAndRead(const std::vector<ZenProcLine *> &lines, const QString &text = {}) {
    clipboard->Copy(lines, text);
    clipboard->ReadMimeData(QGuiApplication::clipboard()->mimeData());
  }

  MemorySettings *settings = nullptr;
  ZuiClipboard *clipboard = nullptr;
  QWidget mainWindow;
};

TEST_F(ClipboardTest, LinesComeBackWithTheirTextsAndStates) {
  Write({"A := 1", "* a comment", "for I := 1 to 3 by 1", "B := A + I", "endfor",
         "C := (1 +"});
  Line(3)->SetActive(false, false);
  CopyAndRead(Lines({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "A := 1\n* a comment\nfor I := 1 to 3 by 1\n* B := A + I\nendfor\nC := (1 +\n");
  EXPECT_EQ(clipboard->GetVersion(), 101);
  ASSERT_EQ(clipboard->GetPastedLines().size(), 6u);
  Texts back;
  for (ZenProcLine *line : clipboard->GetPastedLines())
    back.push_back(line->GetText());
  EXPECT_EQ(back, TextsOf());
  EXPECT_FALSE(clipboard->GetPastedLines()[3]->IsActive());
  EXPECT_TRUE(clipboard->GetPastedLines()[0]->IsActive());
}

TEST_F(ClipboardTest, CopyCarriesCalledLocalProcedures) {
  AddLocal("proc_b", {"X := 2"});
  AddLocal("proc_a", {"proc_b ()", "Y := 1"});
  Write({"A := 1", "proc_a ()", "C := 3"});
  QByteArray payload = clipboard->WritePayload(Lines({0, 1, 2}), {});
  EXPECT_EQ(Tags(payload), (std::vector<uint8_t>{4, 0, 0, 0, 1, 1}));
  clipboard->ReadMimeData(nullptr);
  auto mime = std::make_unique<QMimeData>();
  mime->setData(ZuiClipboard::MimeType, payload);
  clipboard->ReadMimeData(mime.get());
  std::set<std::string> names;
  for (ZenProcedure *proc : clipboard->GetPastedProcedures())
    names.insert(proc->GetName());
  EXPECT_EQ(names, (std::set<std::string>{"proc_a", "proc_b"}));
}

TEST_F(ClipboardTest, CutCallIsWrittenForReferenceOnly) {
  AddLocal("proc_a", {"Y := 1"});
  Write({"proc_a ()", "C := 3"});
  // The selection starts behind the call's name.
  QByteArray payload = clipboard->WritePayload(Lines({0, 1}), "()\nC := 3\n");
  EXPECT_EQ(Tags(payload), (std::vector<uint8_t>{4, 0, 0, 3, 1}));
  auto mime = std::make_unique<QMimeData>();
  mime->setData(ZuiClipboard::OlderMimeType, payload);
  clipboard->ReadMimeData(mime.get());
  EXPECT_EQ(clipboard->GetPastedLines().size(), 2u);
  EXPECT_TRUE(clipboard->GetPastedProcedures().empty());
}

TEST_F(ClipboardTest, ProtectedProcedureStaysBehind) {
  ZenProcedure *secret = AddLocal("proc_s", {"Y := 1"});
  secret->SetProtectionState(1, false);
  Write({"proc_s ()"});
  EXPECT_EQ(Tags(clipboard->WritePayload(Lines({0}), {})), (std::vector<uint8_t>{4, 0}));
}

TEST_F(ClipboardTest, VectorParametersKeepTheirTypes) {
  ZenProcedure *proc = AddLocal("proc_v", {"* body"});
  ZenProcInterface *face = proc->GetInterface();
  face->SetParam(2, 0, new ZenParamDescr(2, "Values", ZenVarType(1, 2), "", ""));
  face->SetParam(2, 1, new ZenParamDescr(2, "Plain", ZenVarType(1, 0), "", ""));
  face->SetParam(0, 0, new ZenParamDescr(0, "Images", ZenVarType(4, 1), "", ""));
  Write({"proc_v (Imgs, [V], 1)"});
  CopyAndRead(Lines({0}));
  ASSERT_EQ(clipboard->GetPastedProcedures().size(), 1u);
  ZenProcedure *back = clipboard->GetPastedProcedures()[0];
  EXPECT_EQ(back->GetParamDescr(2, 0)->GetName(), "Values");
  EXPECT_EQ(back->GetParamDescr(2, 0)->GetType(), ZenVarType(1, 2));
  EXPECT_EQ(back->GetParamDescr(2, 1)->GetType().kind, 1);
  EXPECT_EQ(back->GetParamDescr(2, 1)->GetType().dimension, 0);
  EXPECT_EQ(back->GetParamDescr(0, 0)->GetType(), ZenVarType(4, 1));
  EXPECT_EQ(TextsOf(back), Texts({"* body"}));
}

TEST_F(ClipboardTest, ParStartLineKeepsItsThreadAndOperator) {
  AddLocal("proc_a", {"Y := 1"});
  Write({"par_start<T1> : proc_a ()"});
  ASSERT_TRUE(Line(0)->IsParStart());
  QByteArray payload = clipboard->WritePayload(Lines({0}), {});
  EXPECT_TRUE(payload.contains("__par_start__begin__T1__par_start__end__proc_a"));
  auto mime = std::make_unique<QMimeData>();
  mime->setData(ZuiClipboard::MimeType, payload);
  clipboard->ReadMimeData(mime.get());
  ASSERT_EQ(clipboard->GetPastedLines().size(), 1u);
  ZenProcLine *back = clipboard->GetPastedLines()[0];
  EXPECT_TRUE(back->IsParStart());
  EXPECT_EQ(back->GetOperatorName(), "proc_a");
  EXPECT_EQ(back->GetThreadParamText(), "T1");
}

TEST_F(ClipboardTest, HeaderOfAnotherLengthGivesVersionZero) {
  ZuiPayloadWriter out;
  out.BeginRecord(4);
  out.Int(101);
  out.Int(7);
  out.EndRecord();
  out.BeginRecord(0);
  out.String("comment");
  out.Byte(1);
  for (int count : {0, 0, 1, 0})
    out.Int(count);
  out.String("\xC2\xA0" "A := 1");
  out.EndRecord();
  auto mime = std::make_unique<QMimeData>();
  mime->setData(ZuiClipboard::MimeType, out.Data());
  clipboard->ReadMimeData(mime.get());
  EXPECT_EQ(clipboard->GetVersion(), 0);
  ASSERT_EQ(clipboard->GetPastedLines().size(), 1u);
  EXPECT_EQ(clipboard->GetPastedLines()[0]->GetText(), "A := 1");
}

TEST_F(ClipboardTest, DamagedPayloadsEndWithoutHarm) {
  AddLocal("proc_a", {"Y := 1", "if (Y)", "endif"});
  Write({"A := 1", "proc_a ()"});
  QByteArray good = clipboard->WritePayload(Lines({0, 1}), {});
  std::mt19937 random(18);
  auto mime = std::make_unique<QMimeData>();
  for (int round = 0; round < 400; ++round) {
    QByteArray bad = good.left(static_cast<int>(random() % (good.size() + 1)));
    for (int flips = random() % 4; flips > 0 && !bad.isEmpty(); --flips)
      bad[static_cast<int>(random() % bad.size())] = static_cast<char>(random());
    mime->setData(ZuiClipboard::MimeType, bad);
    clipboard->ReadMimeData(mime.get());
  }
  mime->setData(ZuiClipboard::MimeType, good);
  clipboard->ReadMimeData(mime.get());
  EXPECT_EQ(clipboard->GetPastedLines().size(), 2u);
  EXPECT_EQ(clipboard->GetPastedProcedures().size(), 1u);
}

TEST_F(ClipboardTest, RenamesOnlyCallsAtTheStartOfTextLines) {
  const std::map<std::string, std::string> renames = {{"proc_a", "proc_a_COPY_2"}};
  struct Case {
    QString text;
    QString renamed;
  };
  const Case cases[] = {
      {"proc_a (1)\n", "proc_a_COPY_2 (1)\n"},
      {"A := 1\n  proc_a(2)\n", "A := 1\n  proc_a_COPY_2(2)\n"},
      {"* proc_a ()", "* proc_a_COPY_2 ()"},
      {"B := proc_a + 1\n", "B := proc_a + 1\n"},
      {"A := 1 + \\\nproc_a ()", "A := 1 + \\\nproc_a ()"},
      {"proc_ab ()", "proc_ab ()"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ZuiClipboard::ApplyRenames(c.text, renames), c.renamed) << c.text.toStdString();
  // A name from the payload is plain text, not a pattern.
  EXPECT_EQ(ZuiClipboard::ApplyRenames("a.c ()", {{"a.c", "x"}}), "x ()");
  EXPECT_EQ(ZuiClipboard::ApplyRenames("abc ()", {{"a.c", "x"}}), "abc ()");
}

class PasteTest : public ClipboardTest {
protected:
  ZuiPasteTarget Target() {
    ZuiPasteTarget target;
    target.procedure = mainProc;
    target.edit = &edit;
    target.currentLine = [this] { return edit.textCursor().blockNumber(); };
    return target;
  }
  /// Copies a call of a local procedure "proc_a" from a program of its own.
  void CopyCallFromOtherProgram(const Texts &body) {
    ZenProgram other;
    ZenProcedure *proc = other.AddProcedure("proc_a");
    Write(proc, body);
    Write(other.GetMainProcedure(), {"proc_a ()"});
    clipboard->Copy({other.GetMainProcedure()->GetLine(0)}, {});
    clipboard->ReadMimeData(nullptr);
  }

  QPlainTextEdit edit;
};

TEST_F(PasteTest, ProceduresComeAlongUnderFreeNames) {
  AddLocal("proc_a", {"Z := 0"});
  AddLocal("proc_a_COPY_1", {"Z := 1"});
  settings->values["CopyLocalProceduresInFTE"] = 1;
  CopyCallFromOtherProgram({"Y := 5"});
  clipboard->Paste(Target());
  EXPECT_EQ(edit.toPlainText(), "proc_a_COPY_2 ()\n");
  ZenProcedure *pasted = program->FindProcedure("proc_a_COPY_2", true, false, true);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(TextsOf(pasted), Texts({"Y := 5"}));
  ASSERT_EQ(stack->count(), 1);
  EXPECT_EQ(stack->text(0), "Paste 1 procedure(s)");
  stack->undo();
  EXPECT_EQ(program->FindProcedure("proc_a_COPY_2", true, false, true), nullptr);
  stack->redo();
  EXPECT_NE(program->FindProcedure("proc_a_COPY_2", true, false, true), nullptr);
}

TEST_F(PasteTest, EqualProcedureIsUsedInsteadOfACopy) {
  AddLocal("proc_a", {"Z := 0"});
  AddLocal("proc_a_COPY_1", {"Y := 5"});
  settings->values["CopyLocalProceduresInFTE"] = 1;
  CopyCallFromOtherProgram({"Y := 5"});
  clipboard->Paste(Target());
  EXPECT_EQ(edit.toPlainText(), "proc_a_COPY_1 ()\n");
  EXPECT_EQ(stack->count(), 0);
  EXPECT_EQ(program->GetProcedureCount(), 3u);
}

TEST_F(PasteTest, TextOnlyWhenTheSettingSaysSo) {
  AddLocal("proc_a", {"Z := 0"});
  settings->values["CopyLocalProceduresInFTE"] = 2;
  CopyCallFromOtherProgram({"Y := 5"});
  clipboard->Paste(Target());
  EXPECT_EQ(edit.toPlainText(), "proc_a ()\n");
  EXPECT_EQ(stack->count(), 0);
}

TEST_F(PasteTest, NothingWithoutTargetOrText) {
  Write({"A := 1"});
  clipboard->Copy(Lines({0}), {});
  ZuiPasteTarget none = Target();
  none.procedure = nullptr;
  clipboard->Paste(none);
  QGuiApplication::clipboard()->clear();
  clipboard->Paste(Target());
  EXPECT_TRUE(edit.toPlainText().isEmpty());
}

} // namespace
