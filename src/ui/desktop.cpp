// Desktop size, clipboard text and documents opened by the desktop.
#include "ui/desktop.h"

#include "ui/script_internal.h"
#include "ui/text_internal.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

namespace ui {

Size desktopSize() {
  QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  if (!s) return {};
  const QRect r = s->availableGeometry();
  return {r.width(), r.height()};
}

void setClipboardText(std::string_view text) {
  if (QGuiApplication::instance()) QGuiApplication::clipboard()->setText(detail::qs(text));
}

std::string clipboardText() {
  if (!QGuiApplication::instance()) return {};
  return detail::ss(QGuiApplication::clipboard()->text());
}

bool openDocument(std::string_view path) {
  if (path.empty()) return false;
  detail::recordOpenedDocument(path);
  if (!QGuiApplication::instance() || detail::headless()) return true;
  // A relative name is taken from the working folder, as the shell would.
  const QString absolute = QFileInfo(detail::qs(path)).absoluteFilePath();
  return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

} // namespace ui
