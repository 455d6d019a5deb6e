//===- ZuiClipboard.h - Program lines on the system clipboard ---*- C++ -*-===//
//
// A copy puts the lines' text as plain text on the clipboard, and beside it
// a payload in the program's own format: the lines as operator names with
// parameter texts, the local procedures they call (interface, body and
// documentation) and the directories of the external procedures and
// libraries they call. A paste always inserts the plain text (the listing
// editor turns it into program lines); the payload decides what happens
// around it: the called local procedures can come along into the program,
// renamed when their names are taken, and missing procedure paths are
// offered. The payload travels between processes, so reading it is bounded
// and its names are checked before they are used.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_CLIPBOARD_ZUICLIPBOARD_H
#define ZEPH_IDE_CLIENT_CLIPBOARD_ZUICLIPBOARD_H

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QClipboard;
class QMimeData;
class QPlainTextEdit;
class QWidget;
class ZenProcedure;
class ZenProcLine;
class ZenProgram;
class ZuiCommand;
class ZuiPayloadReader;
class ZuiPayloadWriter;

/// Where a paste goes: the procedure of a program window's listing editor,
/// its text view, the window (parent of questions) and the editor's
/// current program line.
struct ZuiPasteTarget {
  ZenProcedure *procedure = nullptr;
  QPlainTextEdit *edit = nullptr;
  QWidget *window = nullptr;
  std::function<int()> currentLine;
};

class ZuiClipboard {
  Q_DECLARE_TR_FUNCTIONS(ZuiClipboard)

public:
  static constexpr const char *MimeType = "application/zephrel";
  static constexpr const char *OlderMimeType = "application/zeph";
  static constexpr int32_t FormatVersion = 101;

  /// The one clipboard object, made on first use.
  static ZuiClipboard *Instance();
  virtual ~ZuiClipboard();
  ZuiClipboard(const ZuiClipboard &) = delete;
  ZuiClipboard &operator=(const ZuiClipboard &) = delete;

  /// Puts the lines (null entries skipped) on the clipboard with `text`
  /// as their text; an empty text is built from the lines.
  void Copy(const std::vector<ZenProcLine *> &lines, const QString &text);
  /// Reads the clipboard's payload and inserts the text into the target.
  void Paste(const ZuiPasteTarget &target);

  /// The payload of a copy (also what Copy puts on the clipboard).
  QByteArray WritePayload(const std::vector<ZenProcLine *> &lines, const QString &text);
  /// Replaces the read state by what `mime` carries.
  void ReadMimeData(const QMimeData *mime);

  // The read state of the last paste.
  int GetVersion() const { return m_version; }
  const std::vector<ZenProcLine *> &GetPastedLines() const { return m_lines; }
  const std::vector<ZenProcedure *> &GetPastedProcedures() const { return m_procedures; }
  const std::list<std::string> &GetProcedurePaths() const { return m_paths; }
  const QString &GetCopiedText() const { return m_copiedText; }

  /// Whether the text's logical lines are the pasted lines and one of them
  /// calls a pasted procedure by name.
  bool TextHasProcedureCalls(const QString &text) const;
  /// The pasted procedures to insert into `program`, and the renames of
  /// those whose names are taken (old name -> new name).
  bool CollectProceduresToPaste(ZenProgram *program, std::vector<ZenProcedure *> &procedures,
                                std::map<std::string, std::string> &renames) const;
  /// Children of `macro` that insert copies of the procedures.
  static void InsertProcedures(ZuiCommand *macro, ZenProgram *program,
                               const std::vector<ZenProcedure *> &procedures,
                               const std::map<std::string, std::string> &renames, int line);
  /// The text with calls of renamed procedures at the starts of text lines
  /// renamed.
  static QString ApplyRenames(QString text, const std::map<std::string, std::string> &renames);

private:
  ZuiClipboard();
  void ClearReadState();
  void PasteText(const ZuiPasteTarget &target);
  void OfferProcedurePaths(QWidget *window);

  // Writing.
  static void WriteLine(ZuiPayloadWriter &out, ZenProcLine *line);
  static void WriteProcedure(ZuiPayloadWriter &out, ZenProcedure *procedure);
  // Reading.
  void ReadPayload(const QByteArray &payload);
  static ZenProcLine *ReadLine(ZuiPayloadReader &in, bool inBody);
  static ZenProcedure *ReadProcedure(ZuiPayloadReader &in, bool create);
  static void ReadParameter(ZuiPayloadReader &in, ZenProcedure *procedure, int group, int index);

  QClipboard *m_clipboard;
  int m_version = 0;
  std::vector<ZenProcedure *> m_procedures; // owned
  std::vector<ZenProcLine *> m_lines;       // owned
  std::list<std::string> m_paths;
  QString m_copiedText;
};

#endif
