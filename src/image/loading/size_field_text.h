// The size fields' text for a length in points, in the display unit of
// [Active] "Unit": "I" inches "#.###", "C" centimetres "#.##", anything else
// millimetres "#.#".
#pragma once

#include <string>
#include <string_view>

namespace image {

std::string SizeFieldText(float points, std::string_view unit);

} // namespace image
