#include "image/loading/bmp_run_length.h"

#include <algorithm>

namespace image {

namespace {

// The i-th pixel of a run: a whole byte, or for 4 bits the high then the
// low half of the byte, in turn.
std::uint8_t Nibble(std::uint8_t byte, std::size_t i) {
  return static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
}

} // namespace

// Writers pad each row to whole 32-bit words with one more run (ImageMagick
// does for every width that is not a multiple of four), so a run may reach
// past its row: the pixels beyond the file's width are dropped, not wrapped
// into the next row.
bool ExpandBmpRunLength(std::span<const std::uint8_t> data, bool fourBits, std::size_t width,
                        std::size_t height, std::uint8_t* indexes) {
  std::size_t at = 0, x = 0, y = 0;
  // Every step takes at least two bytes, so the loop ends with the data.
  while (y < height) {
    if (data.size() - at < 2) return false;
    const std::size_t count = data[at];
    const std::uint8_t value = data[at + 1];
    at += 2;
    std::uint8_t* row = indexes ? indexes + y * width : nullptr;
    if (count > 0) { // a run of one value, or of two alternating halves
      const std::size_t kept = std::min(count, width - x);
      for (std::size_t i = 0; row && i < kept; ++i) row[x + i] = fourBits ? Nibble(value, i) : value;
      x += kept;
      continue;
    }
    if (value == 0) { // end of line
      x = 0;
      ++y;
    } else if (value == 1) { // end of picture
      return true;
    } else if (value == 2) { // move right and up
      if (data.size() - at < 2) return false;
      x += data[at];
      y += data[at + 1];
      at += 2;
      if (y >= height || x > width) return false;
    } else { // `value` pixels stored as they are
      const std::size_t bytes = fourBits ? (value + 1) / 2 : value;
      if (data.size() - at < bytes) return false;
      const std::size_t kept = std::min<std::size_t>(value, width - x);
      for (std::size_t i = 0; row && i < kept; ++i)
        row[x + i] = fourBits ? Nibble(data[at + i / 2], i) : data[at + i];
      x += kept;
      at += bytes + (bytes & 1); // each stored run fills whole 16-bit words
      if (at > data.size()) at = data.size();
    }
  }
  return true;
}

} // namespace image
