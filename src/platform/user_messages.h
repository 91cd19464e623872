// Messages for the user from code that has no window of its own (settings
// storage, language texts). The window layer shows them as message boxes;
// a program without windows gets them on standard error.
#pragma once

#include <string_view>

namespace platform {

enum class MessageKind { Plain, Error, Warning, Information };

using MessageShower = void (*)(std::string_view text, std::string_view caption, MessageKind kind);

// Replaces where messages go; nullptr goes back to standard error.
void SetMessageShower(MessageShower shower);

// Shows the message with an OK button and returns once it is dismissed.
void ShowUserMessage(std::string_view text, std::string_view caption, MessageKind kind);

} // namespace platform
