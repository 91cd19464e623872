// The run-length encodings of BMP palette pictures (8 and 4 bits a pixel).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace image {

// Expands the encoded data into one palette index a pixel, width x height,
// rows in the order the file holds them. `indexes` must be zero on entry:
// pixels that a move or an early end of line or picture skips keep index 0.
// Without `indexes` the data is only checked, so that a picture can be
// refused before memory is taken for it. Pixels a run puts past the end of
// its row are dropped. False when a move leaves the picture or the data ends
// before the picture does.
bool ExpandBmpRunLength(std::span<const std::uint8_t> data, bool fourBits, std::size_t width,
                        std::size_t height, std::uint8_t* indexes);

} // namespace image
