// What the desktop offers around the windows: its size, the clipboard and
// opening a document with its usual program.
#pragma once

#include "ui/types.h"

#include <string>
#include <string_view>

namespace ui {

// The available area of the main screen (without task bars).
Size desktopSize();

void setClipboardText(std::string_view text);
std::string clipboardText();

// Opens a file (help documents) with the program the desktop uses for it.
// False when it could not be handed over. Offscreen it is only recorded
// (ui::script::openedDocuments).
bool openDocument(std::string_view path);

} // namespace ui
