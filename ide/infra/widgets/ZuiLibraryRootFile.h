//===- ZuiLibraryRootFile.h - A file name in the vision library's root -*- C++ -*-===//
#ifndef ZEPH_IDE_WIDGETS_ZUILIBRARYROOTFILE_H
#define ZEPH_IDE_WIDGETS_ZUILIBRARYROOTFILE_H

#include <QString>

/// `fileName` in the library's installation root: the start name of export
/// file dialogs. The user's home directory when the root is unknown.
QString LibraryRootFilePath(const char *fileName);

#endif
