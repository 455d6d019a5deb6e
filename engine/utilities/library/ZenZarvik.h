//===- ZenZarvik.h - The engine's gateway to the vision library -*- C++ -*-===//
//
// One proxy per process starts the library, keeps the table of operator
// descriptions (built on first use) and the operator-information source.
// Static members offer what needs no instance: the library's string
// encoding, paths, system information, system parameters and the scope
// guards that change library state for a while, error texts and version
// information. Every library call answers 2 on success.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENZARVIK_H
#define ZENGINE_UTILITIES_ZENZARVIK_H

#include "utilities/text/ZenPath.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <zarvik/ztypes.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>

class ZenOperatorDescr;
class ZenTuple;
class ZenParamDescr;
class ZenOperatorInfoHelper;

/// Help language the application start-up prefers ("HelpLanguage" setting);
/// set before the engine is created, empty when unset.
extern std::string PreferredHelpLanguage;

class ZenZarvik {
public:
  /// Documentation source of library operators; defined in
  /// ZenOperatorInfoHelper.h.
  class ZenZarvikOpInfoHelper;

  /// Saves the library's string encoding and, with `switchNow`, switches it
  /// to UTF-8; the destructor restores the saved encoding. The encoding is
  /// process-wide: the switch holds for every thread while the guard lives.
  class SetUtf8EncodingGuard {
  public:
    explicit SetUtf8EncodingGuard(bool switchNow = true);
    virtual ~SetUtf8EncodingGuard();
    SetUtf8EncodingGuard(const SetUtf8EncodingGuard &) = delete;
    SetUtf8EncodingGuard &operator=(const SetUtf8EncodingGuard &) = delete;

  private:
    int m_savedEncoding;
  };

  /// Sets a system parameter for the guard's lifetime and puts the previous
  /// value back afterwards. Library failures are ignored.
  class SetSystemGuard {
  public:
    SetSystemGuard(const char *name, const char *value);
    SetSystemGuard(const char *name, Zlong value);
    virtual ~SetSystemGuard();
    SetSystemGuard(const SetSystemGuard &) = delete;
    SetSystemGuard &operator=(const SetSystemGuard &) = delete;

  private:
    // Control tuple records, released by the destructor.
    Zctuple m_name;
    Zctuple m_saved;
  };

  /// Draws into a window under a "flush_graphic" setting of its own for the
  /// guard's lifetime; the destructor flushes the window when asked (only
  /// with flushing on) and restores the previous setting. Library results
  /// are not checked: the guard reports no error.
  class WindowFlushGuard {
  public:
    WindowFlushGuard(const ZenTuple &window, bool flushGraphic, bool flushAtEnd);
    virtual ~WindowFlushGuard();
    WindowFlushGuard(const WindowFlushGuard &) = delete;
    WindowFlushGuard &operator=(const WindowFlushGuard &) = delete;

  private:
    std::unique_ptr<ZenTuple> m_window;
    bool m_flushGraphic;
    bool m_flushAtEnd;
    std::unique_ptr<ZenTuple> m_previous;
  };

  /// Runs a one-tuple library operator (such as T_flush_buffer) on a copy
  /// of the caller's tuple when the scope ends; the result is ignored. The
  /// copy is bitwise: the caller keeps ownership and must keep the tuple
  /// alive for the guard's lifetime.
  template <class T> class SingleArgOperatorGuard {
  public:
    using Operator = Zerror (*)(Zctuple);

    SingleArgOperatorGuard(const T &tuple, Operator op) : m_operator(op) {
      static_assert(sizeof(T) == sizeof(Zctuple), "a control tuple record");
      std::memcpy(static_cast<void *>(&m_tuple), &tuple, sizeof(Zctuple));
    }
    virtual ~SingleArgOperatorGuard() {
      if (m_operator)
        m_operator(m_tuple);
    }
    SingleArgOperatorGuard(const SingleArgOperatorGuard &) = delete;
    SingleArgOperatorGuard &operator=(const SingleArgOperatorGuard &) = delete;

  private:
    Zctuple m_tuple;
    Operator m_operator;
  };

  // Instance management -------------------------------------------------

  /// The proxy, created first when there is none yet.
  static ZenZarvik *Instance();
  /// Creates and starts the proxy unless it exists. Start-up errors
  /// propagate and leave no proxy behind, so a later call tries again.
  static void CreateInstance();
  /// Clears the singleton pointer and hands the proxy to the caller, who
  /// deletes it (the engine at its end); null when there is none.
  static ZenZarvik *DetachInstance();
  virtual ~ZenZarvik();

  ZenZarvik(const ZenZarvik &) = delete;
  ZenZarvik &operator=(const ZenZarvik &) = delete;

  /// Help language chosen at start-up; empty when the library has no help
  /// files.
  const std::string &GetHelpLanguage() const { return m_helpLanguage; }
  ZenZarvikOpInfoHelper *GetInfoHelper() const { return m_infoHelper.get(); }

  // String encoding (2 is UTF-8) -----------------------------------------

  static int GetLibraryEncoding();
  static int SetLibraryEncoding(int encoding);

  // Paths and system information -----------------------------------------

  /// Installation root, ending with "/".
  static ZenPath GetRootPath();
  /// Root of the standard procedures: ZARVIK_SOURCE_DIR, else the library's
  /// root; ends with "/".
  static ZenPath GetSourceRoot();
  /// One text item of the library's system information with "\" turned into
  /// "/", one enclosing quote and one trailing "/" dropped; "" on failure or
  /// when the answer is not exactly one string.
  static std::string GetSystemInfo(const std::string &name);
  static std::string GetExampleDir();
  static void GetHelpDir(std::string &out);

