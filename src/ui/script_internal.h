// Inside the window layer only: where the test script hook meets the real
// dialogs, message boxes and file dialogs.
#pragma once

#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/types.h"

#include <functional>
#include <string>

namespace ui::detail {

// The action a test queued for the next modal dialog, or an empty function.
std::function<void(Dialog)> takeModalScript();

// A queued answer for the next message box / file dialog, if any.
bool takeMessageBoxAnswer(int& answer);
bool takeFileDialogAnswer(std::string& path);

void recordMessage(std::string_view text, std::string_view caption, MsgIcon icon,
                   MsgButtons buttons, int answer);
void recordFileDialog(bool save, const FileDialogOptions& options, const std::string& answer);
void recordOpenedDocument(std::string_view path);

// True when dialogs that would wait for a person must answer at once:
// under the offscreen platform nobody can click them.
bool headless();

} // namespace ui::detail
