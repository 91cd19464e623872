// Trackbars and spinners: creation, the scroll codes they deliver, range,
// page size and position.
#include "ui/control_values.h"
#include "ui/controls.h"

#include "ui/registry_internal.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

namespace ui {

using namespace detail;

namespace {

// Scroll messages are dropped while the window's silent count is positive, and for controls
// without a positive key.
void deliverScroll(Dialog d, int key, int code, int pos) {
  auto w = window(d);
  if (!w || w->silent > 0 || key <= 0) return;
  Message m;
  m.kind = Msg::Scroll;
  m.id = key;
  m.code = code;
  m.pos = pos;
  deliver(d, m);
}

// Qt's slider actions in the Windows numbering. A step to lower values is
// "up" there, as on a vertical scroll bar.
int codeOf(int action) {
  // Any action not listed here, such as SliderNoAction, maps to -1, which callers drop.
  switch (action) {
  case QAbstractSlider::SliderSingleStepSub: return scroll::LineUp;
  case QAbstractSlider::SliderSingleStepAdd: return scroll::LineDown;
  case QAbstractSlider::SliderPageStepSub: return scroll::PageUp;
  case QAbstractSlider::SliderPageStepAdd: return scroll::PageDown;
  case QAbstractSlider::SliderToMinimum: return scroll::Top;
  case QAbstractSlider::SliderToMaximum: return scroll::Bottom;
  case QAbstractSlider::SliderMove: return scroll::ThumbTrack;
  default: return -1;
  }
}

// The spinner's bar rests in the middle of a 0..2 range, so both arrows
// always work; each action is reported and the bar put back.
constexpr int kSpinnerRest = 1;

} // namespace

bool addTrackbar(Dialog d, int id, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* s = new QSlider(Qt::Horizontal, w->client);
  // Defaults: a range of 0 to 100, a step of 1 and a page of 20.
  s->setRange(0, 100);
  s->setSingleStep(1);
  s->setPageStep(20);
  // Both flags together put ticks on both sides; neither flag keeps QSlider's default of no ticks.
  const bool above = flags & TicksTop, below = flags & TicksBelow;
  if (above || below)
    s->setTickPosition(above && below ? QSlider::TicksBothSides : above ? QSlider::TicksAbove : QSlider::TicksBelow);
  Control* c = attach(w, id, Kind::Trackbar, flags, s, r);
  const int key = c->key;
  // During actionTriggered the slider position already holds the new
  // value, which position() reports, so handlers read the moved position.
  QObject::connect(s, &QSlider::actionTriggered, [d, key, s](int action) {
    const int code = codeOf(action);
    if (code < 0) return;
    deliverScroll(d, key, code, s->sliderPosition());
    // Each discrete action is closed at once by EndScroll: a page click from 30 gives PageDown at
    // 50, then EndScroll at 50. A drag sends only ThumbTrack, and its EndScroll comes with the
    // release below.
    if (code != scroll::ThumbTrack) deliverScroll(d, key, scroll::EndScroll, s->sliderPosition());
  });
  QObject::connect(s, &QSlider::sliderReleased, [d, key, s] {
    deliverScroll(d, key, scroll::ThumbPosition, s->sliderPosition());
    deliverScroll(d, key, scroll::EndScroll, s->sliderPosition());
  });
  return true;
}

bool addSpinner(Dialog d, int id, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* b = new QScrollBar(Qt::Vertical, w->client);
  // With kSpinnerRest at 1 the range is 0..2, so either arrow can always step once from the rest.
  b->setRange(0, 2 * kSpinnerRest);
  b->setSingleStep(1);
  b->setPageStep(1);
  b->setValue(kSpinnerRest);
  Control* c = attach(w, id, Kind::Spinner, flags, b, r);
  const int key = c->key;
  QObject::connect(b, &QScrollBar::actionTriggered, [d, key, b](int action) {
    const int code = codeOf(action);
    // Dragging the spinner's thumb reports nothing; on release the handler below only puts the bar
    // back.
    if (code == scroll::ThumbTrack || code < 0) return;
    {
      // The blocker keeps the reset from raising more slider signals, so one arrow click gives
      // exactly one pair of messages.
      const QSignalBlocker block(b);
      b->setSliderPosition(kSpinnerRest);
    }
    // The spinner has no position of its own, so pos is always 0; only the code tells the
    // direction.
    deliverScroll(d, key, code, 0);
    deliverScroll(d, key, scroll::EndScroll, 0);
  });
  QObject::connect(b, &QScrollBar::sliderReleased, [b] {
    const QSignalBlocker block(b);
    b->setValue(kSpinnerRest);
  });
  return true;
}

void setRange(Dialog d, int id, int min, int max) {
  Control* c = controlOf(d, id, {Kind::Trackbar, Kind::Progress});
  // A reversed range is ignored. The change runs under Silence, and deliverScroll sends nothing
  // while the window's silent count is positive.
  if (!c || max < min) return;
  Silence quiet(d);
  if (c->kind == Kind::Trackbar) static_cast<QSlider*>(c->widget.data())->setRange(min, max);
  else static_cast<QProgressBar*>(c->widget.data())->setRange(min, max);
}

void setPageSize(Dialog d, int id, int page) {
  Control* c = controlOf(d, id, {Kind::Trackbar});
  // A zero or negative page size is ignored; progress bars have no page size here.
  if (c && page > 0) static_cast<QSlider*>(c->widget.data())->setPageStep(page);
}

void setPosition(Dialog d, int id, int pos) {
  Control* c = controlOf(d, id, {Kind::Trackbar, Kind::Progress});
  if (!c) return;
  Silence quiet(d);
  if (c->kind == Kind::Trackbar) static_cast<QSlider*>(c->widget.data())->setValue(pos);
  else static_cast<QProgressBar*>(c->widget.data())->setValue(pos);
}

int position(Dialog d, int id) {
  Control* c = controlOf(d, id, {Kind::Trackbar, Kind::Progress});
  if (!c) return 0;
  // sliderPosition rather than value, the same position the scroll messages carry.
  if (c->kind == Kind::Trackbar) return static_cast<QSlider*>(c->widget.data())->sliderPosition();
  // A bar whose value is below 0, such as -5 in a range of -10..10, reports 0.
  return std::max(0, static_cast<QProgressBar*>(c->widget.data())->value());
}

} // namespace ui
