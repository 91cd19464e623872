// Readers of stored settings that carry a rule of their own beyond what the
// file (or the run, where a write failed) holds.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// [Active] "Unit": "I" or "C" as stored, anything else "M".
std::string UnitInForce();

// True when [RIP Patten Setup] "SizeX" is not above 0: the pattern settings
// then take their defaults.
bool PatternDefaultsInForce();

// The five pattern keys and their defaults, in the order they are written.
struct PatternDefault {
  std::string_view key, text;
};
inline constexpr PatternDefault kPatternDefaults[] = {
    {"Screen", "45"}, {"Shape", "Ellipse"}, {"SizeX", "2"}, {"SizeY", "2"}, {"Gap", "1"}};

} // namespace shell
