// Acting as the user in tests: clicks, keys, drags and drops are handed to
// the widgets as Qt would hand a person's, so the same signals and the same
// notifications follow.
#include "ui/test_script.h"

#include "ui/registry_internal.h"
#include "ui/text_internal.h"
#include "ui/widgets_internal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QUrl>

namespace ui::user {

using namespace detail;

namespace {

// The control, if a person could reach it: present, shown and enabled.
Control* reachable(Dialog d, int id, std::initializer_list<Kind> kinds) {
  // Looks the control up among the given kinds, then refuses a hidden or disabled widget, because
  // a person could neither click nor type into it.
  Control* c = controlOf(d, id, kinds);
  if (!c || c->widget->isHidden() || !c->widget->isEnabled()) return nullptr;
  return c;
}

// The press and the release are each sent synchronously through sendEvent, so the widget's key
// handling has run before this returns. The text is the character an edit inserts.
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(target, &release);
}

void typeInto(QWidget* target, std::string_view text) {
  // Each character becomes one key press. The key code is the upper-case code point, as Qt numbers
  // its letter keys, and the text is the character as typed. For example, "a" sends Key_A with the
  // text "a". A newline becomes Return with a carriage-return text.
  for (const QChar ch : qs(text)) {
    if (ch == u'\n') sendKey(target, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    else sendKey(target, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
  }
}

// ThumbPosition, ThumbTrack, EndScroll and any unknown code give -1, which scroll() refuses.
int actionOf(int code) {
  switch (code) {
  case scroll::LineUp: return QAbstractSlider::SliderSingleStepSub;
  case scroll::LineDown: return QAbstractSlider::SliderSingleStepAdd;
  case scroll::PageUp: return QAbstractSlider::SliderPageStepSub;
  case scroll::PageDown: return QAbstractSlider::SliderPageStepAdd;
  case scroll::Top: return QAbstractSlider::SliderToMinimum;
  case scroll::Bottom: return QAbstractSlider::SliderToMaximum;
  default: return -1;
  }
}

} // namespace

bool click(Dialog d, int id) {
  Control* c = reachable(d, id, {Kind::Button, Kind::ImageButton, Kind::Check, Kind::Option});
  if (!c) return false;
  // click() goes through press, release and clicked, and toggles a checkable button, as a real
  // click does.
  static_cast<QAbstractButton*>(c->widget.data())->click();
  return true;
}

bool selectItem(Dialog d, int id, int index) {
  Control* c = reachable(d, id, {Kind::Combo, Kind::ListBox});
  if (!c) return false;
  if (c->kind == Kind::Combo) {
    auto* cb = static_cast<QComboBox*>(c->widget.data());
    // An index outside the list is refused rather than clearing the selection.
    if (index < 0 || index >= cb->count()) return false;
    cb->setCurrentIndex(index);
    emit cb->activated(index); // what choosing in the opened list emits
    return true;
  }
  auto* lb = static_cast<QListWidget*>(c->widget.data());
  if (index < 0 || index >= lb->count()) return false;
  // setCurrentRow moves the current item and the selection as a keyboard move would, so the list's
  // selection signals follow.
  lb->setCurrentRow(index);
  return true;
}

bool typeText(Dialog d, int id, std::string_view text) {
  Control* c = reachable(d, id, {Kind::Edit, Kind::MultiEdit, Kind::Combo});
  if (!c) return false;
  QWidget* w = c->widget;
  // A read-only edit takes no typing, and neither does a drop-down list that has no line edit.
  if (c->flags & ReadOnly) return false;
  if (c->kind == Kind::Combo && !static_cast<QComboBox*>(w)->lineEdit()) return false;
  // Focus comes first, then everything is selected, so the typed keys replace the whole old text.
  // For example, typing "ab" over "xyz" leaves "ab".
  w->setFocus(Qt::MouseFocusReason);
  if (c->kind == Kind::Edit) static_cast<QLineEdit*>(w)->selectAll();
  else if (c->kind == Kind::Combo) static_cast<QComboBox*>(w)->lineEdit()->selectAll();
  else static_cast<QPlainTextEdit*>(w)->selectAll();
  // Typing nothing over the selection would leave the old text, so a Backspace deletes the
  // selection and empties the control.
  if (text.empty()) sendKey(w, Qt::Key_Backspace, Qt::NoModifier);
  typeInto(w, text);
  return true;
}

bool focus(Dialog d, int id) {
  Control* c = control(d, id);
  if (!c || c->widget->isHidden() || !c->widget->isEnabled()) return false;
  c->widget->setFocus(Qt::TabFocusReason);
  return true;
}

// A spinner's arrows are clicked with the mouse, at the ends of the bar.
static void clickArrow(QWidget* bar, bool up) {
  // Two pixels from the top lands on the up arrow and three from the bottom on the down arrow,
  // both centred across the width.
  const QPointF at(bar->width() / 2.0, up ? 2.0 : bar->height() - 3.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(bar, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(bar, &release);
}

bool scroll(Dialog d, int id, int code) {
  Control* c = reachable(d, id, {Kind::Trackbar, Kind::Spinner});
  const int action = actionOf(code);
  if (!c || action < 0) return false;
  // A spinner's single steps go through its arrow buttons so that its own click handling runs.
  // Every other code goes straight to the slider action.
  if (c->kind == Kind::Spinner && (code == scroll::LineUp || code == scroll::LineDown)) {
    clickArrow(c->widget, code == scroll::LineUp);
    return true;
  }
  static_cast<QAbstractSlider*>(c->widget.data())->triggerAction(
      static_cast<QAbstractSlider::SliderAction>(action));
  return true;
}

bool moveTrackbar(Dialog d, int id, int pos) {
  Control* c = reachable(d, id, {Kind::Trackbar});
  if (!c) return false;
  auto* s = static_cast<QSlider*>(c->widget.data());
  // Holding the slider down while it moves makes Qt emit sliderMoved, and letting it go emits
  // sliderReleased, as a dragged thumb would.
  s->setSliderDown(true);
  s->setSliderPosition(pos);
  s->setSliderDown(false);
  return true;
}

bool pressEnter(Dialog d, bool shift) {
  auto w = window(d);
  if (!w || !w->top) return false;
  // Enter goes to the focused widget, as a person's key would. When nothing has focus, the window
  // itself takes it.
  QWidget* target = w->top->focusWidget();
  if (!target) target = w->top;
  sendKey(target, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier, QStringLiteral("\r"));
  return true;
}

bool dropFiles(Dialog d, int id, const std::vector<std::string>& paths) {
  QWidget* target = widget(d, id);
  if (!target || !target->isEnabled()) return false;
  // Builds a file-URL drag and offers it at the target's centre. The drop is sent only when the
  // enter event was accepted, as Qt does for a real drag.
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& p : paths) urls << QUrl::fromLocalFile(qs(p));
  data.setUrls(urls);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

bool mouse(Dialog d, int id, MouseKind kind, int x, int y, MouseButton button) {
  Control* c = reachable(d, id, {Kind::Drawing});
  if (!c) return false;
  auto* area = static_cast<DrawingArea*>(c->widget.data());
  // The caller's x and y are inner pixels, so the frame's offset is added here and report()
  // subtracts it again. With a one-pixel frame, x 5 is sent as 6 and arrives as 5.
  const QPointF at = QPointF(area->contentsRect().topLeft() + QPoint(x, y));
  const Qt::MouseButton b = button == MouseButton::Left    ? Qt::LeftButton
                            : button == MouseButton::Right ? Qt::RightButton
                            : button == MouseButton::Middle ? Qt::MiddleButton
                                                            : Qt::NoButton;
  // A move lists the given button as held, so a move with Left stands for a drag. After an Up,
  // nothing is held.
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButtons held = b;
  if (kind == MouseKind::Down) type = QEvent::MouseButtonPress;
  if (kind == MouseKind::DoubleClick) type = QEvent::MouseButtonDblClick;
  if (kind == MouseKind::Up) {
    type = QEvent::MouseButtonRelease;
    held = Qt::NoButton;
  }
  QMouseEvent e(type, at, area->mapToGlobal(at), kind == MouseKind::Move ? Qt::NoButton : b, held,
                Qt::NoModifier);
  QApplication::sendEvent(area, &e);
  return true;
}

bool menuCommand(Dialog d, int command) {
  QAction* a = findMenuAction(d, command);
  if (!a || !a->isEnabled()) return false;
  // A greyed popup keeps every item inside it out of reach.
  for (QObject* p = a->parent(); p; p = p->parent())
    if (auto* m = dynamic_cast<QMenu*>(p); m && !m->menuAction()->isEnabled()) return false;
  // trigger() emits triggered, as choosing the item in an open menu would, without opening any
  // menu.
  a->trigger();
  return true;
}

bool closeBox(Dialog d) {
  auto w = window(d);
  if (!w || !w->top) return false;
  // close() sends a close event, which the frame window hands to the dialog's callback instead of
  // closing directly.
  w->top->close();
  return true;
}

} // namespace ui::user
