//===- ZuiSpinBox.h - Spin boxes that wait for complete input ---*- C++ -*-===//
//
// Unless immediate, the value signals are held back while the user types:
// an expensive update runs once on Return, Enter, the arrow keys or focus
// loss, not at every keystroke. Arrow clicks and the wheel are not held.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUISPINBOX_H
#define ZEPH_IDE_WIDGETS_ZUISPINBOX_H

#include <QDoubleSpinBox>
#include <QSpinBox>

/// The key and focus handling both spin boxes share.
class ZuiHeldBackInput {
public:
  /// Whether a key press passes the signals through.
  static bool KeyPasses(bool immediate, int key);
};

class ZuiSpinBox : public QSpinBox {
public:
  explicit ZuiSpinBox(QWidget *parent = nullptr, bool immediate = false);
  bool IsImmediate() const { return m_immediate; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  const bool m_immediate;
};

class ZuiDoubleSpinBox : public QDoubleSpinBox {
  Q_OBJECT
public:
  explicit ZuiDoubleSpinBox(QWidget *parent = nullptr, bool immediate = false);
  bool IsImmediate() const { return m_immediate; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private slots:
  void EditFinishedSlot();

private:
  const bool m_immediate;
};

#endif
