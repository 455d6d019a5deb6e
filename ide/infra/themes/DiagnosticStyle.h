//===- DiagnosticStyle.h - A style that names every widget ------*- C++ -*-===//
//
// For diagnosis only (setting "DbgDispWdgNamesAndBorders"): every drawn
// control gets a red border and a light tint, and its widget the tool tip
// "<class>: <object name>".
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_THEMES_DIAGNOSTICSTYLE_H
#define ZEPH_IDE_THEMES_DIAGNOSTICSTYLE_H

#include <QProxyStyle>

class DiagnosticStyle : public QProxyStyle {
  Q_OBJECT
public:
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
};

#endif
