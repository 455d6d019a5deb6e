//===- ZuiExceptionText.h - The text of an error for the user ---*- C++ -*-===//
//
// Every error the user sees has one layout: the code's text, where in the
// program it happened, then a block that depends on the code (the library's
// text and number, the failed internal operation, the thrown value).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIEXCEPTIONTEXT_H
#define ZEPH_IDE_GUI_ZUIEXCEPTIONTEXT_H

#include <QString>

class ZbException;

/// The user text of an exception. For library errors it caches the block it
/// built in the exception's shared record, so copies show the same text
/// without asking the library again. Any thread may call it.
QString ZbExceptionToText(ZbException &exception);

#endif
