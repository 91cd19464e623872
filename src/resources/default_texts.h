// Built-in user-interface texts (English).
#pragma once

#include <string_view>
#include <vector>

namespace resources {

struct NumberedText {
  int number;
  std::string_view text;
};

const std::vector<NumberedText>& DefaultTexts();
// Numbers that the built-in set stores as empty texts.
const std::vector<int>& DefaultEmptyTextNumbers();

} // namespace resources
