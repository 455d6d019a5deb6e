//===- ZenXmlChars.h - Owner of one libxml2-allocated string ----*- C++ -*-===//

#ifndef ZENGINE_UTILITIES_ZENXMLCHARS_H
#define ZENGINE_UTILITIES_ZENXMLCHARS_H

#include <libxml/xmlmemory.h>
#include <libxml/xmlstring.h>

class ZenXmlChars {
public:
  explicit ZenXmlChars(xmlChar *chars = nullptr) : m_chars(chars) {}
  ZenXmlChars(const ZenXmlChars &) = delete;
  ZenXmlChars &operator=(const ZenXmlChars &) = delete;
  ~ZenXmlChars() { Free(); }

  /// Takes ownership of `chars`, freeing the string held unless it is the
  /// same one.
  ZenXmlChars &operator=(xmlChar *chars) {
    if (chars != m_chars) {
      Free();
      m_chars = chars;
    }
    return *this;
  }

  xmlChar *Get() const { return m_chars; }
  /// The string as text; null when there is none.
  const char *CStr() const { return reinterpret_cast<const char *>(m_chars); }

private:
  void Free() {
    if (m_chars)
      xmlFree(m_chars);
    m_chars = nullptr;
  }

  xmlChar *m_chars;
};

#endif
