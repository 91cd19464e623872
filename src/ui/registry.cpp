// The table of live windows. Handles are numbers that are never reused; a
// window leaves the table when it is closed, so later calls find nothing.
#include "ui/registry_internal.h"

#include <QGuiApplication>
#include <QVariant>

#include <unordered_map>

namespace ui::detail {
namespace {

// A function-local static, so the table exists on first use. It holds a shared reference to each
// live window, keyed by handle number.
std::unordered_map<std::uint32_t, std::shared_ptr<Window>>& table() {
  static std::unordered_map<std::uint32_t, std::shared_ptr<Window>> t;
  return t;
}

// Pre-incremented on each registration, so the first window gets 1 and each later window gets the
// next number.
std::uint32_t nextHandle = 0;

constexpr const char* kDialogProperty = "qlm_dialog";
constexpr const char* kKeyProperty = "qlm_key";

} // namespace

// Returns a shared reference, so the caller keeps the Window object alive even if its dialog
// leaves the table during the call.
std::shared_ptr<Window> window(Dialog d) {
  if (!d) return nullptr;
  auto it = table().find(d.id);
  return it == table().end() ? nullptr : it->second;
}

Control* control(const std::shared_ptr<Window>& w, int id) {
  if (!w || id == 0) return nullptr;
  auto it = w->controls.find(id);
  // A control whose widget has already been destroyed (the QPointer is null) counts as missing.
  if (it == w->controls.end() || !it->second->widget) return nullptr;
  return it->second.get();
}

Control* control(Dialog d, int id) { return control(window(d), id); }

QWidget* widget(Dialog d, int id) {
  auto w = window(d);
  if (!w) return nullptr;
  // Id 0 asks for the client area rather than a control.
  if (id == 0) return w->client;
  Control* c = control(w, id);
  return c ? c->widget.data() : nullptr;
}

std::shared_ptr<Window> registerWindow(unsigned flags) {
  auto w = std::make_shared<Window>();
  w->handle = Dialog{++nextHandle};
  w->flags = flags;
  table()[w->handle.id] = w;
  return w;
}

// Erasing an unknown handle does nothing. Anyone still holding a shared reference keeps the Window
// object until they let go.
void unregisterWindow(Dialog d) { table().erase(d.id); }

int deliver(Dialog d, Message m) {
  auto w = window(d);
  if (!w || !w->proc) return 0;
  // The live modifier state only adds to what the message already says. For example, a timer
  // message delivered while Shift is held arrives with shift set.
  const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
  m.shift = m.shift || mods.testFlag(Qt::ShiftModifier);
  m.control = m.control || mods.testFlag(Qt::ControlModifier);
  // A copy: the callback may end its own dialog, which drops the table's
  // reference, or install another callback.
  DialogProc proc = w->proc;
  return proc(d, m);
}

void notify(Dialog d, int key, Notify n) {
  auto w = window(d);
  // Controls with negative keys (those without an id) never raise notifications.
  if (!w || w->silent > 0 || key <= 0) return;
  Message m;
  m.kind = Msg::Command;
  m.id = key;
  m.notify = n;
  deliver(d, m);
}

void tag(QWidget* w, Dialog d, int key) {
  w->setProperty(kDialogProperty, QVariant::fromValue<quint32>(d.id));
  w->setProperty(kKeyProperty, key);
}

bool tagOf(const QObject* o, Dialog& d, int& key) {
  if (!o) return false;
  const QVariant dv = o->property(kDialogProperty);
  // An object without the dialog property was not tagged here. A missing key property reads as 0.
  if (!dv.isValid()) return false;
  d = Dialog{dv.value<quint32>()};
  key = o->property(kKeyProperty).toInt();
  return true;
}

// Holds its own reference, so the destructor decrements the same Window even if the dialog was
// unregistered in between.
Silence::Silence(Dialog d) : w_(window(d)) {
  if (w_) ++w_->silent;
}

Silence::~Silence() {
  if (w_) --w_->silent;
}

} // namespace ui::detail
