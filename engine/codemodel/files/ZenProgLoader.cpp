//===- ZenProgLoader.cpp - Reading program files --------------------------===//
//
// A load (modes 0 and 1) reads into a fresh program and moves its content
// into the caller's program only when the whole file was read, so a failed
// load leaves the program as it was. Inserting (modes 2 to 5) works on the
// caller's program and takes back what it added when the read fails.
//
//===----------------------------------------------------------------------===//

#include "codemodel/files/ZenLegacyFormReader.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/files/ZenXmlProcFormat.h"
#include "infra/ZbException.h"
#include "infra/ZbGuard.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/events/ZenEventLogEntry.h"
#include "utilities/events/ZenEventLogger.h"
#include "utilities/text/ZenString.h"

#include <memory>
#include <set>
#include <vector>

namespace {

bool IsXmlProgramName(const std::string &lower) {
  return EndsWith(lower, ".zeph") || EndsWith(lower, ".zep");
}

std::vector<xmlNodePtr> ProcedureElements(xmlNodePtr root) {
  std::vector<xmlNodePtr> out;
  for (xmlNodePtr child = root->children; child; child = child->next)
    if (ZenXmlIsElement(child, "procedure"))
      out.push_back(child);
  return out;
}

void DisposeProcedure(ZenProcedure *procedure) {
  if (procedure && procedure->GetRefCount() == 0)
    procedure->Dispose();
}

// Moves every procedure of `source` into `target`, which is emptied first;
// the main procedure stays first.
void MoveProgramContent(ZenProgram *source, ZenProgram *target) {
  target->Clear();
  // The instances start again at the moved-in main procedure; until then
  // they hold no frame of a procedure disposed of here.
  target->CleanupExecInsts();
  struct Restart {
    ZenProgram *program;
    ~Restart() {
      try {
        program->ResetExec();
      } catch (const ZbException &) {
        // A move that failed half-way leaves the instances without a frame.
      }
    }
  } restart{target};
  while (target->GetProcedureCount() != 0)
    DisposeProcedure(target->RemoveProcedure(
        target->GetProcedureAt(target->GetProcedureCount() - 1)));
  while (source->GetProcedureCount() != 0) {
    ZenProcedure *procedure = source->RemoveProcedure(source->GetProcedureAt(0));
    target->AddProcedure(procedure, nullptr, -1);
  }
}

} // namespace

// What an insert added to the program, to take it back when it fails.
class ZenProgLoader::InsertUndo {
public:
  InsertUndo(ZenProgram *program, ZenProcedure *target)
      : m_program(program), m_target(target) {
    if (ZenProcBody *body = target ? target->GetBody() : nullptr)
      for (ZenProcLine *line = body->GetFirstLine(); line; line = line->GetNext())
        m_lines.insert(line);
  }
  ~InsertUndo() {
    if (m_done)
      return;
    try {
      Undo();
    } catch (...) {
      // The exception that brought us here is the one to report.
    }
  }
  void AddedProcedure(ZenProcedure *procedure) { m_added.push_back(procedure); }
  void ReplacedDocu(ZenProcDocu *previous) {
    m_docuReplaced = true;
    m_previousDocu.reset(previous);
  }
  void Commit() { m_done = true; }

private:
  void Undo() {
    for (auto it = m_added.rbegin(); it != m_added.rend(); ++it)
      DisposeProcedure(m_program->RemoveProcedure(*it));
    ZenProcBody *body = m_target ? m_target->GetBody() : nullptr;
    if (!body)
      return;
    std::vector<ZenProcLine *> added;
    for (ZenProcLine *line = body->GetFirstLine(); line; line = line->GetNext())
      if (!m_lines.count(line))
        added.push_back(line);
    for (ZenProcLine *line : added) {
      m_target->RemoveLine(line);
      ZenProcLine::DeleteOrDefer(line);
    }
    if (!added.empty()) {
      body->LinkControlFlow(true, false);
      m_target->RevalidateVariables(true, 0);
    }
    if (m_docuReplaced)
      m_target->SetDocu(m_previousDocu.release(), false);
  }

