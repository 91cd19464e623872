/*
 * Writes each message box's caption and text to standard error and answers it with IdOk.
 */
#include <cstdio>
#include <string>

#include "ui/message_box.h"

namespace ui {

int messageBox(std::string_view text, std::string_view caption, MsgIcon, MsgButtons) {
  std::fprintf(stderr, "%s: %s\n", std::string(caption).c_str(), std::string(text).c_str());
  return 1;
}

} // namespace ui