  // System parameters -----------------------------------------------------

  /// Empties `out` and reads the parameter into it; the library's result.
  static int GetSystem(const Zctuple &name, Zctuple &out);
  static int SetSystem(const Zctuple &name, const Zctuple &value);
  /// Reads the current value into `oldValue`, then sets `newValue`; returns
  /// the result of the set.
  static int ExchangeSystem(const Zctuple &name, const Zctuple &newValue,
                            Zctuple &oldValue);

  // Errors ------------------------------------------------------------------

  /// The library's text of an error number; "" when it has none.
  static std::string GetErrorText(int libraryError);
  /// The library's extended information about the calling thread's last
  /// failed operator. True when a complete record was there; then each
  /// non-null output is filled.
  static bool GetExtendedErrorInfo(int64_t *code, std::string *message,
                                   std::string *operatorName);

  // Version information ----------------------------------------------------

  static void LoadVersionInfo();
  static std::string GetFileVersion();
  static std::string GetLastUpdate();

  // Operator information ----------------------------------------------------

  /// The library's information slot of an operator; failing "chapter" and
  /// "short" queries give a translated substitute text, other slots an
  /// empty tuple.
  static void GetOperatorInfo(const Zctuple &name, const Zctuple &slot,
                              Zctuple &out);
  /// The same as one text, elements joined by line feeds.
  static void GetOperatorInfoText(std::string &out, const Zctuple &name,
                                  const Zctuple &slot);
  static void GetOperatorShortDescription(std::string &out,
                                          const Zctuple &name);
  static void GetOperatorShortDescription(std::string &out, const char *name);
  static void GetOperatorChapter(const Zctuple &name, Zctuple &out);
  /// A parameter's "description", joined by line feeds; "" on failure.
  static void GetParamDescription(std::string &out, const Zctuple &opName,
                                  const Zctuple &paramName);
  /// Appends the languages whose help files are complete and the kinds
  /// missing from languages installed in part; returns the size of
  /// `languages`.
  static int FindHelpLanguages(std::list<std::string> &languages,
                               std::list<std::string> &missingKinds);

  // Descriptions of library operators ---------------------------------------

  /// Number of library operators (size of the description table).
  int GetOperatorCount() const { return m_operatorCount; }
  /// The operator's description, built on first use; owned by the proxy.
  ZenOperatorDescr *GetOperatorDescr(int index);
  /// Builds the description unless present: 0 when present or built from
  /// the library's information, 1 when the substitute was built.
  int CreateOperatorDescr(int index);
  /// The four parameter counts in class order; returns 0.
  int GetOperatorParamCounts(int index, int64_t counts[4]) const;
  ZenParamDescr *AddParamDescr(ZenOperatorDescr *descr, int paramClass,
                               int index, const char *name,
                               const char *typeText, const char *semType);
  void AddParamDescr(ZenOperatorDescr *descr, int paramClass, int index,
                     const std::string &name, const std::string &typeText,
                     const std::string &semType);
  void SetOperatorWarning(ZenOperatorDescr *descr);
  int InitFallbackDescr(ZenOperatorDescr *descr);
  /// Window-operator kind of an operator by its name; `firstIsWindow` tells
  /// whether its first input control parameter has the semantic type
  /// "window".
  static int WindowOperatorKind(const std::string &name, bool firstIsWindow);

  // Lookup of library operators ----------------------------------------------

  /// The library's number of the operator; -1 when unknown.
  static int FindOperatorIndex(const char *name);
  /// The library's name of the operator (library-owned), or null.
  static const char *GetOperatorName(int index);
  /// Adds the non-obsolete operators matching `pattern`: names beginning
  /// with it to `prefix`, names holding it further on to `further`.
  static void CollectOperatorNames(const std::string &pattern,
                                   std::multiset<std::string> *prefix,
                                   std::multiset<std::string> *further);
  /// Appends the operators once per parameter of `paramClass` whose
  /// semantic type contains `text`.
  static void CollectOperatorsBySemType(const std::string &text,
                                        int paramClass,
                                        std::list<std::string> &out,
                                        bool sort);

  // Object classes and handle files (ZenObjectClass.cpp, ZenHandleFiles.cpp)

  /// Class code of an object tuple (ZenObjectClass.h). A negative `count`
  /// is replaced by the library's count; `semTypeId` receives the iconic
  /// semantic-type id of the class, or -1.
  static uint32_t ClassifyObject(Zkey key, int64_t &count, int32_t &semTypeId);
  /// Type bits of one object: 4, 8, 0x4008 (empty region), 16 ... 256 or 2.
  static uint32_t GetSingleObjectClass(Zkey key, int32_t &semTypeId);
  /// Extensions the operator proposes for its file-name parameters (input
  /// and output control), in order, duplicates kept.
  static std::list<std::string>
  GetOperatorFileExtensions(const std::string &operatorName);

private:
  ZenZarvik();
  /// Chooses the help language, checks the help files and prepares the
  /// library; throws ZenException 21011 on failure.
  void Initialize();
  void CheckOperatorIndex(int index) const;
  static std::recursive_mutex &ProxyLock();

  std::unique_ptr<std::atomic<ZenOperatorDescr *>[]> m_operators;
  int m_operatorCount = 0;
  std::unique_ptr<ZenZarvikOpInfoHelper> m_infoHelper;
  std::string m_helpLanguage;

  static std::atomic<ZenZarvik *> s_instance;
};

#endif
