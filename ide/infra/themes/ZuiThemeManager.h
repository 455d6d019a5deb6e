//===- ZuiThemeManager.h - Composed icons of the current theme --*- C++ -*-===//
//
// Icons are addressed by themed names ("copy_korvane") and drawn from the
// light or dark set. This singleton composes and caches what is not a single
// file: procedure icons with their decoration overlays (504 per theme),
// library icons with lock overlays, and the fixed-size pixmaps of the
// listing, the variable and breakpoint views and the thumbnails. Caches are
// rebuilt lazily after a theme switch. GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_THEMES_ZUITHEMEMANAGER_H
#define ZEPH_IDE_THEMES_ZUITHEMEMANAGER_H

#include <QIcon>
#include <QMap>
#include <QPixmap>
#include <QString>

#include <memory>

class QMovie;
class ZenBreakpoint;
class ZenProcedure;
class ZenVariable;

/// What decides a procedure's icon; filled from a procedure by
/// ZuiThemeManager::ProcIconFacts.
struct ZuiProcIconFacts {
  int kind = 0;               ///< 0 main, 1 local, 2 library, 3 external, 6 remote
  bool localOrMain = false;
  bool reachable = true;      ///< through the procedure paths
  bool activated = true;
  bool programProtected = false;
  bool libraryProtected = false;
  int protection = 0;         ///< 0 none, 1 unlocked, 2 locked
  int localAccess = 0;        ///< 1 draws the local-access overlay
  bool importOnly = false;
};

class ZuiThemeManager {
public:
  static ZuiThemeManager *Instance();
  ~ZuiThemeManager();

  void InvalidateIcons();
  void UpdateStatusMovie(const QString &themeName);

  static ZuiProcIconFacts ProcIconFacts(const ZenProcedure &procedure);
  static QIcon GetProcedureIcon(const ZuiProcIconFacts &facts, bool protectedBase, int pcState);
  static QIcon GetProcedureIcon(const ZenProcedure &procedure, bool protectedBase, int pcState);
  static QIcon GetProcDecoIcon(int kind, int protection, int localAccess, int decoration,
                               bool imported);
  static QIcon GetProcLibIcon(int protection);
  static QIcon GetMessageKindIcon(int kind);
  static QPixmap GetVariableMarkPixmap(const ZenVariable &variable, bool markParameters);
  static QPixmap GetBreakpointPixmap(bool active, bool accessible);
  /// Inactive when switched off; otherwise by whether its target is reachable.
  static QPixmap GetBreakpointPixmap(const ZenBreakpoint &breakpoint);
  /// Throws std::out_of_range for a key outside 0 to 18.
  static QPixmap GetMarkerPixmap(int key);
  static void RecolorInsertCursor();
  static QIcon GetEmptyIcon();
  static QMovie *GetStatusMovie();
  static QIcon GetApplicationIcon();

  static constexpr int KindCount = 7;
  static constexpr int DecorationCount = 6;

private:
  ZuiThemeManager();
  void BuildProcDecoIcons();
  void BuildProcLibIcons();
  void BuildMessageKindIcons();
  void BuildMarkerPixmaps();

  const int m_smallSize = 16;
  const int m_mediumSize = 32;
  const int m_largeSize = 64;
  bool m_procDecoBuilt = false;
  bool m_procLibBuilt = false;
  bool m_messageKindBuilt = false;
  bool m_variableMarksBuilt = false;
  bool m_breakpointsBuilt = false;
  bool m_markersBuilt = false;
  const QString m_lockOverlays[3];
  QIcon m_procDeco[KindCount][2][3][2][DecorationCount];
  QIcon m_procLib[3];
  QIcon m_messageKind[4];
  QIcon m_empty;
  std::unique_ptr<QMovie> m_statusMovie;
  QPixmap m_breakpoints[3];
  QPixmap m_variableMarks[5];
  QMap<int, QPixmap> m_markers;
};

#endif