  ZenProgram *m_program;
  ZenProcedure *m_target;
  std::set<ZenProcLine *> m_lines;
  std::vector<ZenProcedure *> m_added;
  bool m_docuReplaced = false;
  std::unique_ptr<ZenProcDocu> m_previousDocu;
  bool m_done = false;
};

ZenProgLoader::ZenProgLoader(const std::string &fileName, ZenProgram *program,
                             int mode)
    : ZenLoaderBase(fileName, 1, 1, true), mode(mode), program(program) {}

ZenProgLoader::~ZenProgLoader() = default;

void ZenProgLoader::OpenFile() {
  ZenLoaderBase::OpenFile();
  if (mode != 5 && program)
    program->SetLoading(true);
}

void ZenProgLoader::CloseFile() {
  ZenLoaderBase::CloseFile();
  if (mode != 5 && program && program->IsLoading()) {
    program->SetLoading(false);
    program->GetPublisher().NotifyObject<ZenProgram>(ZenProgram::LoadFinished,
                                                     program);
  }
}

ZenProcedure *ZenProgLoader::InsertTarget() {
  if (!insertProc)
    insertProc = program->GetMainProcedure();
  return insertProc;
}

int ZenProgLoader::ReadProgram(bool keepCurrentDir) {
  if (mode < 0 || mode > 5)
    throw ZbException(__FILE__, __LINE__, 20011,
                      "unexpected mode in ReadProgram in ProgLoader");
  if (!program) {
    if (mode == 0 || mode == 1) {
      program = new ZenProgram();
    } else if (mode <= 4) {
      throw ZbException(__FILE__, __LINE__, 20016,
                        "insert without a program in ProgLoader");
    } else {
      throw ZbException(__FILE__, __LINE__, 20011,
                        "unexpected mode in ReadProgram in ProgLoader");
    }
  }

  int result = 0;
  if (IsXmlProgramName(LowerFileName())) {
    ReadXml();
  } else {
    ZbGuard guard(this);
    if (mode == 0 || mode == 1) {
      std::unique_ptr<ZenProgram> fresh(new ZenProgram());
      ZenProcedure *target = nullptr;
      ZenLegacyFormReader reader(file, fileName);
      result = reader.ReadProgram(fresh.get(), mode, target, insertIndex);
      renamedProcs = reader.GetRenamedProcs();
      int protection = fresh->GetProtectionState();
      MoveProgramContent(fresh.get(), program);
      program->SetFileName(fileName, false);
      program->SetFileTime(GetFileTime());
      if (protection != 0) {
        program->SetProtectionState(protection, false);
        program->ClearModified();
      }
      insertProc = program->GetMainProcedure();
    } else {
      InsertUndo undo(program, mode == 3 ? nullptr : InsertTarget());
      std::vector<ZenProcedure *> before;
      for (size_t i = 0; i < program->GetProcedureCount(); ++i)
        before.push_back(program->GetProcedureAt(i));
      ZenLegacyFormReader reader(file, fileName);
      ZenProcedure *target = mode == 3 ? insertProc : InsertTarget();
      try {
        result = reader.ReadProgram(program, mode, target, insertIndex);
      } catch (...) {
        std::set<ZenProcedure *> kept(before.begin(), before.end());
        for (size_t i = 0; i < program->GetProcedureCount(); ++i)
          if (!kept.count(program->GetProcedureAt(i)))
            undo.AddedProcedure(program->GetProcedureAt(i));
        throw;
      }
      undo.Commit();
      insertProc = target;
      renamedProcs = reader.GetRenamedProcs();
    }
  }

  if (program->UsesLegacyProtection())
    ZenEventLogger::Instance()->Post(ZenEventLogEntry(
        -36, ZbTranslate("Obsolete Protection Format"),
        program->GetFileNameOrName(false), true, false));

  if (mode == 0 && result == 0 && !keepCurrentDir)
    ChangeToFileDirectory();
  else if (mode == 2 || mode == 4)
    InsertTarget()->RefreshAfterEdit();
  return result;
}

