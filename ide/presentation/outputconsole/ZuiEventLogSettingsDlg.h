//===- ZuiEventLogSettingsDlg.h - Output console preferences -------*- C++ -*-===//
//
// How many entries the console keeps and which categories it shows. The
// dialog knows nothing of the console: it reports each change through its
// two signals, and the console applies it at once.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_OUTPUTCONSOLE_ZUIEVENTLOGSETTINGSDLG_H
#define ZEPH_IDE_OUTPUTCONSOLE_ZUIEVENTLOGSETTINGSDLG_H

#include <QWidget>

#include <cstddef>
#include <map>

class QCheckBox;
class QSpinBox;

class ZuiEventLogSettingsDlg : public QWidget {
  Q_OBJECT
public:
  explicit ZuiEventLogSettingsDlg(int numEntries, QWidget *parent = nullptr);

  static void RegisterWindowKind();

  /// Sets the box without a CategoryClicked echo.
  void SetCategoryChecked(int category, bool on);
  QCheckBox *CategoryBox(int category) const;
  QSpinBox *NumEntriesSpinBox() const { return spinBox; }

signals:
  void CategoryClicked(int category, bool checked);
  void NumEventEntriesChanged(size_t numEventEntries);

public slots:
  void NumEntriesChangedSlot(int value);
  void CategoryClickedSlot();

private:
  QSpinBox *spinBox;
  std::map<int, QCheckBox *> categoryBoxes;
  std::map<QCheckBox *, int> boxCategories;
};

#endif
