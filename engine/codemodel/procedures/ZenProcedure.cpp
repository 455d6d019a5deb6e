//===- ZenProcedure.cpp - One procedure of the language -------------------===//

#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenProcCallPool.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenPendingRefresh.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZbException.h"
#include "utilities/ZbTranslate.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <new>
#include <thread>

namespace {

// Deliveries running on this thread, per publisher: the destructor must not
// wait for a delivery that it runs inside of.
thread_local std::map<const ZbPublisher *, int> t_ownDeliveries;

class CountedDelivery {
public:
  explicit CountedDelivery(const ZbPublisher &publisher)
      : m_publisher(&publisher) {
    ++t_ownDeliveries[m_publisher];
  }
  ~CountedDelivery() {
    auto it = t_ownDeliveries.find(m_publisher);
    if (--it->second == 0)
      t_ownDeliveries.erase(it);
  }

private:
  const ZbPublisher *m_publisher;
};

int OwnDeliveries(const ZbPublisher &publisher) {
  auto it = t_ownDeliveries.find(&publisher);
  return it == t_ownDeliveries.end() ? 0 : it->second;
}

std::string FormatDebugName(const void *object, const std::string &name) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "[%p:", object);
  return buffer + name + "]";
}

// Exact equality first; then case-insensitive, then byte-wise. The C
// locale's mapping keeps orderings independent of the user's locale.
int CompareTexts(const std::string &a, const std::string &b) {
  if (a == b)
    return 0;
  auto lower = [](std::string text) {
    for (char &c : text)
      if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    return text;
  };
  int folded = lower(a).compare(lower(b));
  if (folded != 0)
    return folded < 0 ? -1 : 1;
  return a.compare(b) < 0 ? -1 : 1;
}

int KindGroup(int kind) { return kind >= 2 ? 3 : kind; }

int ComparePointers(const ZenProcedure *a, const ZenProcedure *b) {
  return a < b ? -1 : 1;
}

} // namespace

void ZenProcedure::VariableDeleter::operator()(ZenVariable *variable) const {
  delete variable;
}

ZenProcedure::ZenProcedure(int kind, ZenProgram *program,
                           const std::string &name)
    : m_kind(kind), m_name(name), m_program(program) {
  CreateParts();
}

ZenProcedure::ZenProcedure(ZenProcLibrary *library, const std::string &name)
    : m_kind(KindLibrary), m_name(name), m_library(library) {
  CreateParts();
}

ZenProcedure::ZenProcedure(const std::string &filePath,
                           const std::string &name, bool createParts)
    : m_kind(KindExternal) {
  m_externDescr.reset(new (std::nothrow) ZenExternProcDescr(filePath, name));
  if (!m_externDescr)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of extern proc descr failed");
  m_name = m_externDescr->GetProcName();
  m_debugName = FormatDebugName(this, name);
  if (createParts)
    CreateParts();
}

ZenProcedure::~ZenProcedure() {
  // A later flush of the pending-refresh set must not find it.
  if (ZenPendingRefreshSet *pending = ZenPendingRefreshSet::Instance())
    pending->Remove(this);
  ++m_deleteHold;
  MarkRemoved();
  m_partsCreated = false;
  WaitForDeliveries();
  m_jitProc.reset();
  m_docu.reset();
  m_body.reset();
  m_variables.clear();
  m_interface.reset();
  m_externDescr.reset();
}

