// Progress bar and status bar.
#include "ui/control_values.h"
#include "ui/controls.h"

#include "ui/registry_internal.h"
#include "ui/text_internal.h"
#include "ui/widgets_internal.h"

#include <QProgressBar>

namespace ui {

using namespace detail;

bool addProgressBar(Dialog d, int id, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* p = new QProgressBar(w->client);
  p->setRange(0, 100);
  p->setValue(0);
  p->setTextVisible(false);
  return attach(w, id, Kind::Progress, flags, p, r) != nullptr;
}

void setProgress(Dialog d, int id, int pos) {
  Control* c = controlOf(d, id, {Kind::Progress});
  if (!c) return;
  auto* p = static_cast<QProgressBar*>(c->widget.data());
  // Hot loops report far more often than the bar can change; a paint costs
  // more than their work between two reports. The bar ignores values
  // outside its range, so they change nothing either.
  if (pos == p->value() || pos < p->minimum() || pos > p->maximum()) return;
  p->setValue(pos);
  // Long loops run no event loop: paint now or the bar never moves.
  if (p->isVisible()) p->repaint();
}

void setBarColour(Dialog d, int id, Colour colour) {
  Control* c = controlOf(d, id, {Kind::Progress});
  if (!c) return;
  QPalette pal = c->widget->palette();
  pal.setColor(QPalette::Highlight, QColor::fromRgb(colour));
  c->widget->setPalette(pal);
}

bool addStatusBar(Dialog d, int id) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* bar = new StatusBarWidget(w->client);
  const QSize area = w->client->size();
  Control* c = attach(w, id, Kind::StatusBar, 0, bar,
                      {0, area.height() - StatusBarWidget::barHeight(), area.width(),
                       StatusBarWidget::barHeight()});
  c->parts = {-1};
  return true;
}

void setStatusParts(Dialog d, int id, const std::vector<int>& widths) {
  Control* c = controlOf(d, id, {Kind::StatusBar});
  if (!c) return;
  c->parts = widths;
  static_cast<StatusBarWidget*>(c->widget.data())->setParts(widths);
}

void setStatusText(Dialog d, int id, int part, std::string_view text) {
  Control* c = controlOf(d, id, {Kind::StatusBar});
  if (!c) return;
  auto* bar = static_cast<StatusBarWidget*>(c->widget.data());
  const QString shown = qs(text);
  if (bar->partText(part) != shown) bar->setPartText(part, shown);
}

std::string statusText(Dialog d, int id, int part) {
  Control* c = controlOf(d, id, {Kind::StatusBar});
  return c ? ss(static_cast<StatusBarWidget*>(c->widget.data())->partText(part)) : std::string();
}

} // namespace ui
