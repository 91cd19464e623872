// The layer's own widget classes: frame window, client area, drop-down list,
// drawing surface and status bar.
#include "ui/widgets_internal.h"

#include "ui/dialog.h"
#include "ui/registry_internal.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>

namespace ui::detail {

// ---- frame window ---------------------------------------------------------

DialogWidget::DialogWidget(Dialog d, QWidget* owner, Qt::WindowFlags f)
    : QWidget(owner, f), d_(d) {
  // The client area is a child of the frame, and both carry the dialog's tag with key 0. The event
  // router filters both of them.
  client_ = new ClientArea(d, this);
  tag(this, d, 0);
  tag(client_, d, 0);
  installEventFilter(eventRouter());
  client_->installEventFilter(eventRouter());
}

QWidget* DialogWidget::client() const { return client_; }

int DialogWidget::menuBarHeight() const {
  if (!bar_) return 0;
  // A bar that wraps its items reports its height for the current width; otherwise the height of
  // its size hint is used.
  return bar_->hasHeightForWidth() ? bar_->heightForWidth(width()) : bar_->sizeHint().height();
}

void DialogWidget::setMenuBarWidget(QWidget* bar) {
  bar_ = bar;
  if (bar_) bar_->show();
  relayout();
}

void DialogWidget::relayout() {
  const int barH = menuBarHeight();
  if (bar_) bar_->setGeometry(0, 0, width(), barH);
  // The client area starts below the bar and takes the remaining height, never negative. For
  // example, a 100-pixel window with a 25-pixel bar gives the client 75 pixels.
  client_->setGeometry(0, barH, width(), std::max(0, height() - barH));
  // A hidden window gets its resize events only when shown; the bars must
  // be in place for anyone who asks before that.
  client_->placeStatusBars();
}

void DialogWidget::resizeEvent(QResizeEvent*) { relayout(); }

void DialogWidget::closeEvent(QCloseEvent* e) {
  // The callback decides; a dialog without one simply ends.
  e->ignore();
  auto w = detail::window(d_);
  // When the handle's window is gone, the close is dropped.
  if (!w) return;
  if (!w->proc) {
    closeDialog(d_, 0);
    return;
  }
  Message m;
  m.kind = Msg::Close;
  deliver(d_, m);
}

bool DialogWidget::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
    auto w = detail::window(d_);
    if (w) {
      Message m;
      if (e->type() == QEvent::WindowDeactivate) {
        Dialog fd;
        int key = 0;
        // On deactivation, the focused control's key is remembered only if that control belongs to
        // this dialog. A focus widget in another window, or no focus widget, stores 0.
        w->savedFocus = tagOf(focusWidget(), fd, key) && fd == d_ ? key : 0;
        m.kind = Msg::Deactivate;
        deliver(d_, m);
      } else {
        m.kind = Msg::Activate;
        deliver(d_, m);
        // After Activate has been delivered, the remembered control gets the focus back and the
        // key is cleared. A later activation with no deactivation in between restores nothing.
        if (w->savedFocus != 0) {
          if (QWidget* fw = widget(d_, w->savedFocus)) fw->setFocus(Qt::ActiveWindowFocusReason);
          w->savedFocus = 0;
        }
      }
    }
  }
  // The activation events still pass on to QWidget, so Qt's own handling runs.
  return QWidget::event(e);
}

ClientArea::ClientArea(Dialog d, QWidget* parent) : QWidget(parent), d_(d) {}

void ClientArea::placeStatusBars() {
  auto w = detail::window(d_);
  if (!w) return;
  for (auto& [key, c] : w->controls)
    if (c->kind == Kind::StatusBar && c->widget) static_cast<StatusBarWidget*>(c->widget.data())->placeInParent();
}

void ClientArea::resizeEvent(QResizeEvent*) {
  placeStatusBars();
  // The bars are placed before the callback learns the new size, so a handler that reads their
  // geometry sees them in place.
  Message m;
  m.kind = Msg::Size;
  m.width = width();
  m.height = height();
  deliver(d_, m);
}

// ---- drop-down list -------------------------------------------------------

ComboBox::ComboBox(Dialog d, int key, QWidget* parent) : QComboBox(parent), d_(d), key_(key) {}

void ComboBox::showPopup() {
  // DropDown comes before the popup opens and CloseUp after it has closed, so a handler can still
  // fill the list before it shows.
  notify(d_, key_, Notify::DropDown);
  QComboBox::showPopup();
}

void ComboBox::hidePopup() {
  QComboBox::hidePopup();
  notify(d_, key_, Notify::CloseUp);
}

// ---- drawing surface ------------------------------------------------------

DrawingArea::DrawingArea(Dialog d, int key, bool stretch, QWidget* parent)
    : QFrame(parent), d_(d), key_(key), stretch_(stretch) {
  // Mouse tracking makes Qt send moves even with no button held, so hovering arrives as Move with
  // no button.
  setMouseTracking(true);
}

void DrawingArea::setImage(QImage img) {
  image_ = std::move(img);
  update();
}

void DrawingArea::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (image_.isNull()) return;
  QPainter p(this);
  const QRect inner = contentsRect();
  // The clip keeps the picture off the sunken border. Unstretched, it sits at the inner top-left
  // at its own size; stretched, it is scaled to the inner rectangle.
  p.setClipRect(inner);
  if (stretch_)
    p.drawImage(inner, image_);
  else
    p.drawImage(inner.topLeft(), image_);
}

