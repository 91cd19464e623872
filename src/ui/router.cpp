// One event filter for every window and control: the Enter key, focus
// notifications and dropped files, routed by the tags the widgets carry.
#include "ui/registry_internal.h"
#include "ui/text_internal.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace ui::detail {
namespace {

bool takesFocusNotifications(Kind k) {
  return k == Kind::Edit || k == Kind::MultiEdit || k == Kind::Combo || k == Kind::ListBox;
}

// Enter: a focused push button is pressed; a multi-line edit gets its line
// break; anything else is the dialog's default command, naming the control
// that has the focus.
bool enterKey(Dialog d, int key, QKeyEvent* k) {
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  auto w = window(d);
  if (!w) return false;
  Control* c = control(w, key);
  if (c && c->kind == Kind::MultiEdit) return false;
  if (c && (c->kind == Kind::Button || c->kind == Kind::ImageButton)) {
    static_cast<QAbstractButton*>(c->widget.data())->click();
    return true;
  }
  Message m;
  m.kind = Msg::DefaultCommand;
  m.id = key > 0 ? key : 0;
  m.shift = k->modifiers().testFlag(Qt::ShiftModifier);
  m.control = k->modifiers().testFlag(Qt::ControlModifier);
  deliver(d, m);
  return true;
}

void focusChange(Dialog d, int key, QFocusEvent* f, bool in) {
  // The list of an open drop-down takes the keyboard without the control
  // losing its focus in the user's eyes.
  if (f->reason() == Qt::PopupFocusReason) return;
  Control* c = control(d, key);
  if (c && takesFocusNotifications(c->kind)) notify(d, key, in ? Notify::SetFocus : Notify::KillFocus);
}

std::vector<std::string> droppedPaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(ss(url.toLocalFile()));
  return paths;
}

bool dropEvent(Dialog d, int key, QWidget* target, QDropEvent* e, bool dropped) {
  if (!target->acceptDrops()) return false;
  const std::vector<std::string> paths = droppedPaths(e->mimeData());
  if (paths.empty()) {
    e->ignore();
    return true;
  }
  e->acceptProposedAction();
  if (dropped) {
    Message m;
    m.kind = Msg::DropFiles;
    m.id = key > 0 ? key : 0;
    m.paths = paths;
    m.x = e->position().toPoint().x();
    m.y = e->position().toPoint().y();
    deliver(d, m);
  }
  return true;
}

class Router : public QObject {
public:
  bool eventFilter(QObject* o, QEvent* e) override {
    Dialog d;
    int key = 0;
    if (!o->isWidgetType() || !tagOf(o, d, key)) return false;
    auto* target = static_cast<QWidget*>(o);
    switch (e->type()) {
    case QEvent::KeyPress:
      return enterKey(d, key, static_cast<QKeyEvent*>(e));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      focusChange(d, key, static_cast<QFocusEvent*>(e), e->type() == QEvent::FocusIn);
      return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
      return dropEvent(d, key, target, static_cast<QDropEvent*>(e), false);
    case QEvent::Drop:
      return dropEvent(d, key, target, static_cast<QDropEvent*>(e), true);
    default:
      return false;
    }
  }
};

} // namespace

QObject* eventRouter() {
  static Router* router = new Router; // lives as long as the process
  return router;
}

} // namespace ui::detail
