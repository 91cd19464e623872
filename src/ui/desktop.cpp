// Desktop size, clipboard text and documents opened by the desktop.
#include "ui/desktop.h"

#include "ui/script_internal.h"
#include "ui/text_internal.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QUrl>

namespace ui {

Size desktopSize() {
  // Without an application object there is no screen to ask, so each screen query falls back at
  // once.
  QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  if (!s) return {};
  const QRect r = s->availableGeometry();
  return {r.width(), r.height()};
}

Rect virtualDesktop() {
  QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  if (!s) return {};
  const QRect r = s->availableVirtualGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

double screenDpiY() {
  QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  // A missing screen or a reading of zero or less gives 96.
  return s && s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : 96.0;
}

LongDateFormat longDateFormat() {
  LongDateFormat f;
  // Before the application exists the format stays empty, which callers read as no desktop format.
  if (!QGuiApplication::instance()) return f;
  const QLocale locale = QLocale::system();
  f.picture = detail::ss(locale.dateFormat(QLocale::LongFormat));
  for (int m = 0; m < 12; ++m) {
    // Index m holds Qt's month m + 1, so months[0] is January.
    f.months[m] = detail::ss(locale.monthName(m + 1, QLocale::LongFormat));
    f.shortMonths[m] = detail::ss(locale.monthName(m + 1, QLocale::ShortFormat));
  }
  // Index 0 is Sunday, which Qt numbers 7; indices 1 to 6 are Monday to Saturday in both
  // numberings.
  for (int day = 0; day < 7; ++day) {
    const int qtDay = day == 0 ? 7 : day; // Qt counts Monday 1 to Sunday 7
    f.days[day] = detail::ss(locale.dayName(qtDay, QLocale::LongFormat));
    f.shortDays[day] = detail::ss(locale.dayName(qtDay, QLocale::ShortFormat));
  }
  return f;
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
  // Recorded before any other check, so scripted tests see every request even when nothing gets
  // opened.
  detail::recordOpenedDocument(path);
  // Offscreen or without an application, the request counts as handed over.
  if (!QGuiApplication::instance() || detail::headless()) return true;
  // A relative name is taken from the working folder, as the shell would.
  const QString absolute = QFileInfo(detail::qs(path)).absoluteFilePath();
  return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

} // namespace ui
