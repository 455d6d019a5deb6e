//===- ZenLoaderBase.h - Readers and writers of program files ---*- C++ -*-===//
//
// Programs, procedure files and procedure libraries are read and written by
// short-lived objects: one is made around its target for one operation,
// its main operation is called once, and it is destroyed. The main
// operation opens the file through a scope guard, picks the XML or the
// line-oriented form by the file name's extension and lets the guard close
// the file on every path.
//
// Writers never write over the old file directly: they write a temporary
// file beside it and rename it over the target only once everything was
// written and flushed, so a failed save leaves the old file as it was. The
// single name "-" stands for the standard output.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENLOADERBASE_H
#define ZENGINE_CODEMODEL_ZENLOADERBASE_H

#include "codemodel/files/ZenLegacyFormChecksum.h"
#include "utilities/ZenXml.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <string>

class ZenLoaderBase;
class ZenProcedure;
class ZenProcLibrary;
class ZenProgram;

/// Working record of one XML read or write.
struct ZenXmlFileContext {
  explicit ZenXmlFileContext(ZenLoaderBase *owner) : owner(owner) {}

  ZenLoaderBase *owner;
  ZenXml document;
  /// Set only while a writer computes the "cs" attribute.
  ZenNameChecksum *checksum = nullptr;
};

class ZenLoaderBase {
public:
  /// `readMode` 1 for readers; `utf8` and `withChecksum` matter to writers.
  ZenLoaderBase(const std::string &fileName, int readMode, int utf8,
                bool withChecksum);
  virtual ~ZenLoaderBase();
  ZenLoaderBase(const ZenLoaderBase &) = delete;
  ZenLoaderBase &operator=(const ZenLoaderBase &) = delete;

  /// Readers open the file; writers open a temporary file beside the
  /// target (or take the standard output for "-"). 21044 for an empty
  /// name, 21040 when the file cannot be opened.
  virtual void OpenFile();
  /// Closes the stream. A writer's temporary file that was not committed is
  /// removed, so the target stays as it was.
  virtual void CloseFile();
  /// Appends the procedures a writer writes; nothing for readers.
  virtual void CollectProcedures(std::list<ZenProcedure *> &out) const;

  const std::string &GetFileName() const { return fileName; }
  /// Modification time of the file in seconds; 0 when it cannot be queried.
  int64_t GetFileTime() const;
  void SetRenderLineText(bool on) { renderLineText = on; }
  FILE *GetFile() const { return file; }
  bool WritesToStdout() const;
  /// The record of the last XML operation; null before the first.
  ZenXmlFileContext *GetXmlContext() const { return xmlContext.get(); }
  /// The renames of the last program read: name in the file to new name.
  const std::map<std::string, std::string> &GetRenamedProcs() const {
    return renamedProcs;
  }

  /// Writes the document of the procedures CollectProcedures delivers to
  /// the open file; the dump's result (bytes, -1 on failure).
  int WriteXml(int docuFlag);

protected:
  /// Starts a new XML record, dropping the previous one.
  ZenXmlFileContext &NewXmlContext();
  /// Reads the open file into a new XML record; its root, or null when the
  /// file holds no document. 21020 for a file that is not well-formed.
  xmlNodePtr ReadXmlDocument();
  /// Makes the written file the target: flushes, syncs and renames the
  /// temporary file over it. Raises 21040 when any step fails or
  /// `dumpResult` reports a failed dump; the target is then unchanged. Only
  /// flushing for the standard output.
  void CommitFile(int dumpResult = 0);
  /// Lower-cased file name for the extension tests.
  std::string LowerFileName() const;
  /// Sets the library's current directory to the file's directory.
  void ChangeToFileDirectory() const;

  std::string fileName;
  int utf8;
  int readMode;
  FILE *file = nullptr;
  std::map<std::string, std::string> renamedProcs;
  bool renderLineText = false;
  bool withChecksum;
  std::unique_ptr<ZenXmlFileContext> xmlContext;

private:
  void OpenForWriting();
  void DiscardTempFile();

  // Writers: the temporary file and the file it replaces on commit.
  std::string m_tempName;
  std::string m_targetName;
};

