// Window timers. They belong to the frame window, so they stop when it goes.
#include "ui/timers.h"

#include "ui/registry_internal.h"

#include <QTimer>

namespace ui {

void setTimer(Dialog d, int id, int milliseconds) {
  auto w = detail::window(d);
  if (!w || !w->top) return;
  QPointer<QTimer>& slot = w->timers[id];
  if (!slot) {
    slot = new QTimer(w->top);
    QObject::connect(slot.data(), &QTimer::timeout, [d, id] {
      Message m;
      m.kind = Msg::Timer;
      m.id = id;
      detail::deliver(d, m);
    });
  }
  slot->start(std::max(0, milliseconds));
}

void killTimer(Dialog d, int id) {
  auto w = detail::window(d);
  if (!w) return;
  auto it = w->timers.find(id);
  if (it == w->timers.end()) return;
  if (it->second) {
    it->second->stop();
    it->second->deleteLater();
  }
  w->timers.erase(it);
}

} // namespace ui
