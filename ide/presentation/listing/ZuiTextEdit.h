//===- ZuiTextEdit.h - The plain-text edit of the listing -------*- C++ -*-===//
//
// Beyond a plain text edit: the standard undo, redo, copy, cut and paste
// keys go to the program-level actions (program lines, not only text),
// nested key handling is refused, the current line is framed, input is
// limited to moving around while a remote engine is attached, and dropped
// program, image and data files go to the main window.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ZUITEXTEDIT_H
#define ZEPH_IDE_PRESENTATION_LISTING_ZUITEXTEDIT_H

#include <QPlainTextEdit>

#include <functional>

class ZuiTextEdit : public QPlainTextEdit {
  Q_OBJECT

public:
  /// Where the routed keys and file drops go; the main window installs
  /// them. A missing route drops the key.
  struct Routes {
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void()> copy;
    std::function<void()> cut;
    std::function<void()> paste;
    std::function<void(QDragEnterEvent *)> mainDragEnter;
    std::function<void(QDropEvent *)> mainDrop;
  };
  static void SetRoutes(Routes routes);
  static const Routes &GetRoutes();

  explicit ZuiTextEdit(QWidget *parent = nullptr);

  bool IsInDoubleClick() const { return m_inDoubleClick; }

Q_SIGNALS:
  void DoubleClicked();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  /// The acceptance rule of drag enter and drag move.
  static void AcceptDrag(QDragMoveEvent *event);

  bool m_inDoubleClick = false;
  bool m_inKeyPress = false;
};

#endif