void ZenProcedure::WaitForDeliveries() {
  struct Channel {
    const ZbPublisher *publisher;
    const char *message;
  } channels[] = {
      {&m_callPublisher, "~ZenProcedure: proc call publisher in notify\n"},
      {&m_linePublisher, "~ZenProcedure: proc line publisher in notify\n"},
      {&m_procPublisher, "~ZenProcedure: proc publisher in notify\n"}};
  for (const Channel &channel : channels)
    while (channel.publisher->GetDeliveryCount() >
           OwnDeliveries(*channel.publisher)) {
      std::fputs(channel.message, stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void ZenProcedure::CreateParts() {
  // Two threads making the same procedure usable create the parts once.
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (m_partsCreated)
    return;
  m_interface.reset(new (std::nothrow) ZenProcInterface(this));
  if (!m_interface)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of proc interface failed");
  if (m_externDescr)
    m_interface->SetName(m_externDescr->GetProcName());
  if (!m_body) {
    m_body.reset(new (std::nothrow) ZenProcBody(this));
    if (!m_body)
      throw ZbException(__FILE__, __LINE__, 20030,
                        "creation of proc body failed");
  }
  try {
    CreateJitProc();
  } catch (const std::bad_alloc &) {
    throw ZbException(__FILE__, __LINE__, 20030, "creation of JIT proc failed");
  }
  m_partsCreated = true;
  // Frame 0 exists from the start, free: the variables have their first
  // instance before any call, and the first call takes this frame.
  if (GetCallPool().GetSize() == 0)
    GetCallPool().CreateCall(nullptr);
  m_debugName = FormatDebugName(this, m_name);
}

ZenProcInterface *ZenProcedure::GetInterface() const {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_interface.get();
}

uint64_t ZenProcedure::GetLineCount() const {
  return m_body ? m_body->GetLineCount() : 0;
}

bool ZenProcedure::IsReady() const {
  if (m_kind == KindExternal)
    return m_externDescr && m_externDescr->GetLoadState() == Loaded;
  return m_partsCreated;
}

void ZenProcedure::SetName(const std::string &name) {
  m_name = name;
  if (m_interface)
    m_interface->SetName(name);
  RenewDebugName();
}

void ZenProcedure::RenewDebugName() {
  m_debugName = FormatDebugName(this, m_name);
}

void ZenProcedure::SetKind(int kind) {
  if (kind == m_kind)
    return;
  m_kind = kind;
  if (kind != KindUndefined)
    Publish(KindChanged);
}

// Names and kinds -------------------------------------------------------------

std::string ZenProcedure::GetKindName(int kind) {
  switch (kind) {
  case KindMain:
    return ZbTranslate("Main procedure");
  case KindLocal:
    return ZbTranslate("Local procedure");
  case KindLibrary:
    return ZbTranslate("Library procedure");
  case KindExternal:
    return ZbTranslate("External procedure");
  case KindRemoved:
    return ZbTranslate("Removed procedure");
  case KindUndefined:
    return ZbTranslate("Undefined procedure type");
  default:
    return ZbTranslate("Unknown procedure type");
  }
}

std::string ZenProcedure::GetLoadStateName(int state) {
  static const char *const names[] = {"Unloaded",
                                      "Loading procedure file header",
                                      "Loaded procedure file header",
                                      "Loading procedure interface",
                                      "Loaded procedure interface",
                                      "Loading procedure body",
                                      "Loaded procedure body",
                                      "Library is partly loaded",
                                      "Loaded",
                                      "Error while loading"};
  if (state == LoadUndefined)
    return ZbTranslate("Undefined load state");
  if (state < 0 || state > 9)
    return ZbTranslate("Unknown load state");
  return ZbTranslate(names[state]);
}

std::string ZenProcedure::GetFilePath() const {
  switch (m_kind) {
  case KindMain:
  case KindLocal:
    return m_program ? m_program->GetFileNameOrName(false) : std::string();
  case KindLibrary:
    return m_library ? m_library->GetName() : std::string();
  case KindExternal:
    return m_externDescr ? m_externDescr->GetFilePath() : std::string();
  default:
    return std::string();
  }
}

std::string ZenProcedure::GetInterfaceName() const {
  if (ZenProcInterface *interface = GetInterface())
    return interface->GetName();
  if (m_externDescr)
    return m_externDescr->GetProcName();
  throw ZbException(__FILE__, __LINE__, 20019,
                    "Unexpected access to NULL pointer");
}

std::string ZenProcedure::GetQualifiedName() const {
  switch (m_kind) {
  case KindMain:
  case KindLocal:
  case KindLibrary:
    return GetFilePath() + ":" + GetInterfaceName();
  case KindExternal:
    return GetFilePath();
  default:
    return std::string();
  }
}

int ZenProcedure::CompareKindFirst(const ZenProcedure *a,
                                   const ZenProcedure *b) {
  if (a == b)
    return 0;
  if (!a || !b)
    return ComparePointers(a, b);
  int ga = KindGroup(a->m_kind), gb = KindGroup(b->m_kind);
  if (ga != gb)
    return ga < gb ? -1 : 1;
  if (int byName = CompareTexts(a->GetInterfaceName(), b->GetInterfaceName()))
    return byName;
  return CompareTexts(a->GetQualifiedName(), b->GetQualifiedName());
}

int ZenProcedure::CompareNameFirst(const ZenProcedure *a,
                                   const ZenProcedure *b) {
  if (a == b)
    return 0;
  if (!a || !b)
    return ComparePointers(a, b);
  if (int byName = CompareTexts(a->GetInterfaceName(), b->GetInterfaceName()))
    return byName;
  int ga = KindGroup(a->m_kind), gb = KindGroup(b->m_kind);
  if (ga != gb)
    return ga < gb ? -1 : 1;
  return CompareTexts(a->GetQualifiedName(), b->GetQualifiedName());
}

// Life cycle ------------------------------------------------------------------

void ZenProcedure::MarkRemoved() {
  if (m_kind == KindRemoved)
    return;
  ++m_deleteHold;
  m_kind = KindRemoved;
  Publish(KindChanged);
  if (m_body)
    for (ZenProcLine *line = m_body->GetFirstLine(); line;
         line = line->GetNext())
      line->OnDetached();
  Publish(LinesDetached);
  --m_deleteHold;
  FinishPendingDelete();
}

void ZenProcedure::SetActivated(bool activated) {
  if (activated == m_activated)
    return;
  m_activated = activated;
  Publish(ActivationChanged);
}

// Publishing ------------------------------------------------------------------

bool ZenProcedure::Release() {
  if (!m_refCount.Release())
    return false;
  // Destroying a publisher from inside its own delivery would pull the
  // ground from under that delivery.
  if (OwnDeliveries(m_procPublisher) > 0) {
    m_deletePending = true;
    return false;
  }
  return true;
}

bool ZenProcedure::FinishPendingDelete() {
  if (!m_deletePending || m_deleteHold > 0 ||
      OwnDeliveries(m_procPublisher) > 0)
    return false;
  delete this;
  return true;
}

void ZenProcedure::Publish(int kind) {
  // The exporters' stand-ins stay out of the user interface's view.
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
    if (!m_exportProxy)
      manager->AnnounceProcedureChange(kind, this);
  if (m_procPublisher.CanNotify()) {
    {
      CountedDelivery counted(m_procPublisher);
      m_procPublisher.NotifyObject<ZenProcedure>(kind, this);
    }
    FinishPendingDelete();
  }
}

void ZenProcedure::PublishLine(ZenProcLine *line, int kind, int64_t value) {
  if (!m_linePublisher.CanNotify())
    return;
  CountedDelivery counted(m_linePublisher);
  m_linePublisher.Deliver(
      ZbChangeContextSP(new ZbObjChangeContext<ZenProcLine>(kind, line, value)),
      nullptr);
}

void ZenProcedure::PublishVariable(ZenVariable *variable, int kind) {
  if (!m_procPublisher.CanNotify())
    return;
  CountedDelivery counted(m_procPublisher);
  m_procPublisher.NotifyObject<ZenVariable>(kind, variable);
}

// The lookups of a call's procedure are in ZenProcedureLookup.cpp.
