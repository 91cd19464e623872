// What the image code wants the user to see. The core never opens a window:
// it hands these back and the window glue shows them, in order, once.
#pragma once

#include <string>
#include <vector>

namespace image {

enum class MessageIcon { Error, Warning, Information };

struct UserMessage {
  // When textNumber is not negative the window glue shows that entry of the
  // language table; `text` then holds the built-in English text of it.
  int textNumber = -1;
  std::string text;
  MessageIcon icon = MessageIcon::Error;
  // Empty: the usual caption (language text 0).
  std::string caption;
};

using UserMessages = std::vector<UserMessage>;

inline UserMessage FixedMessage(std::string text, MessageIcon icon, std::string caption = {}) {
  return UserMessage{-1, std::move(text), icon, std::move(caption)};
}

inline UserMessage NumberedMessage(int number, std::string english, MessageIcon icon) {
  return UserMessage{number, std::move(english), icon, {}};
}

// The message shown when there is not enough memory for a picture; the
// program closes after it.
inline UserMessage OutOfMemoryMessage() {
  return FixedMessage("1 Unable to allocate memory.\r\nPlease Reduce resolution of the image\r\nQuillmere pro will close",
                      MessageIcon::Error, "Quillmere Pro");
}

} // namespace image
