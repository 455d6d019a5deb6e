//===- ZuiOperatorWndForm.h - The widgets of the operator window -*- C++ -*-===//
//
// Every widget of the operator window, built in code with the object names
// that tests, style sheets and the layout of the window rely on.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_OPERATORWINDOW_ZUIOPERATORWNDFORM_H
#define ZEPH_IDE_OPERATORWINDOW_ZUIOPERATORWNDFORM_H

class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;
class ZuiComboBox;
class ZuiIconLabel;
class ZuiLineEdit;

class Ui_ZuiOperatorWnd {
public:
  void setupUi(QWidget *window);
  void retranslateUi(QWidget *window);

  QVBoxLayout *verticalLayout = nullptr;
  QLabel *LabelOperator = nullptr;
  ZuiComboBox *OperatorComboBox = nullptr;
  QCheckBox *AutoInsertBlockCheckBox = nullptr;
  QGroupBox *GroupBoxShortDescr = nullptr;
  QLabel *LabelOperatorType = nullptr;
  QLabel *LabelShortDescr = nullptr;
  QGroupBox *GroupBoxWarning = nullptr;
  QFrame *FrameWarning = nullptr;
  QLabel *TextWarning = nullptr;
  QCheckBox *CheckBoxForWithInternalIndex = nullptr;
  QFrame *ParameterFrame = nullptr;
  QLabel *label = nullptr;
  QToolButton *OneColumnButton = nullptr;
  QToolButton *TwoColumnButton = nullptr;
  QFrame *ParameterAreaFrame = nullptr;
  QGridLayout *gridLayout_5 = nullptr;
  ZuiIconLabel *IconicParameterIcon = nullptr;
  ZuiIconLabel *ControlParameterIcon = nullptr;
  QScrollArea *IconicParameterArea = nullptr;
  QScrollArea *ControlParameterArea = nullptr;
  QWidget *WidgetAdvancedParOptions = nullptr;
  QToolButton *ButtonAdvancedParOptions = nullptr;
  QLabel *LabelAdvancedParOptions = nullptr;
  QWidget *WidgetParStartOptions = nullptr;
  QCheckBox *CheckBoxParStart = nullptr;
  QLabel *LabelThreadHandle = nullptr;
  ZuiLineEdit *LineEditThreadHandle = nullptr;
  QLabel *LabelThreadHandleSemType = nullptr;
  QPushButton *OkButton = nullptr;
  QPushButton *EnterButton = nullptr;
  QPushButton *ApplyButton = nullptr;
  QPushButton *CancelButton = nullptr;
  QPushButton *HelpButton = nullptr;
};

#endif
