// The printer-mode commands, byte for byte.
#include "print/printer/pjl_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace print {
namespace {

// The escape sequence expected on both sides of each command.
const std::string kUel = std::string("\x1b") + "%-12345X";

TEST(PjlCommands, OnAndOffAreExactBytes) {
  std::string on, off;
  BuildCmykConversionOnCommand(on);
  BuildCmykConversionOffCommand(off);
  EXPECT_EQ(on, kUel + "@PJL DEFAULT OKICMYKCONVERSION=ON\r\n" + kUel);
  EXPECT_EQ(off, kUel + "@PJL DEFAULT OKICMYKCONVERSION=OFF\r\n" + kUel);
  // Each escape sequence is 9 bytes and the ON line is 35, making 53. The OFF line is one byte
  // longer.
  EXPECT_EQ(on.size(), 53u);
  EXPECT_EQ(off.size(), 54u);
  // Appended, not replaced.
  std::string both = "x";
  BuildCmykConversionOnCommand(both);
  EXPECT_EQ(both, "x" + on);
}

TEST(PjlCommands, HexItemsStopAtEnd) {
  std::string out;
  AppendHexItems(out, "41 0a FF END 42");
  EXPECT_EQ(out, "A\n\xff");
  out.clear();
  // Runs of spaces are skipped, and "zz" and "123" are dropped without stopping the scan, so 41
  // and 42 still give "AB".
  AppendHexItems(out, "  41  zz 123 42");
  EXPECT_EQ(out, "AB");
}

} // namespace
} // namespace print
