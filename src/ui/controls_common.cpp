// The calls every control answers: text, check state, enabled, visible,
// focus, place, font, colour, tool tip, painting, drops and user userSlots.
#include "ui/controls.h"

#include "ui/registry_internal.h"
#include "ui/text_internal.h"
#include "ui/widgets_internal.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace ui {

using namespace detail;

bool exists(Dialog d, int id) { return control(d, id) != nullptr; }

// Silence is held for the whole call, so a program change does not reach the dialog as a user
// notification.
void setText(Dialog d, int id, std::string_view text) {
  Control* c = control(d, id);
  if (!c) return;
  Silence quiet(d);
  QWidget* w = c->widget;
  switch (c->kind) {
  case Kind::Label:
    // The label shows labelDisplayText's form of the text, while the raw text is kept in qlm_text
    // so that text() can return exactly what was set.
    static_cast<QLabel*>(w)->setText(labelDisplayText(text));
    w->setProperty("qlm_text", qs(text));
    break;
  case Kind::Button:
  case Kind::Check:
  case Kind::Option: static_cast<QAbstractButton*>(w)->setText(qs(text)); break;
  case Kind::Edit: static_cast<QLineEdit*>(w)->setText(qs(text)); break;
  case Kind::MultiEdit: static_cast<QPlainTextEdit*>(w)->setPlainText(qs(text)); break;
  case Kind::Frame: static_cast<QGroupBox*>(w)->setTitle(qs(text)); break;
  // A status bar's single text is its first part, index 0.
  case Kind::StatusBar: static_cast<StatusBarWidget*>(w)->setPartText(0, qs(text)); break;
  case Kind::Combo: // the edit field of a typable drop-down
    // Only an Editable drop-down has a line edit, so on a read-only one this does nothing.
    if (QLineEdit* e = static_cast<QComboBox*>(w)->lineEdit()) e->setText(qs(text));
    break;
  default: break; // other lists show their selected item; pictures have no text
  }
}

std::string text(Dialog d, int id) {
  Control* c = control(d, id);
  if (!c) return {};
  QWidget* w = c->widget;
  switch (c->kind) {
  case Kind::Label: return ss(w->property("qlm_text").toString());
  case Kind::Button:
  case Kind::Check:
  case Kind::Option: return ss(static_cast<QAbstractButton*>(w)->text());
  case Kind::Edit: return ss(static_cast<QLineEdit*>(w)->text());
  case Kind::MultiEdit: return ss(static_cast<QPlainTextEdit*>(w)->toPlainText());
  case Kind::Frame: return ss(static_cast<QGroupBox*>(w)->title());
  case Kind::Combo: return ss(static_cast<QComboBox*>(w)->currentText());
  case Kind::ListBox: {
    QListWidgetItem* item = static_cast<QListWidget*>(w)->currentItem();
    return item ? ss(item->text()) : std::string();
  }
  case Kind::StatusBar: return ss(static_cast<StatusBarWidget*>(w)->partText(0));
  default: return {};
  }
}

// Only single-line edits track modification. A MultiEdit always answers false, and clearEdited and
// setEditedText leave it alone.
bool isEdited(Dialog d, int id) {
  Control* c = controlOf(d, id, {Kind::Edit});
  return c && static_cast<QLineEdit*>(c->widget.data())->isModified();
}

void clearEdited(Dialog d, int id) {
  if (Control* c = controlOf(d, id, {Kind::Edit})) static_cast<QLineEdit*>(c->widget.data())->setModified(false);
}

// setText runs first because QLineEdit::setText resets the modified flag. The flag is then forced
// to the wanted value.
void setEditedText(Dialog d, int id, std::string_view text, bool edited) {
  setText(d, id, text);
  if (Control* c = controlOf(d, id, {Kind::Edit})) static_cast<QLineEdit*>(c->widget.data())->setModified(edited);
}

void setChecked(Dialog d, int id, bool on) {
  Control* c = controlOf(d, id, {Kind::Check, Kind::Option});
  if (!c) return;
  Silence quiet(d);
  static_cast<QAbstractButton*>(c->widget.data())->setChecked(on);
}

bool isChecked(Dialog d, int id) {
  Control* c = controlOf(d, id, {Kind::Check, Kind::Option});
  return c && static_cast<QAbstractButton*>(c->widget.data())->isChecked();
}

void enable(Dialog d, int id, bool on) {
  if (Control* c = control(d, id)) c->widget->setEnabled(on);
}

