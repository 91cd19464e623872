// Creating the text-bearing controls: labels, buttons, check and option
// buttons, edits, frames and lines, and the wiring of their user signals.
#include "ui/controls.h"

#include "ui/registry_internal.h"
#include "ui/text_internal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "ui/widgets_internal.h"

namespace ui {
namespace detail {

// Registers a new widget as a control of w and returns it; w->controls owns it. The id becomes the
// key only when it is positive and free. Otherwise, for example NoId or a second control with id
// 7, the key is nextAnonymousKey and the counter advances, so callers must read c->key. The widget
// is tagged with window and key, given the shared event filter, placed with negative sizes clamped
// to 0, and shown.
Control* attach(const std::shared_ptr<Window>& w, int id, Kind kind, unsigned flags,
                QWidget* widget, Rect r) {
  int key = id;
  if (id <= 0 || w->controls.count(id) != 0) key = w->nextAnonymousKey++;
  auto c = std::make_unique<Control>();
  c->key = key;
  c->kind = kind;
  c->flags = flags;
  c->widget = widget;
  tag(widget, w->handle, key);
  widget->installEventFilter(eventRouter());
  widget->setGeometry(r.x, r.y, std::max(0, r.w), std::max(0, r.h));
  if (flags & Disabled) widget->setEnabled(false);
  widget->show();
  // Later siblings paint over earlier ones; OnTop controls stay above.
  if (flags & OnTop) widget->raise();
  else
    for (auto& [k, other] : w->controls)
      if ((other->flags & OnTop) && other->widget) other->widget->raise();
  // The raw pointer is taken before the unique_ptr is moved into the map.
  Control* raw = c.get();
  w->controls[key] = std::move(c);
  return raw;
}

// Gives the control only when its kind is one of kinds, else nullptr.
Control* controlOf(Dialog d, int id, std::initializer_list<Kind> kinds) {
  Control* c = control(d, id);
  if (!c) return nullptr;
  for (Kind k : kinds)
    if (c->kind == k) return c;
  return nullptr;
}

} // namespace detail

using namespace detail;

bool addLabel(Dialog d, int id, std::string_view text, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* l = new QLabel(w->client);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  // Centre wins when both Centre and Right are set.
  const Qt::Alignment h = (flags & Centre) ? Qt::AlignHCenter : (flags & Right) ? Qt::AlignRight : Qt::AlignLeft;
  if (flags & VCentre) {
    // One line in the middle of the box; Qt's label indent would push a
    // framed line off its 16-pixel box.
    l->setWordWrap(false);
    l->setAlignment(h | Qt::AlignVCenter);
    l->setIndent(0);
    l->setMargin(0);
  } else {
    l->setAlignment(h | Qt::AlignTop);
  }
  if (flags & Sunken) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setText(labelDisplayText(text));
  l->setProperty("qlm_text", qs(text));
  return attach(w, id, Kind::Label, flags, l, r) != nullptr;
}

bool addButton(Dialog d, int id, std::string_view text, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* b = new QPushButton(qs(text), w->client);
  // Without autoDefault, the button does not become the default button just by taking focus.
  b->setAutoDefault(false);
  Control* c = attach(w, id, Kind::Button, flags, b, r);
  // The lambda captures the key attach chose, which differs from id for anonymous or duplicate
  // ids.
  const int key = c->key;
  QObject::connect(b, &QPushButton::clicked, [d, key] { notify(d, key, Notify::Clicked); });
  return true;
}

bool addCheckBox(Dialog d, int id, std::string_view text, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  // The custom CheckBox is used only when LeftText, MultiLine or Right is set; otherwise a plain
  // QCheckBox is made.
  QCheckBox* b = (flags & (LeftText | MultiLine | Right)) ? new CheckBox(flags, w->client)
                                                 : new QCheckBox(w->client);
  b->setText(qs(text));
  Control* c = attach(w, id, Kind::Check, flags, b, r);
  const int key = c->key;
  // clicked comes after the toggle, so the handler reads the new state.
  QObject::connect(b, &QCheckBox::clicked, [d, key] { notify(d, key, Notify::Clicked); });
  return true;
}

namespace {

// Unchecks every other option button with the same group number, under Silence, so the peers'
// changes raise no notifications.
void uncheckGroupPeers(Dialog d, int key) {
  auto w = window(d);
  Control* self = control(w, key);
  if (!self) return;
  Silence quiet(d);
  for (auto& [k, c] : w->controls)
    if (k != key && c->kind == Kind::Option && c->group == self->group && c->widget)
      static_cast<QAbstractButton*>(c->widget.data())->setChecked(false);
}

} // namespace

bool addOptionButton(Dialog d, int id, std::string_view text, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* b = new OptionButton(qs(text), w->client);
  // Qt's auto-exclusivity groups by parent, and all controls share w->client. Grouping is
  // therefore done by uncheckGroupPeers from group numbers.
  b->setAutoExclusive(false);
  // A new group starts on GroupStart or for the window's first option button, when currentGroup is
  // 0. Buttons flagged GroupStart, 0, GroupStart, 0 get groups n, n, n+1, n+1.
  if ((flags & GroupStart) || w->currentGroup == 0) w->currentGroup = ++w->groupCounter;
  Control* c = attach(w, id, Kind::Option, flags, b, r);
  c->group = w->currentGroup;
  const int key = c->key;
  // Peers are unchecked before notify, so the handler sees the group's final state.
  QObject::connect(b, &QAbstractButton::clicked, [d, key] {
    uncheckGroupPeers(d, key);
    notify(d, key, Notify::Clicked);
  });
  return true;
}

bool addEdit(Dialog d, int id, std::string_view text, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  // Multi-line edits report textChanged, which also fires on setPlainText. Single-line edits use
  // textEdited, which fires only on user edits.
  if (flags & MultiLine) {
    auto* e = new QPlainTextEdit(w->client);
    e->setPlainText(qs(text));
    e->setReadOnly(flags & ReadOnly);
    if (flags & NoBorder) e->setFrameStyle(QFrame::NoFrame);
    Control* c = attach(w, id, Kind::MultiEdit, flags, e, r);
    const int key = c->key;
    QObject::connect(e, &QPlainTextEdit::textChanged, [d, key] { notify(d, key, Notify::EditChange); });
    return true;
  }
  auto* e = new QLineEdit(qs(text), w->client);
  e->setReadOnly(flags & ReadOnly);
  e->setFrame(!(flags & NoBorder));
  e->setAlignment(((flags & Centre) ? Qt::AlignHCenter : (flags & Right) ? Qt::AlignRight : Qt::AlignLeft) |
                  Qt::AlignVCenter);
  // Putting the cursor at 0 makes a long initial text show its start.
  e->setCursorPosition(0);
  if (flags & DigitsOnly)
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
  // Read-only edits take the window colour as their base, so they look different from editable
  // ones.
  if (flags & ReadOnly) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
  }
  Control* c = attach(w, id, Kind::Edit, flags, e, r);
  const int key = c->key;
  QObject::connect(e, &QLineEdit::textEdited, [d, key] { notify(d, key, Notify::EditChange); });
  return true;
}

bool addFrame(Dialog d, int id, std::string_view text, Rect r) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* g = new QGroupBox(qs(text), w->client);
  g->setFocusPolicy(Qt::NoFocus);
  Control* c = attach(w, id, Kind::Frame, 0, g, r);
  // Lowering runs after attach, so a frame created after its contents still sits behind them.
  g->lower(); // behind the controls it surrounds, whatever the order
  return c != nullptr;
}

bool addLine(Dialog d, int id, Rect r) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* f = new QFrame(w->client);
  // Square or wider rectangles give a horizontal line: 100x2 and 10x10 are horizontal, 2x100 is
  // vertical.
  f->setFrameShape(r.w >= r.h ? QFrame::HLine : QFrame::VLine);
  f->setFrameShadow(QFrame::Sunken);
  f->setLineWidth(1);
  return attach(w, id, Kind::Line, 0, f, r) != nullptr;
}

} // namespace ui
