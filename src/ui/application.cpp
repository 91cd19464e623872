// Application object: style, default font and the toolkit's own threads
// set once, before any window.
#include "ui/application.h"

#include "ui/toolkit_threads.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QStyleFactory>

namespace ui {
namespace {

void applyLook() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  // Arial 8 pt is the dialog font; fontconfig maps Arial to Liberation Sans
  // where Arial itself is not installed.
  QFont f("Arial");
  f.setPointSize(8);
  f.setStyleHint(QFont::Helvetica);
  QApplication::setFont(f);
  // Windows end with their modal run, not when the last one closes.
  QApplication::setQuitOnLastWindowClosed(false);
}

} // namespace

struct Application::Impl {
  std::unique_ptr<QApplication> app;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  if (!QApplication::instance()) impl_->app = std::make_unique<QApplication>(argc, argv);
  applyLook();
  keepToolkitThreads();
}

Application::~Application() = default;

void ensureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "QLMPro";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv); // deliberately kept for the process
  applyLook();
  keepToolkitThreads();
}

void processEvents() {
  if (QApplication::instance()) QApplication::processEvents();
}

void setBusyCursor(bool on) {
  if (!QApplication::instance()) return;
  if (on) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

} // namespace ui
