//===- ZuiOperatorFileParams.h - File names as operator parameters -*- C++ -*-===//
//
// Operators that read or write files take their names as string
// parameters. Here: which library directory belongs to an operator's files,
// a chosen path turned into program text (quoted, forward slashes, relative
// to that directory or to the current one when the user wants relative
// paths), the reverse search for the file a parameter value names, the
// dialog filter from the library's extension information, and the file
// choosers that remember the last directory in "OperatorLastDir".
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIOPERATORFILEPARAMS_H
#define ZEPH_IDE_GUI_ZUIOPERATORFILEPARAMS_H

#include <QString>
#include <QStringList>

#include <string>

class QWidget;
class ZenParamDescr;
class ZenTuple;

bool IsImageFileOperator(const std::string &op);
bool Is3dModelFileOperator(const std::string &op);
bool IsCalibFileOperator(const std::string &op);
bool IsOcrFileOperator(const std::string &op);
bool IsFilterFileOperator(const std::string &op);
bool IsLutFileOperator(const std::string &op);

/// The chosen path as program text; true when it was made relative.
bool ConvertPathForProgramCode(const QString &path, QString &out, bool isDirectory,
                               const std::string &op);
/// 0 when the value is an absolute path, else 1 with the path found.
int ResolveFileParamPath(const QString &value, QString &out, const std::string &op);
QString BuildSuitableFilesFilter(const ZenTuple &extensions, const ZenTuple &descriptions,
                                 const QString &semType, QString &selectedFilter);

QStringList ChooseFilesForParam(QString &startPath, QString &filter, const QString &kind,
                                QString *selectedFilter, QWidget *parent, bool multiple);
QString ChooseFileForOperatorParam(const QString &value, const QString &semType,
                                   const std::string &op, const QString &filter, QWidget *parent,
                                   bool asDirectory);
QString ChooseFileForParam(const QString &value, const ZenParamDescr *param, QWidget *parent,
                           bool asDirectory);
QString ChooseFileToRead(const QString &startPath, const QString &patterns,
                         const QString &description, QWidget *parent);

/// The library directory of the operator's files ("" for none), ending
/// with "/"; library root and example directory as the library names them.
QString OperatorFileDirectory(const std::string &op);

#endif
