// The values in force of settings that start-up repairs: what the file
// holds, or what the repair would have stored there. A per-user folder that
// takes no writes keeps the repair from storing anything, so every reader
// goes through these and sees the same value as with a writable folder.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// [Active] "Unit": "I" or "C" as stored, anything else "M".
std::string UnitInForce();

// True when [RIP Patten Setup] "SizeX" is not above 0: the pattern settings
// then take their defaults.
bool PatternDefaultsInForce();
// A [RIP Patten Setup] value: while the defaults are in force, the default
// of "Screen", "Shape", "SizeX", "SizeY" and "Gap"; else the stored text.
std::string PatternSettingInForce(std::string_view key);
// The five at once, the defaults asked about once (a mask is built from
// them at every pattern redraw and print).
struct PatternTexts {
  std::string screen, shape, sizeX, sizeY, gap;
};
PatternTexts PatternTextsInForce();

// The five pattern keys and their defaults, in the order they are written.
struct PatternDefault {
  std::string_view key, text;
};
inline constexpr PatternDefault kPatternDefaults[] = {
    {"Screen", "45"}, {"Shape", "Ellipse"}, {"SizeX", "2"}, {"SizeY", "2"}, {"Gap", "1"}};

} // namespace shell