void DrawingArea::report(QMouseEvent* e, MouseKind kind) {
  Message m;
  m.kind = Msg::Mouse;
  m.id = key_;
  m.mouse = kind;
  // Coordinates become relative to the inner rectangle, the same pixels the picture is drawn in.
  const QPoint at = e->position().toPoint() - contentsRect().topLeft();
  m.x = at.x();
  m.y = at.y();
  // A move names the button held down (a drag), the others the button
  // that changed.
  Qt::MouseButton b = e->button();
  // When several buttons are held, left wins, then right, then middle.
  if (kind == MouseKind::Move)
    b = e->buttons().testFlag(Qt::LeftButton)    ? Qt::LeftButton
        : e->buttons().testFlag(Qt::RightButton) ? Qt::RightButton
        : e->buttons().testFlag(Qt::MiddleButton) ? Qt::MiddleButton
                                                  : Qt::NoButton;
  m.button = b == Qt::LeftButton    ? MouseButton::Left
             : b == Qt::RightButton ? MouseButton::Right
             : b == Qt::MiddleButton ? MouseButton::Middle
                                     : MouseButton::None;
  m.shift = e->modifiers().testFlag(Qt::ShiftModifier);
  m.control = e->modifiers().testFlag(Qt::ControlModifier);
  deliver(d_, m);
}

// Qt keeps sending moves to the pressed widget until the release: that is
// the capture a drag needs.
void DrawingArea::mousePressEvent(QMouseEvent* e) { report(e, MouseKind::Down); }
void DrawingArea::mouseMoveEvent(QMouseEvent* e) { report(e, MouseKind::Move); }
void DrawingArea::mouseReleaseEvent(QMouseEvent* e) { report(e, MouseKind::Up); }
void DrawingArea::mouseDoubleClickEvent(QMouseEvent* e) { report(e, MouseKind::DoubleClick); }

// ---- status bar -----------------------------------------------------------

StatusBarWidget::StatusBarWidget(QWidget* parent) : QFrame(parent) { setParts({-1}); }

void StatusBarWidget::setParts(const std::vector<int>& widths) {
  // An empty list stands for one part that fills the bar. Labels are added or deleted from the end
  // to match the count, so existing labels keep their texts.
  widths_ = widths.empty() ? std::vector<int>{-1} : widths;
  while (labels_.size() < widths_.size()) {
    auto* l = new QLabel(this);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextFormat(Qt::PlainText);
    l->setIndent(2);
    l->show();
    labels_.push_back(l);
  }
  while (labels_.size() > widths_.size()) {
    delete labels_.back();
    labels_.pop_back();
  }
  layoutParts();
}

void StatusBarWidget::setPartText(int part, const QString& text) {
  // A part out of range is ignored when set and reads back as an empty text.
  if (part >= 0 && part < partCount()) labels_[static_cast<size_t>(part)]->setText(text);
}

QString StatusBarWidget::partText(int part) const {
  return part >= 0 && part < partCount() ? labels_[static_cast<size_t>(part)]->text() : QString();
}

void StatusBarWidget::placeInParent() {
  // The bar spans the parent's full width at its bottom edge, barHeight() pixels high.
  if (QWidget* p = parentWidget()) setGeometry(0, p->height() - barHeight(), p->width(), barHeight());
}

void StatusBarWidget::resizeEvent(QResizeEvent*) { layoutParts(); }

void StatusBarWidget::layoutParts() {
  int x = 0;
  for (size_t i = 0; i < labels_.size(); ++i) {
    // A negative width takes whatever is left up to the right edge. For example, widths {100, -1}
    // on a 300-pixel bar give 0..100 and 100..300. A part past the edge gets width 0.
    const int w = widths_[i] < 0 ? std::max(0, width() - x) : widths_[i];
    labels_[i]->setGeometry(x, 0, w, height());
    x += w;
  }
}

// ---- images ---------------------------------------------------------------

QImage opaqueImage(int w, int h, const std::uint8_t* bgra) {
  // Qt wants 0xFF in the unused byte of RGB32; the caller's bytes stay as
  // they are (the control keeps its own copy for reading back).
  QImage img(w, h, QImage::Format_RGB32);
  // Each source row is w*4 bytes, tightly packed, and is copied into the image's own scan line.
  const size_t row = static_cast<size_t>(w) * 4u;
  for (int y = 0; y < h; ++y) {
    auto* out = img.scanLine(y);
    std::memcpy(out, bgra + static_cast<size_t>(y) * row, row);
    for (size_t x = 3; x < row; x += 4) out[x] = 0xFF;
  }
  return img;
}

QImage imageWithAlpha(int w, int h, const std::uint8_t* bgra) {
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  bool anyAlpha = false;
  // One nonzero alpha byte anywhere is enough to keep the alpha channel for the whole image.
  for (size_t i = 0; i < n && !anyAlpha; ++i) anyAlpha = bgra[i * 4 + 3] != 0;
  if (!anyAlpha) return opaqueImage(w, h, bgra);
  // ARGB32 is B, G, R, A in memory on little-endian machines.
  QImage img(w, h, QImage::Format_ARGB32);
  const size_t row = static_cast<size_t>(w) * 4u;
  // The bytes are copied as they are, with no premultiplying, into the straight-alpha ARGB32
  // format.
  for (int y = 0; y < h; ++y) std::memcpy(img.scanLine(y), bgra + static_cast<size_t>(y) * row, row);
  return img;
}

} // namespace ui::detail
