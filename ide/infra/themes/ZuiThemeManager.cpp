#include "themes/ZuiThemeManager.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenBreakpoint.h"
#include "themes/ZuiTheme.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QMovie>
#include <QPainter>

#include <stdexcept>
#include <string>

// Outside any namespace, as the resource initialiser requires.
static void InitIconResources() { Q_INIT_RESOURCE(zephrel_icons); }

namespace {
ZuiThemeManager *g_manager = nullptr;

void DeleteManager() {
  delete g_manager;
  g_manager = nullptr;
}

QIcon Themed(const char *name) { return QIcon::fromTheme(name); }

QPixmap Render(const char *name, int width, int height) {
  return Themed(name).pixmap(QSize(width, height));
}

// Erases `clear` on the target, then draws the overlay icon (8 x 8) at `at`.
void DrawIconOverlay(QPixmap &target, const QIcon &overlay, const QRect &clear, const QPoint &at) {
  QImage image = overlay.pixmap(8, 8).toImage();
  QPainter painter(&target);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(clear, Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(at, image);
}

const char *const DecorationIcons[ZuiThemeManager::DecorationCount] = {
    nullptr,
    "deco_pc_korvane",
    "deco_pc_inside_korvane",
    "deco_pc_other_thread_korvane",
    "deco_expl_opened_korvane",
    "clear_korvane",
};

const char *const KindBaseIcons[ZuiThemeManager::KindCount] = {
    "proc_deco_main_korvane", "proc_deco_loc_pc0_korvane", "proc_deco_lib_pc0_korvane",
    "proc_deco_ext_pc0_korvane", "prog_deco_korvane", "proc_lib_korvane",
    "proc_deco_rem_pc0_korvane",
};

struct Marker {
  int key;
  const char *icon;
  int size;
};
const Marker Markers[] = {
    {0, "cursor_arr_break_korvane", 16},    {1, "cursor_arr_pc_korvane", 16},
    {2, "cursor_arr_insert_korvane", 16},   {3, "prog_bookmark_korvane", 16},
    {5, "prog_breakpoint_korvane", 16},     {6, "breakpoint_inaccessible_korvane", 16},
    {7, "breakpoint_inactive_korvane", 16}, {8, "prog_counter_korvane", 16},
    {9, "prog_counter_stepped_in_korvane", 16}, {10, "preferences_korvane", 16},
    {11, "icon_warning_filled_korvane", 16},    {12, "icon_undef_obj_korvane", 64},
    {13, "icon_empty_array_korvane", 64},       {14, "icon_empty_vector_korvane", 64},
    {15, "icon_undef_vector_korvane", 64},      {16, "icon_empty_region_korvane", 64},
    {17, "mark_array_korvane", 16},             {18, "mark_vector_korvane", 16},
};
} // namespace

ZuiThemeManager *ZuiThemeManager::Instance() {
  if (!g_manager) {
    InitIconResources();
    g_manager = new ZuiThemeManager;
    qAddPostRoutine(DeleteManager);
  }
  return g_manager;
}

ZuiThemeManager::ZuiThemeManager()
    : m_lockOverlays{QString(), ":/images/not_themed/deco_lock_open_korvane.svg",
                     ":/images/not_themed/deco_lock_closed_korvane.svg"},
      m_empty(Themed("empty_16x16_korvane")), m_statusMovie(std::make_unique<QMovie>()) {
  m_statusMovie->setCacheMode(QMovie::CacheAll);
}

ZuiThemeManager::~ZuiThemeManager() = default;

void ZuiThemeManager::InvalidateIcons() {
  m_procDecoBuilt = false;
  m_procLibBuilt = false;
  m_variableMarksBuilt = false;
  m_breakpointsBuilt = false;
  m_markersBuilt = false;
}

void ZuiThemeManager::UpdateStatusMovie(const QString &themeName) {
  m_statusMovie->stop();
  m_statusMovie->setFileName(QString(":/images/%1/status_korvane.gif").arg(themeName));
  m_statusMovie->setScaledSize(QSize(16, 16));
  m_statusMovie->setBackgroundColor(Qt::transparent);
  m_statusMovie->start();
  m_statusMovie->stop();
}

ZuiProcIconFacts ZuiThemeManager::ProcIconFacts(const ZenProcedure &procedure) {
  ZuiProcIconFacts facts;
  facts.kind = procedure.GetKind();
  facts.localOrMain = procedure.IsLocal(true);
  facts.activated = procedure.IsActive();
  ZenProgram *program = procedure.GetProgram();
  facts.programProtected = program && program->IsProtected();
  ZenProcLibrary *library = procedure.GetLibrary();
  facts.libraryProtected = library && library->GetProtectionState() != 0;
  facts.protection = procedure.GetProtectionState();
  facts.localAccess = procedure.GetState();
  facts.reachable = procedure.IsReachable();
  facts.importOnly = procedure.IsImportOnly();
  return facts;
}

QIcon ZuiThemeManager::GetProcedureIcon(const ZuiProcIconFacts &facts, bool protectedBase,
                                        int pcState) {
  int decoration = pcState;
  if (!facts.localOrMain && !facts.reachable)
    decoration = 4;
  else if (!facts.activated)
    decoration = 5;
  int kind = facts.kind;
  if (protectedBase) {
    if (facts.localOrMain && facts.programProtected)
      kind = 4;
    else if (facts.libraryProtected)
      kind = 5;
  }
  return GetProcDecoIcon(kind, facts.protection, facts.localAccess, decoration, facts.importOnly);
}

QIcon ZuiThemeManager::GetProcedureIcon(const ZenProcedure &procedure, bool protectedBase,
                                        int pcState) {
  return GetProcedureIcon(ProcIconFacts(procedure), protectedBase, pcState);
}

void ZuiThemeManager::BuildProcDecoIcons() {
  const int s = m_smallSize, o = 8;
  for (int kind = 0; kind < KindCount; ++kind) {
    QPixmap base(s, s);
    base.fill(Qt::transparent);
    {
      QPainter painter(&base);
      painter.drawPixmap(0, 0, Render(KindBaseIcons[kind], s, s));
    }
    for (int local = 0; local < 2; ++local) {
      QPixmap withLocal = base;
      if (local)
        DrawIconOverlay(withLocal, QIcon(":/images/not_themed/deco_local_access_korvane.svg"),
                        QRect(0, 0, o + 1, o + 1), QPoint(0, 0));
      for (int protection = 0; protection < 3; ++protection) {
        QPixmap withLock = withLocal;
        if (protection)
          DrawIconOverlay(withLock, QIcon(m_lockOverlays[protection]),
                          QRect(s - o, s - o, o + 1, o + 1), QPoint(s - o, s - o));
        for (int imported = 0; imported < 2; ++imported) {
          QPixmap withImport = withLock;
          if (imported)
            DrawIconOverlay(withImport, Themed("deco_imported_korvane"),
                            QRect(0, s - o - 1, o, o + 1), QPoint(0, s - o));
          for (int decoration = 0; decoration < DecorationCount; ++decoration) {
            QPixmap finished = withImport;
            if (decoration) {
              QRect clear = imported ? QRect() : QRect(0, s - o - 1, o, o + 1);
              DrawIconOverlay(finished, Themed(DecorationIcons[decoration]), clear,
                              QPoint(0, s - o));
            }
            m_procDeco[kind][local][protection][imported][decoration] = QIcon(finished);
          }
        }
      }
    }
  }
  m_procDecoBuilt = true;
}

QIcon ZuiThemeManager::GetProcDecoIcon(int kind, int protection, int localAccess, int decoration,
                                       bool imported) {
  ZuiThemeManager *self = Instance();
  if (!self->m_procDecoBuilt)
    self->BuildProcDecoIcons();
  if (kind < 0 || kind >= KindCount)
    kind = 0;
  if (localAccess != 0 && localAccess != 1)
    localAccess = 0;
  if (protection < 0 || protection > 2)
    protection = 0;
  if (decoration < 0 || decoration >= DecorationCount)
    decoration = 0;
  return self->m_procDeco[kind][localAccess][protection][imported ? 1 : 0][decoration];
}

void ZuiThemeManager::BuildProcLibIcons() {
  const QSize size(m_mediumSize, m_mediumSize);
  const QPixmap base = Render("proc_lib_korvane", size.width(), size.height());
  for (int state = 0; state < 3; ++state) {
    QPixmap copy = base;
    if (!m_lockOverlays[state].isEmpty()) {
      QPixmap overlay = QIcon(m_lockOverlays[state]).pixmap(size);
      QPainter painter(&copy);
      painter.drawPixmap(copy.rect().bottomRight() - overlay.rect().bottomRight(), overlay);
    }
    m_procLib[state] = QIcon(copy);
  }
  m_procLibBuilt = true;
}

QIcon ZuiThemeManager::GetProcLibIcon(int protection) {
  ZuiThemeManager *self = Instance();
  if (!self->m_procLibBuilt)
    self->BuildProcLibIcons();
  return self->m_procLib[protection >= 0 && protection <= 2 ? protection : 0];
}

void ZuiThemeManager::BuildMessageKindIcons() {
  m_messageKind[0] = Themed("icon_info_filled_korvane");
  m_messageKind[1] = Themed("icon_warning_filled_korvane");
  m_messageKind[2] = Themed("icon_error_filled_korvane");
  m_messageKind[3] = Themed("icon_exception_filled_korvane");
  m_messageKindBuilt = true;
}

QIcon ZuiThemeManager::GetMessageKindIcon(int kind) {
  ZuiThemeManager *self = Instance();
  if (!self->m_messageKindBuilt)
    self->BuildMessageKindIcons();
  if (kind >= -41 && kind <= -39)
    return self->m_messageKind[0];
  if (kind >= -37 && kind <= -34)
    return self->m_messageKind[1];
  if (kind >= -33 && kind <= -31)
    return self->m_messageKind[2];
  return self->m_messageKind[3];
}

QPixmap ZuiThemeManager::GetVariableMarkPixmap(const ZenVariable &variable, bool markParameters) {
  ZuiThemeManager *self = Instance();
  if (!self->m_variableMarksBuilt) {
    self->m_variableMarks[0] = Render("empty_1x16_korvane", 1, 16);
    self->m_variableMarks[1] = Render("param_in_korvane", 16, 16);
    self->m_variableMarks[2] = Render("param_out_korvane", 16, 16);
    self->m_variableMarks[3] = Render("global_var_def_korvane", 16, 16);
    self->m_variableMarks[4] = Render("global_var_unresolved_korvane", 16, 16);
    self->m_variableMarksBuilt = true;
  }
  if (markParameters && variable.IsInputParam())
    return self->m_variableMarks[1];
  if (markParameters && variable.IsOutputParam())
    return self->m_variableMarks[2];
  if (variable.GetGlobal())
    return self->m_variableMarks[3];
  if (variable.IsUnresolvedRef())
    return self->m_variableMarks[4];
  return self->m_variableMarks[0];
}

QPixmap ZuiThemeManager::GetBreakpointPixmap(bool active, bool accessible) {
  ZuiThemeManager *self = Instance();
  if (!self->m_breakpointsBuilt) {
    self->m_breakpoints[0] = Render("breakpoint_korvane", 16, 16);
    self->m_breakpoints[1] = Render("breakpoint_inactive_korvane", 16, 16);
    self->m_breakpoints[2] = Render("breakpoint_inaccessible_korvane", 16, 16);
    self->m_breakpointsBuilt = true;
  }
  if (!active)
    return self->m_breakpoints[1];
  return self->m_breakpoints[accessible ? 0 : 2];
}

QPixmap ZuiThemeManager::GetBreakpointPixmap(const ZenBreakpoint &breakpoint) {
  return GetBreakpointPixmap(breakpoint.IsEnabled(), breakpoint.IsAccessible());
}

void ZuiThemeManager::BuildMarkerPixmaps() {
  for (const Marker &marker : Markers) {
    if (marker.key == 6)
      RecolorInsertCursor(); // marker 4 comes between 5 and 6
    m_markers[marker.key] = Render(marker.icon, marker.size, marker.size);
  }
  m_markersBuilt = true;
}

QPixmap ZuiThemeManager::GetMarkerPixmap(int key) {
  ZuiThemeManager *self = Instance();
  if (!self->m_markersBuilt)
    self->BuildMarkerPixmaps();
  auto it = self->m_markers.constFind(key);
  if (it == self->m_markers.constEnd())
    throw std::out_of_range("ZuiThemeManger::Trying to access map with invalid key " +
                            std::to_string(key));
  return *it;
}

void ZuiThemeManager::RecolorInsertCursor() {
  QPixmap cursor = Render("insert_cursor_korvane", 16, 16);
  const QColor background = GetThemeColor(10);
  const int grey = (11 * background.red() + 16 * background.green() + 5 * background.blue()) / 32;
  const QBitmap mask = cursor.mask();
  cursor.fill(grey < 128 ? Qt::white : Qt::black);
  cursor.setMask(mask);
  Instance()->m_markers[4] = cursor;
}

QIcon ZuiThemeManager::GetEmptyIcon() { return Instance()->m_empty; }

QMovie *ZuiThemeManager::GetStatusMovie() { return Instance()->m_statusMovie.get(); }

QIcon ZuiThemeManager::GetApplicationIcon() {
  QIcon icon(":/images/not_themed/zephrel_icon_48_korvane.svg");
  icon.addFile(":/images/not_themed/zephrel_icon_light_18_korvane.svg", QSize(), QIcon::Active,
               QIcon::Off);
  return icon;
}
