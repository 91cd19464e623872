// What the desktop offers around the windows: its size, the clipboard and
// opening a document with its usual program.
#pragma once

#include "ui/types.h"

#include <array>
#include <string>
#include <string_view>

namespace ui {

// The available area of the main screen (without task bars).
Size desktopSize();
// The whole desktop over every screen: the smallest rectangle holding the
// available areas of all of them, in desktop coordinates (a screen left of or above the main one
// makes x or y negative). Empty when there is no screen.
Rect virtualDesktop();
// The main screen's vertical pixels per inch, as text and drawing sizes are
// worked out from it; 96 when there is no screen.
double screenDpiY();

// The desktop user's long date format: a picture of d, dd, ddd, dddd, M,
// MM, MMM, MMMM, y, yy, yyyy and quoted text, with the names it uses.
// An empty picture when the desktop gives none.
struct LongDateFormat {
  std::string picture;
  std::array<std::string, 12> months, shortMonths; // January first
  std::array<std::string, 7> days, shortDays;      // Sunday first
};
LongDateFormat longDateFormat();

void setClipboardText(std::string_view text);
std::string clipboardText();

// Opens a file (help documents) with the program the desktop uses for it.
// False when it could not be handed over. Offscreen it is only recorded
// (ui::script::openedDocuments).
bool openDocument(std::string_view path);

} // namespace ui
