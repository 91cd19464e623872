// Inside the window layer only (includes Qt): the few widget classes that
// need their own event handling. None declares signals, so no moc is needed.
#pragma once

#include "ui/types.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QRadioButton>
#include <QWidget>

class QLabel;

namespace ui::detail {

class ClientArea;

// The frame window: menu bar on top, client area below.
class DialogWidget : public QWidget {
public:
  DialogWidget(Dialog d, QWidget* owner, Qt::WindowFlags f);
  QWidget* client() const;
  void setMenuBarWidget(QWidget* bar); // nullptr removes it
  QWidget* menuBarWidget() const { return bar_; }
  int menuBarHeight() const;
  void relayout();

protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  Dialog d_;
  ClientArea* client_ = nullptr;
  QWidget* bar_ = nullptr;
};

// The client area: the parent of every control; reports its size.
class ClientArea : public QWidget {
public:
  ClientArea(Dialog d, QWidget* parent);
  void placeStatusBars();

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  Dialog d_;
};

// An option button that a click only ever checks; the group is kept by the
// layer, so the program may also uncheck every member.
class OptionButton : public QRadioButton {
public:
  using QRadioButton::QRadioButton;

protected:
  void nextCheckState() override { setChecked(true); }
};

// A check box drawn by the layer where Qt's own cannot follow the style:
// the text left of the box, right-aligned text, text wrapped at words.
// The whole control takes clicks, as a Windows check box does.
class CheckBox : public QCheckBox {
public:
  CheckBox(unsigned flags, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* e) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
  unsigned flags_;
};

// A drop-down list that reports opening and closing.
class ComboBox : public QComboBox {
public:
  ComboBox(Dialog d, int key, QWidget* parent);
  void showPopup() override;
  void hidePopup() override;

private:
  Dialog d_;
  int key_;
};

// Shows a picture and reports the mouse in its own (inner) pixels.
class DrawingArea : public QFrame {
public:
  DrawingArea(Dialog d, int key, bool stretch, QWidget* parent);
  void setImage(QImage img);

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
  void report(QMouseEvent* e, MouseKind kind);
  Dialog d_;
  int key_;
  bool stretch_;
  QImage image_;
};

// Parts of given widths along the bottom of the client area.
class StatusBarWidget : public QFrame {
public:
  explicit StatusBarWidget(QWidget* parent);
  void setParts(const std::vector<int>& widths);
  void setPartText(int part, const QString& text);
  QString partText(int part) const;
  int partCount() const { return static_cast<int>(labels_.size()); }
  static int barHeight() { return 20; }
  void placeInParent();

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  void layoutParts();
  std::vector<int> widths_;
  std::vector<QLabel*> labels_;
};

// Qt image views of BGRA bytes: opaque for drawing surfaces; with alpha for
// icons and images unless every alpha byte is 0 (pictures drawn without an
// alpha channel), which would otherwise show nothing.
QImage opaqueImage(int w, int h, const std::uint8_t* bgra);
QImage imageWithAlpha(int w, int h, const std::uint8_t* bgra);

} // namespace ui::detail
