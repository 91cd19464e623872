// Message boxes: a text, a caption, an icon and a set of buttons; the
// answer is the code of the button pressed.
#pragma once

#include <string_view>

namespace ui {

enum class MsgIcon { None, Error, Warning, Information, Question }; // Error: the stop sign
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };

// The answers, numbered as IDOK, IDCANCEL, IDYES and IDNO.
constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdYes = 6;
constexpr int IdNo = 7;

// Modal over the active window. Closing the box answers Cancel when it has
// a Cancel button, OK for an OK-only box (a Yes/No box cannot be closed).
// Under a test script the scripted answer comes back without showing
// anything; offscreen with no answer scripted, the first button answers
// (OK or Yes). Every box is recorded for ui::script::shownMessages.
int messageBox(std::string_view text, std::string_view caption,
               MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok);

// For when no window can be made at all (see ui/toolkit_threads.h): the
// caption and text go to standard error, where a terminal shows them. Recorded
// for ui::script::shownMessages like a box answered OK.
void messageWithoutWindow(std::string_view text, std::string_view caption);

} // namespace ui
