#include "print/printer/pjl_commands.h"

#include <algorithm>

namespace print {
namespace {

// The commands are kept as the bytes the printer gets, so that nothing in
// them depends on how a text is encoded.
//   ESC "%-12345X" "@PJL DEFAULT OKICMYKCONVERSION=ON" CR LF ESC "%-12345X"
constexpr std::string_view kConversionOn =
    "1B 25 2D 31 32 33 34 35 58 "
    "40 50 4A 4C 20 44 45 46 41 55 4C 54 20 4F 4B 49 43 4D 59 4B 43 4F 4E 56 45 52 53 49 4F 4E 3D 4F 4E "
    "0D 0A "
    "1B 25 2D 31 32 33 34 35 58 END";
//   ESC "%-12345X" "@PJL DEFAULT OKICMYKCONVERSION=OFF" CR LF ESC "%-12345X"
constexpr std::string_view kConversionOff =
    "1B 25 2D 31 32 33 34 35 58 "
    "40 50 4A 4C 20 44 45 46 41 55 4C 54 20 4F 4B 49 43 4D 59 4B 43 4F 4E 56 45 52 53 49 4F 4E 3D 4F 46 46 "
    "0D 0A "
    "1B 25 2D 31 32 33 34 35 58 END";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

} // namespace

void AppendHexItems(std::string& out, std::string_view items) {
  std::size_t i = 0;
  while (i < items.size()) {
    if (items[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(items.find(' ', i), items.size());
    const std::string_view item = items.substr(i, end - i);
    if (item == "END") return;
    if (item.size() == 2 && HexDigit(item[0]) >= 0 && HexDigit(item[1]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(item[0]) * 16 + HexDigit(item[1])));
    }
    i = end;
  }
}

void BuildCmykConversionOnCommand(std::string& out) { AppendHexItems(out, kConversionOn); }
void BuildCmykConversionOffCommand(std::string& out) { AppendHexItems(out, kConversionOff); }

} // namespace print
