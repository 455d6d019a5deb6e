//===- ZuiFileKinds.h - What a file is, by its name -------------*- C++ -*-===//
//
// Predicates and mappings over file names (no file is opened), the image
// directory scan, and the save-dialog filter that fits an iconic value.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIFILEKINDS_H
#define ZEPH_IDE_GUI_ZUIFILEKINDS_H

#include <QString>

#include <string>
#include <vector>

class ZenZobject;

extern const std::vector<std::string> ProgramFileExtensions;
extern const std::vector<std::string> LibraryFileExtensions;
extern const std::vector<std::string> FileExtensionSets;

/// Whether the lower-cased name ends with one of the lower-cased extensions.
bool FileHasExtensionIn(const std::string &fileName, const std::vector<std::string> &extensions);

bool IsDictFileName(const QString &fileName);
bool IsDlModelFileName(const QString &fileName);
bool Is3dModelFileName(const QString &fileName);
bool IsReadableDataFile(const QString &fileName);
bool IsOcrTrainingFileName(const QString &fileName);
bool IsImageFileName(const QString &fileName);
bool IsProgramFileName(const QString &fileName);
bool IsLibraryFileName(const QString &fileName);
bool IsProcedureFileName(const QString &fileName);

/// Whether the directory or one below it holds an image file. Symbolic
/// links to directories are not followed, so a link loop cannot recurse
/// without end.
bool DirContainsImageFiles(const QString &directory);
/// The library's writer format for the name, or null.
const char *GetImageFormatFromFileName(const QString &fileName);
QString GetIconicObjectFileFilter(const ZenZobject &value);

#endif