void ZenProgLoader::ReadXml() {
  ZbGuard guard(this);
  xmlNodePtr root = ReadXmlDocument();
  if (!root)
    throw ZenException(__FILE__, __LINE__, 21024,
                       ZbTranslate("invalid zeph program file"));
  const bool oldLoops = xmlContext->document.GetVersion() < 11;

  // Names reach file paths and lookups: refuse bad ones before anything
  // changes.
  if (mode != 2)
    for (xmlNodePtr element : ProcedureElements(root)) {
      std::string name = ZenXmlAttribute(element, "name");
      if (name != "main")
        ZenCheckProcNameFromFile(name, 21024, fileName);
    }

  if (mode == 0 || mode == 1) {
    std::unique_ptr<ZenProgram> fresh(new ZenProgram());
    // Import lines resolve against the file's directory while they are read.
    fresh->SetFileName(fileName, false);
    bool locked = false;
    ReadXmlInto(fresh.get(), root, oldLoops, locked, nullptr);
    MoveProgramContent(fresh.get(), program);
    program->SetFileName(fileName, false);
    program->SetFileTime(GetFileTime());
    insertProc = program->GetMainProcedure();
    if (locked) {
      program->SetProtectionState(2, false);
      program->ClearModified();
    }
    return;
  }

  InsertUndo undo(program, mode == 3 ? nullptr : InsertTarget());
  bool locked = false;
  ReadXmlInto(program, root, oldLoops, locked, &undo);
  undo.Commit();
  if (locked) {
    program->SetProtectionState(2, false);
    program->ClearModified();
  }
}

void ZenProgLoader::ReadXmlInto(ZenProgram *target, xmlNodePtr root,
                                bool oldLoops, bool &locked,
                                InsertUndo *undo) {
  const bool inserting = mode >= 2;
  const std::vector<xmlNodePtr> elements = ProcedureElements(root);
  // The procedure made for each element (null for "main" and skipped ones).
  std::vector<ZenProcedure *> made(elements.size(), nullptr);

  if (mode != 2)
    for (size_t i = 0; i < elements.size(); ++i) {
      std::string name = ZenXmlAttribute(elements[i], "name");
      if (name == "main")
        continue;
      std::unique_ptr<ZenProcedure> procedure(
          new (std::nothrow) ZenProcedure(ZenProcedure::KindLocal, target));
      if (!procedure)
        throw ZbException(__FILE__, __LINE__, 20030,
                          "creation of procedure failed");
      procedure->SetName(name);
      if (ZenXmlAttribute(elements[i], "access") == "local")
        procedure->SetPrivate(true);
      ReadProcInterfaceFromXmlNode(procedure.get(), elements[i]);
      ZenProcedure *added = procedure.release();
      target->AddProcedure(added, inserting ? "_COPY_" : nullptr, -1);
      if (undo)
        undo->AddedProcedure(added);
      made[i] = added;
      if (added->GetName() != name)
        renamedProcs[name] = added->GetName();
    }

  for (size_t i = 0; i < elements.size(); ++i) {
    xmlNodePtr element = elements[i];
    std::string name = ZenXmlAttribute(element, "name");
    ZenProcedure *procedure = nullptr;
    if (name == "main") {
      if (ZenXmlAttribute(element, "prot") == "1")
        locked = true;
      if (mode == 3)
        continue;
      procedure = inserting ? InsertTarget() : target->GetMainProcedure();
      if (insertIndex >= 0 && procedure->GetBody())
        procedure->GetBody()->SetInsertLineNumber(insertIndex);
    } else {
      if (mode == 2)
        continue;
      // Inserted procedures may have been renamed; each element fills the
      // procedure made for it.
      procedure = inserting ? made[i]
                            : target->FindProcedure(name.c_str(), true, false,
                                                    true);
    }
    ReadProcBodyFromXmlNode(procedure, element, oldLoops);
    // The compilation wish travels with the procedure, not with the lines
    // inserted into another one.
    if ((!inserting || name != "main") &&
        ZenXmlAttribute(element, "enable_jit_comp") == "1")
      procedure->SetJitCompiled(true);
    if (!ZenXmlFirstChild(element, "docu"))
      continue;
    if (undo && name == "main") {
      ZenProcDocu *previous = procedure->GetDocu() ? procedure->GetDocu()->Clone()
                                                   : nullptr;
      undo->ReplacedDocu(previous);
    }
    ReadProcDocuFromXmlNode(procedure, element);
  }
}
