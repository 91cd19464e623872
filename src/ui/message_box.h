// Message boxes (placeholder until the window layer lands).
#pragma once

#include <string_view>

namespace ui {

enum class MsgIcon { None, Error, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };

// Returns IDOK 1, IDCANCEL 2, IDYES 6 or IDNO 7.
int messageBox(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons);

} // namespace ui
