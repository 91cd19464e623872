// The messages the engine gives the user, captured while an object of this
// kind lives (engine tests have no window layer to show them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/user_messages.h"

namespace testsupport {

struct ShownMessage {
  std::string text;
  std::string caption;
  platform::MessageKind icon = platform::MessageKind::Plain;
};

class ShownMessages {
public:
  ShownMessages() {
    Log().clear();
    platform::SetMessageShower(&Record);
  }
  ~ShownMessages() { platform::SetMessageShower(nullptr); }
  ShownMessages(const ShownMessages&) = delete;
  ShownMessages& operator=(const ShownMessages&) = delete;

  const std::vector<ShownMessage>& shown() const { return Log(); }
  void reset() { Log().clear(); }

private:
  static std::vector<ShownMessage>& Log() {
    static std::vector<ShownMessage> log;
    return log;
  }
  static void Record(std::string_view text, std::string_view caption, platform::MessageKind kind) {
    Log().push_back({std::string(text), std::string(caption), kind});
  }
};

} // namespace testsupport
