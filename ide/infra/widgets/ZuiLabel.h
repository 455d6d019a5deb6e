//===- ZuiLabel.h - A label that elides or grows ----------------*- C++ -*-===//
//
// Either elides its text to its width, or grows with its text and keeps its
// width for a while before it may shrink (so a status text does not make
// the layout jump). Can show a progress bar behind the text.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUILABEL_H
#define ZEPH_IDE_WIDGETS_ZUILABEL_H

#include <QLabel>
#include <QTimer>

class ZuiLabel : public QLabel {
  Q_OBJECT
public:
  explicit ZuiLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
  ZuiLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = {});

  void SetText(const QString &text);
  QString GetFullText() const { return m_fullText; }
  void SetGrowMode(bool grow);
  void SetShrinkDelay(int milliseconds);
  void SetMinimumWidth(int pixels);
  void SetRange(double minimum, double maximum);
  void SetValue(double value, bool repaintNow);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void clicked();
  void DoubleClicked();

public slots:
  void DecreaseWidth();

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void Init();

  Qt::TextElideMode m_elideMode = Qt::ElideRight;
  QString m_fullText;
  bool m_growMode = false;
  int m_shrinkDelay = 1000;
  int m_minimumWidth = 10;
  QTimer m_shrinkTimer;
  double m_rangeMinimum = 0;
  double m_rangeMaximum = 0;
  double m_value = 0;
};

#endif
