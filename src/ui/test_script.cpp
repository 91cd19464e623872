// The queues and records of the test script hook.
#include "ui/test_script.h"

#include "ui/registry_internal.h"
#include "ui/script_internal.h"
#include "ui/text_internal.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstring>
#include <deque>

namespace ui {
namespace {

// Every queue is first-in, first-out. The record vectors only grow until reset replaces the whole
// state.
struct ScriptState {
  std::deque<std::function<void(Dialog)>> modal;
  std::deque<int> messageAnswers;
  std::deque<std::string> fileAnswers;
  std::vector<script::ShownMessage> messages;
  std::vector<script::ShownFileDialog> fileDialogs;
  std::vector<std::string> documents;
};

ScriptState& state() {
  static ScriptState s;
  return s;
}

} // namespace

namespace detail {

// An empty function means nothing was queued, and the caller must test it before calling.
std::function<void(Dialog)> takeModalScript() {
  auto& q = state().modal;
  if (q.empty()) return {};
  auto action = std::move(q.front());
  q.pop_front();
  return action;
}

// When this returns false, `answer` is left untouched.
bool takeMessageBoxAnswer(int& answer) {
  auto& q = state().messageAnswers;
  if (q.empty()) return false;
  answer = q.front();
  q.pop_front();
  return true;
}

bool takeFileDialogAnswer(std::string& path) {
  auto& q = state().fileAnswers;
  if (q.empty()) return false;
  path = std::move(q.front());
  q.pop_front();
  return true;
}

void recordMessage(std::string_view text, std::string_view caption, MsgIcon icon,
                   MsgButtons buttons, int answer) {
  state().messages.push_back({std::string(text), std::string(caption), icon, buttons, answer});
}

void recordFileDialog(bool save, const FileDialogOptions& options, const std::string& answer) {
  state().fileDialogs.push_back({save, options, answer});
}

void recordOpenedDocument(std::string_view path) { state().documents.emplace_back(path); }

// The minimal platform shows nothing either, so it is treated like offscreen.
bool headless() {
  const QString p = QGuiApplication::platformName();
  return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

} // namespace detail

namespace script {

void onNextModal(std::function<void(Dialog)> action) { state().modal.push_back(std::move(action)); }
void onNextMessageBox(int answer) { state().messageAnswers.push_back(answer); }
void onNextFileDialog(std::string path) { state().fileAnswers.push_back(std::move(path)); }

const std::vector<ShownMessage>& shownMessages() { return state().messages; }
const std::vector<ShownFileDialog>& shownFileDialogs() { return state().fileDialogs; }
const std::vector<std::string>& openedDocuments() { return state().documents; }
int pendingModalActions() { return static_cast<int>(state().modal.size()); }

// Assigning a fresh state empties all three queues and all three records in one step.
void reset() { state() = ScriptState{}; }

// Returns an empty bitmap when the dialog or its client area is gone. The grab is converted to
// ARGB32, whose bytes lie in memory as blue, green, red, A on little-endian machines, and is
// copied one row at a time so each buffer keeps its own row start.
raster::BitmapBits grabClient(Dialog d) {
  QWidget* client = detail::widget(d, 0);
  if (!client) return {};
  const QImage img = client->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  raster::BitmapBits out(img.width(), img.height());
  for (int y = 0; y < out.Height(); ++y) std::memcpy(out.Row(y), img.constScanLine(y), out.Stride());
  return out;
}

} // namespace script
namespace {

// The object name is the only way counterOf finds the counter again.
const char* const kCounterName = "qlm-paint-counter";

class PaintCounter : public QObject {
public:
  using QObject::QObject;
  int paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // The event is passed on unchanged, so counting never blocks a paint.
    return QObject::eventFilter(watched, event);
  }
};

PaintCounter* counterOf(Dialog d, int id) {
  detail::Control* c = detail::control(d, id);
  if (!c || !c->widget) return nullptr;
  // Found by name: the class carries no meta-object of its own to cast by.
  return static_cast<PaintCounter*>(c->widget->findChild<QObject*>(kCounterName, Qt::FindDirectChildrenOnly));
}

} // namespace

void script::countPaints(Dialog d, int id) {
  detail::Control* c = detail::control(d, id);
  // A second call for the same control keeps the existing counter and its count instead of adding
  // another filter.
  if (!c || !c->widget || counterOf(d, id)) return;
  // Parented to the widget, so it is deleted with the widget. After that, paintsCounted returns 0.
  auto* counter = new PaintCounter(c->widget.data()); // owned by the widget
  counter->setObjectName(kCounterName);
  c->widget->installEventFilter(counter);
}

// Returns 0 for a control that was never counted or whose widget is gone.
int script::paintsCounted(Dialog d, int id) {
  const PaintCounter* counter = counterOf(d, id);
  return counter ? counter->paints : 0;
}

} // namespace ui