bool isEnabled(Dialog d, int id) {
  Control* c = control(d, id);
  return c && c->widget->isEnabled();
}

void show(Dialog d, int id, bool on) {
  if (Control* c = control(d, id)) c->widget->setVisible(on);
}

// isHidden reads only the control's own flag, so a shown control inside a hidden window still
// counts as visible.
bool isVisible(Dialog d, int id) {
  Control* c = control(d, id);
  return c && !c->widget->isHidden();
}

void setFocus(Dialog d, int id) {
  Control* c = control(d, id);
  if (!c) return;
  Silence quiet(d);
  c->widget->setFocus(Qt::OtherFocusReason);
}

// Walks up from the top-level's focus widget to the first tagged ancestor, because focus may sit
// in an inner child such as a combo's line edit. That first tagged widget decides the answer: it
// gives 0 if it belongs to another dialog or has a key of 0 or less.
int focusedControl(Dialog d) {
  auto w = window(d);
  if (!w || !w->top) return 0;
  for (QWidget* f = w->top->focusWidget(); f; f = f->parentWidget()) {
    Dialog fd;
    int key = 0;
    if (tagOf(f, fd, key)) return fd == d && key > 0 ? key : 0;
  }
  return 0;
}

void move(Dialog d, int id, Rect r) {
  Control* c = control(d, id);
  if (!c) return;
  // For a drop-down, r.h is the opened-list height. It is stored, and the widget gets at most
  // ComboHeight: r.h 120 gives a 21-pixel box, while r.h 15 stays 15.
  if (c->kind == Kind::Combo) {
    c->listHeight = r.h;
    r.h = std::min(r.h, ComboHeight);
  }
  // Negative widths and heights are clamped to 0.
  c->widget->setGeometry(r.x, r.y, std::max(0, r.w), std::max(0, r.h));
}

Rect rect(Dialog d, int id) {
  Control* c = control(d, id);
  if (!c) return {};
  const QRect g = c->widget->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

Size clientSize(Dialog d, int id) {
  Control* c = control(d, id);
  if (!c) return {};
  // contentsRect leaves out the frame and content margins.
  const QRect inner = c->widget->contentsRect();
  return {inner.width(), inner.height()};
}

void setFont(Dialog d, int id, int pointSize, unsigned style, std::string_view family) {
  Control* c = control(d, id);
  if (!c) return;
  QFont f = c->widget->font();
  if (pointSize > 0) f.setPointSize(pointSize);
  if (!family.empty()) f.setFamily(qs(family));
  // Bold and underline are set on every call, so leaving a flag out of style turns it off even
  // when only the size is being changed.
  f.setBold(style & FontBold);
  f.setUnderline(style & FontUnderline);
  c->widget->setFont(f);
}

void setTextColour(Dialog d, int id, Colour colour) {
  Control* c = control(d, id);
  if (!c) return;
  QPalette p = c->widget->palette();
  const QColor q = QColor::fromRgb(colour);
  // The colour goes to all three text roles, so labels, edits and buttons each pick it up.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, q);
  c->widget->setPalette(p);
}

void setToolTip(Dialog d, int id, std::string_view tip) {
  if (Control* c = control(d, id)) c->widget->setToolTip(qs(tip));
}

void redraw(Dialog d, int id) {
  if (QWidget* w = widget(d, id)) w->update();
}

void repaintNow(Dialog d, int id) {
  QWidget* w = widget(d, id);
  // Hidden controls are skipped. repaint paints synchronously, whereas update only queues a paint.
  if (w && w->isVisible()) w->repaint();
}

void acceptFileDrops(Dialog d, int id, bool on) {
  if (QWidget* w = widget(d, id)) w->setAcceptDrops(on);
}

// An n outside 1 to 8, such as 0 or 9, gives 0. Slot n is stored at index n - 1.
std::intptr_t userSlot(Dialog d, int id, int n) {
  auto w = window(d);
  if (!w || n < 1 || n > 8) return 0;
  if (id == 0) return w->userSlots[static_cast<size_t>(n - 1)];
  Control* c = control(w, id);
  return c ? c->userSlots[static_cast<size_t>(n - 1)] : 0;
}

void setUserSlot(Dialog d, int id, int n, std::intptr_t value) {
  auto w = window(d);
  if (!w || n < 1 || n > 8) return;
  if (id == 0) {
    w->userSlots[static_cast<size_t>(n - 1)] = value;
  } else if (Control* c = control(w, id)) {
    c->userSlots[static_cast<size_t>(n - 1)] = value;
  }
}

} // namespace ui
