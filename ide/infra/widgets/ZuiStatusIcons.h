//===- ZuiStatusIcons.h - Status icon, logo, icon buttons, menu check boxes -*- C++ -*-===//
//
// Small widgets of the main window's status bar and menus: the animated
// execution status with a second view of the same animation, the logo
// button, a passive icon button, and a real check box for a checkable
// action in a menu.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUISTATUSICONS_H
#define ZEPH_IDE_WIDGETS_ZUISTATUSICONS_H

#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>

class QCheckBox;
class QLabel;
class QMenu;
class QMovie;

class ZuiStatusViewIcon : public QWidget {
  Q_OBJECT
public:
  enum State { Idle = 0, Stopping = 1, Running = 2 };
  explicit ZuiStatusViewIcon(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

  void SetState(int state);
  int GetState() const { return m_state; }
  QMovie *GetMovie() const { return m_movie; }
  QLabel *GetIconLabel() const { return m_label; }
  QSize sizeHint() const override { return QSize(16, 16); }

private:
  int m_state = Idle;
  QLabel *m_label;
  QMovie *m_movie;
};

/// A second view of a status icon's animation (the status bar shows it).
class ZuiStatusViewIconProxy : public QWidget {
  Q_OBJECT
public:
  ZuiStatusViewIconProxy(ZuiStatusViewIcon *icon, QWidget *parent = nullptr,
                         Qt::WindowFlags flags = {});
  QSize sizeHint() const override { return m_size; }
  QLabel *GetLabel() const { return m_label; }

private:
  QLabel *m_label;
  QSize m_size;
};

class ZuiLogoLabel : public QToolButton {
  Q_OBJECT
public:
  explicit ZuiLogoLabel(QWidget *parent = nullptr);
  void SetUrl(const QUrl &url) { m_url = url; }
  QUrl GetUrl() const { return m_url; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QUrl m_url;
};

/// Shows its icon and never reacts or highlights.
class ZuiIconLabel : public QToolButton {
  Q_OBJECT
public:
  explicit ZuiIconLabel(QWidget *parent = nullptr);
  ZuiIconLabel(const QIcon &icon, const QSize &size, QWidget *parent = nullptr);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

void SetButtonIcon(QToolButton *button, const QIcon &icon, const QSize &size);

/// A menu entry with a real check box for a checkable action.
class ZuiWidgetAction : public QWidgetAction {
  Q_OBJECT
public:
  ZuiWidgetAction(QMenu *menu, QAction *action);
  QCheckBox *GetCheckBox() const { return m_checkBox; }

private:
  QCheckBox *m_checkBox;
};

#endif
