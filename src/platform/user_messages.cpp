/*
 * Sends user messages to one replaceable function pointer held in an atomic, so it can be set and
 * read from different threads; while none is set, PrintMessage writes "caption: text" to standard
 * error and ignores the kind.
 */
#include "platform/user_messages.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace platform {
namespace {

std::atomic<MessageShower> shower{nullptr};

void PrintMessage(std::string_view text, std::string_view caption, MessageKind) {
  const std::string line = std::string(caption) + ": " + std::string(text) + "\n";
  std::fputs(line.c_str(), stderr);
}

} // namespace

void SetMessageShower(MessageShower s) { shower.store(s); }

void ShowUserMessage(std::string_view text, std::string_view caption, MessageKind kind) {
  const MessageShower s = shower.load();
  (s ? s : PrintMessage)(text, caption, kind);
}

} // namespace platform
