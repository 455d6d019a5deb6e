//===- ZenXmlProcFormat.h - One procedure in the XML file form --*- C++ -*-===//
//
// Programs, procedure files and procedure libraries share one XML form
// (file version "1.2", root "zephrel"); each procedure is one "procedure"
// element with "interface", "body" (or the enciphered "xb" in its place)
// and "docu". These routines read such an element into a procedure and
// write a procedure as one. Reading is tolerant: unknown elements and
// attributes are skipped and missing ones take their defaults.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENXMLPROCFORMAT_H
#define ZENGINE_CODEMODEL_ZENXMLPROCFORMAT_H

#include <libxml/tree.h>

#include <string>

class ZenProcedure;
struct ZenNameChecksum;

/// Root element, file version and extensions of the XML form.
extern const char *const ZenXmlRootName;    // "zephrel"
extern const char *const ZenXmlFileVersion; // "1.2"

// Element helpers -----------------------------------------------------------

/// Whether `node` is an element named `name` (any element for null).
bool ZenXmlIsElement(xmlNodePtr node, const char *name);
/// The first element child of that name; null when there is none.
xmlNodePtr ZenXmlFirstChild(xmlNodePtr parent, const char *name);
/// An attribute's value; "" when it is absent.
std::string ZenXmlAttribute(xmlNodePtr element, const char *name);
bool ZenXmlHasAttribute(xmlNodePtr element, const char *name);
/// Content of the element's first child node when that is text; `found`
/// (may be null) tells whether there was one.
std::string ZenXmlFirstText(xmlNodePtr element, bool *found = nullptr);
/// The "file_version" of the document's root; "" when absent.
std::string ZenXmlRootFileVersion(xmlNodePtr node);
/// Appends an element with `text` (escaped, so "&" stays a character);
/// 20030 when libxml2 cannot make it.
xmlNodePtr ZenXmlAddElement(xmlNodePtr parent, const char *name,
                            const std::string *text = nullptr);

// Reading -------------------------------------------------------------------

/// Refuses a procedure name read from a file that is no identifier (empty,
/// leading digit, other characters than letters, digits and "_"; reserved
/// words pass), so names like "../x" never reach file paths. Raises
/// ZenException `code` naming the name and `fileName`.
void ZenCheckProcNameFromFile(const std::string &name, int code,
                              const std::string &fileName);

/// The procedure's signature from the element's first "interface" child;
/// without one the procedure gets an empty signature. 20019 for a null
/// procedure.
void ReadProcInterfaceFromXmlNode(ZenProcedure *procedure,
                                  xmlNodePtr procElement);
/// The lines of the element's last "body" (or of the deciphered last "xb",
/// which locks the procedure), linked afterwards; `oldLoops` marks for loops
/// that write their index variable, as files of major version below 11
/// need. The procedure's change channels are muted meanwhile and 1071
/// announces the new body. 20019 for a null procedure.
void ReadProcBodyFromXmlNode(ZenProcedure *procedure, xmlNodePtr procElement,
                             bool oldLoops);
/// Installs the element's first "docu" child as the procedure's
/// documentation; nothing without one. 20019 for a null procedure.
void ReadProcDocuFromXmlNode(ZenProcedure *procedure, xmlNodePtr procElement);

/// Every line feed removed except those whose nearest preceding non-blank
/// character is a backslash (the text's first character always counts).
std::string RemoveUnescapedLineBreaks(const std::string &text);

// Writing -------------------------------------------------------------------

struct ZenXmlWriteOptions {
  /// Store each line's text rebuilt from its parts.
  bool renderLineText = false;
  /// Accumulator of the "cs" attribute, or null.
  ZenNameChecksum *checksum = nullptr;
};

/// Appends the procedure's "procedure" element to `parent`; null procedure
/// writes nothing. A protected procedure's body is enciphered into "xb".
/// `docuFlag` is handed on to the documentation writer.
xmlNodePtr WriteProcToXmlNode(xmlNodePtr parent, ZenProcedure *procedure,
                              const ZenXmlWriteOptions &options, int docuFlag);
void WriteProcInterfaceToXmlNode(xmlNodePtr procElement,
                                 ZenProcedure *procedure,
                                 ZenNameChecksum *checksum);
xmlNodePtr WriteProcBodyToXmlNode(xmlNodePtr procElement,
                                  ZenProcedure *procedure,
                                  const ZenXmlWriteOptions &options);
/// The documentation as the "docu" child; a procedure without one gets the
/// element made from its signature (name, short description, chapters).
xmlNodePtr WriteProcDocuToXmlNode(xmlNodePtr procElement,
                                  ZenProcedure *procedure, int docuFlag);

#endif