/// Reads a program file (".zeph", ".zep": XML; any other name: the
/// line-oriented form). Modes: 0 and 1 load (0 also changes to the file's
/// directory), 2 inserts the main procedure's lines, 3 the local procedures,
/// 4 both, 5 both without marking the program as loading.
class ZenProgLoader : public ZenLoaderBase {
public:
  ZenProgLoader(const std::string &fileName, ZenProgram *program, int mode);
  ~ZenProgLoader() override;

  void OpenFile() override;
  void CloseFile() override;
  /// 0 for the XML form, else the line-oriented reader's result. A failed
  /// read raises and leaves the program as it was. Without a program, modes
  /// 0 and 1 make one, which GetProgram hands to the caller.
  virtual int ReadProgram(bool keepCurrentDir);

  ZenProgram *GetProgram() const { return program; }
  void SetInsertTarget(ZenProcedure *procedure, int64_t index) {
    insertProc = procedure;
    insertIndex = index;
  }

protected:
  int mode;
  ZenProgram *program;
  ZenProcedure *insertProc = nullptr;
  int64_t insertIndex = -1;

private:
  class InsertUndo;
  void ReadXml();
  /// Both passes over the procedure elements into `target`; `locked` tells
  /// whether the main procedure asks to lock the program.
  void ReadXmlInto(ZenProgram *target, xmlNodePtr root, bool oldLoops,
                   bool &locked, InsertUndo *undo);
  ZenProcedure *InsertTarget();
};

/// Reads one procedure file (".zphp", ".zph": XML; ".zpo": line-oriented).
class ZenExternProcLoader : public ZenLoaderBase {
public:
  explicit ZenExternProcLoader(ZenProcedure *procedure);
  ~ZenExternProcLoader() override;
  /// 0 read (or left unread as an inaccessible case-conflict file); 1 for
  /// a name without a procedure file extension.
  virtual int Read();

protected:
  void ReadXml();

  ZenProcedure *procedure;
};

/// Reads a procedure library (".zppl", ".kvtool", ".zpp", ".kvt").
class ZenProcLibLoader : public ZenLoaderBase {
public:
  explicit ZenProcLibLoader(ZenProcLibrary *library);
  /// Procedures of the earlier content that the file no longer has leave
  /// the external procedure manager and are deleted.
  ~ZenProcLibLoader() override;
  /// 0 read; 1 for a name without a library extension.
  virtual int Read();

protected:
  void ReadXml();

  ZenProcLibrary *library;
  std::list<ZenProcedure *> heldProcs;
};

/// Writes a program ("zeph", "zep": XML; any other name: line-oriented).
class ZenProgSaver : public ZenLoaderBase {
public:
  ZenProgSaver(ZenProgram *program, bool utf8, bool withChecksum);
  ~ZenProgSaver() override;
  void CollectProcedures(std::list<ZenProcedure *> &out) const override;
  /// 0 written. Failures raise; the program then keeps its modification
  /// counts and the old file stays as it was.
  virtual int Write();

protected:
  ZenProgram *program;
};

/// Writes a procedure file ("zphp", "zph": XML; "zpo": line-oriented).
class ZenExternProcSaver : public ZenLoaderBase {
public:
  ZenExternProcSaver(ZenProcedure *procedure, bool utf8, bool withChecksum);
  ~ZenExternProcSaver() override;
  void CollectProcedures(std::list<ZenProcedure *> &out) const override;
  /// 0 written; 1 for a name without a procedure file extension (no file
  /// is created then).
  virtual int Write();

protected:
  ZenProcedure *procedure;
};

/// Writes a procedure library ("zppl", "zpp", "kvtool", "kvt").
class ZenProcLibSaver : public ZenLoaderBase {
public:
  ZenProcLibSaver(ZenProcLibrary *library, bool withChecksum);
  ~ZenProcLibSaver() override;
  void CollectProcedures(std::list<ZenProcedure *> &out) const override;
  /// 0 written; 1 for a name without a library extension.
  virtual int Write();

protected:
  /// Fills the open file with the library document; the dump's result.
  int WriteLibraryXml();

  ZenProcLibrary *library;
};

#endif
