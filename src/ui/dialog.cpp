// Creating, running and ending windows; their caption, icon, place and size.
#include "ui/dialog.h"

#include "ui/registry_internal.h"
#include "ui/script_internal.h"
#include "ui/text_internal.h"
#include "ui/widgets_internal.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace ui {
namespace {

using detail::DialogWidget;

DialogWidget* frame(const std::shared_ptr<detail::Window>& w) {
  // createDialog always stores a DialogWidget as top, so the cast holds for the windows it makes.
  return w ? static_cast<DialogWidget*>(w->top.data()) : nullptr;
}

// A window whose frame was destroyed underneath it (its owner went away)
// ends as if closed, without callbacks: its widgets no longer exist.
void frameDestroyed(Dialog d) {
  auto w = detail::window(d);
  if (!w) return;
  // No Destroy message is delivered; the window is marked ended and unregistered, and a running
  // runModal returns whatever result the window already had.
  w->ended = true;
  detail::unregisterWindow(d);
  if (w->loop) w->loop->exit(w->result);
}

void applyFrameSize(DialogWidget* top, unsigned flags, int w, int h) {
  // A resizable frame only gets a starting size; any other frame is pinned to exactly this size.
  if (flags & Resizable)
    top->resize(w, h);
  else
    top->setFixedSize(w, h);
  top->relayout();
}

// A visible owner whose frame is 100,100 400x300 has its centre at 299,249, so a 200x100 dialog
// moves to 199,199; without a visible owner, the main screen's available area is used.
void placeCentred(DialogWidget* top) {
  QRect area;
  if (QWidget* owner = top->parentWidget(); owner && owner->isVisible())
    area = owner->frameGeometry();
  else if (QScreen* s = QGuiApplication::primaryScreen())
    area = s->availableGeometry();
  const QSize size = top->frameGeometry().size();
  top->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

} // namespace

Dialog createDialog(Dialog owner, std::string_view captionText, Rect r, unsigned flags) {
  // Without a QApplication no window can exist, so a null handle comes back.
  if (!QApplication::instance()) return Dialog{};
  auto ow = detail::window(owner);
  QWidget* ownerWidget = ow ? ow->top.data() : nullptr;
  // With an owner the frame is a Qt::Dialog parented to the owner's frame, which keeps it above
  // the owner.
  Qt::WindowFlags f = (ownerWidget ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                      Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (flags & MinimizeBox) f |= Qt::WindowMinimizeButtonHint;
  if (flags & MaximizeBox) f |= Qt::WindowMaximizeButtonHint;

  auto w = detail::registerWindow(flags);
  const Dialog d = w->handle;
  auto* top = new DialogWidget(d, ownerWidget, f);
  w->top = top;
  w->client = top->client();
  top->setWindowTitle(detail::qs(captionText));
  applyFrameSize(top, flags, std::max(0, r.w), std::max(0, r.h));
  // With CentreOnOwner the place is chosen in runModal, once the frame has its final size.
  if (!(flags & CentreOnOwner)) top->move(r.x, r.y);
  // Watches the frame itself, so a frame deleted along with its owner still ends the window.
  QObject::connect(top, &QObject::destroyed, [d] { frameDestroyed(d); });
  return d;
}

int runModal(Dialog d, DialogProc proc) {
  auto w = detail::window(d);
  // A dialog that is gone or already running gets -1 and keeps its current procedure.
  if (!w || w->running) return -1;
  w->proc = std::move(proc);
  w->running = true;

  Message init;
  init.kind = Msg::Init;
  detail::deliver(d, init);
  if (w->ended) return w->result; // ended from its own Init

  DialogWidget* top = frame(w);
  top->setWindowModality(Qt::ApplicationModal);
  // Centring comes after Init, so any size set during Init is counted.
  if (w->flags & CentreOnOwner) placeCentred(top);
  top->show();
  if (!detail::headless()) top->raise(); // offscreen windows have no stacking
  top->activateWindow();

  QEventLoop loop;
  // closeDialog and frameDestroyed exit the loop through this pointer; it is cleared again before
  // the local loop goes out of scope.
  w->loop = &loop;
  if (auto script = detail::takeModalScript())
    QTimer::singleShot(0, &loop, [d, script] { script(d); });
  // exec is skipped when the dialog has already ended, as nothing would come later to exit the
  // loop.
  if (!w->ended) loop.exec(QEventLoop::DialogExec);
  w->loop = nullptr;
  return w->result;
}

void closeDialog(Dialog d, int result) {
  auto w = detail::window(d);
  // Only the first close counts: its result is kept, and any later call returns at once.
  if (!w || w->ended) return;
  w->ended = true;
  w->result = result;
  Message m;
  m.kind = Msg::Destroy;
  // Destroy is delivered while the window is still registered, so its handler can still read
  // controls and slots.
  detail::deliver(d, m);
  for (auto& [id, timer] : w->timers)
    if (timer) timer->stop();
  // The timers are stopped and dropped before unregistering, so none of them fires after Destroy.
  w->timers.clear();
  detail::unregisterWindow(d);
  if (QWidget* top = w->top) {
    // Later: the close may come from a signal of one of its own controls.
    QWidget* owner = top->parentWidget();
    top->hide();
    top->deleteLater();
    // As when a modal dialog ends on Windows: the owner becomes active again
    // (and gets its saved focus back), whatever the window manager does.
    if (owner && owner->isVisible()) owner->activateWindow();
  }
  if (w->loop) w->loop->exit(result);
}

bool isAlive(Dialog d) { return detail::window(d) != nullptr; }

void setCaption(Dialog d, std::string_view text) {
  if (auto* top = frame(detail::window(d))) top->setWindowTitle(detail::qs(text));
}

std::string caption(Dialog d) {
  auto* top = frame(detail::window(d));
  return top ? detail::ss(top->windowTitle()) : std::string();
}

void setIcon(Dialog d, PictureRef p) {
  auto* top = frame(detail::window(d));
  if (!top || !p.valid()) return;
  top->setWindowIcon(QIcon(QPixmap::fromImage(detail::imageWithAlpha(p.width, p.height, p.bgra))));
}

Rect outerRect(Dialog d) {
  auto* top = frame(detail::window(d));
  if (!top) return {};
  const QRect g = top->frameGeometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

void setOuterRect(Dialog d, Rect r) {
  auto w = detail::window(d);
  auto* top = frame(w);
  if (!top) return;
  // A frame of 420x330 around a 400x300 widget gives a border of 20x30, so an r of 500x400 sets
  // the widget to 480x370.
  const QSize border = top->frameGeometry().size() - top->size();
  top->move(r.x, r.y);
  applyFrameSize(top, w->flags, std::max(0, r.w - border.width()),
                 std::max(0, r.h - border.height()));
}

Size clientSize(Dialog d) {
  auto w = detail::window(d);
  if (!w || !w->client) return {};
  return {w->client->width(), w->client->height()};
}

void setClientSize(Dialog d, Size s) {
  auto w = detail::window(d);
  auto* top = frame(w);
  if (!top) return;
  // The frame widget holds the menu bar above the client, so the bar's height is added to keep the
  // client area at s.
  applyFrameSize(top, w->flags, std::max(0, s.w), std::max(0, s.h) + top->menuBarHeight());
}

void setMinimumClientSize(Dialog d, Size s) {
  auto* top = frame(detail::window(d));
  if (top) top->setMinimumSize(std::max(0, s.w), std::max(0, s.h) + top->menuBarHeight());
}

std::intptr_t windowSlot(Dialog d, int n) {
  auto w = detail::window(d);
  // n from 1 to 8 maps to indices 0 to 7; any other n, or a dead window, reads 0 and writes
  // nothing.
  return w && n >= 1 && n <= 8 ? w->userSlots[static_cast<size_t>(n - 1)] : 0;
}

void setWindowSlot(Dialog d, int n, std::intptr_t value) {
  auto w = detail::window(d);
  if (w && n >= 1 && n <= 8) w->userSlots[static_cast<size_t>(n - 1)] = value;
}

void acceptFileDrops(Dialog d, bool on) {
  auto w = detail::window(d);
  if (w && w->client) w->client->setAcceptDrops(on);
}

void repaintNow(Dialog d) {
  if (auto* top = frame(detail::window(d))) top->repaint();
}

} // namespace ui
