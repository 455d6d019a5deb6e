//===- ZenEmbeddedStylesheet.h - XSL stylesheets built in ------*- C++ -*-===//
//
// The stylesheets of the reference output are compiled into the engine
// (from resources/xsl); they are looked up by their file name.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENEMBEDDEDSTYLESHEET_H
#define ZENGINE_CODEMODEL_ZENEMBEDDEDSTYLESHEET_H

/// The NUL-terminated text of the embedded stylesheet of exactly that file
/// name, or null.
const char *LookupEmbeddedStylesheet(const char *fileName);

#endif
