// BMP files as current software writes them, decoded to R, G, B, A rows:
// the OS/2 core header and the Windows information headers (40, 52, 56, 108
// and 124 bytes); 1, 4 and 8-bit palettes, plain or run-length encoded; 16,
// 24 and 32 bits, plain or with colour masks of any width (alpha when the
// masks have one); rows stored from the bottom or from the top; pixels
// wherever the file header puts them.
//
// The bytes come from outside: every count and offset is checked against the
// file before it is used, and the picture's size before anything is
// allocated for it. A file that does not fit is refused with the image
// library's code for a header it refuses, so the user sees the same message
// as for any other unreadable BMP.
#pragma once

#include "image/loading/picture_decoder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace image {

class BmpReader {
public:
  explicit BmpReader(std::span<const std::uint8_t> file);

  // The picture into the sink, first row the top of the picture, or its
  // bottom when `flip`. A size beyond the caps is refused as SizeRefused,
  // any other file that cannot be read as the library error for a header
  // it refuses, both before the sink is started.
  DecodeReport Decode(bool flip, PixelSink& sink) const;

private:
  struct Channel {
    unsigned shift = 0;
    std::uint32_t max = 0; // 0: the channel is absent
  };
  using RowExpander = std::function<void(std::int64_t fileRow, std::uint8_t* rgba)>;

  bool ReadHeader();
  bool ReadLayout();
  bool ReadMasks();
  bool ReadPalette(std::uint64_t at, unsigned entryBytes, std::uint32_t colours);
  bool PixelsFit() const;
  void ExpandMasked(const std::uint8_t* row, std::uint8_t* rgba) const;
  void ExpandIndexes(const std::uint8_t* indexes, std::uint8_t* rgba) const;
  DecodeReport Emit(bool flip, PixelSink& sink, const RowExpander& expand) const;
  DecodeReport DecodePlain(bool flip, PixelSink& sink) const;
  DecodeReport DecodeRunLength(bool flip, PixelSink& sink) const;

  std::span<const std::uint8_t> file_;
  DecodeReport check_; // Decoded while the file can be decoded, else the refusal
  std::uint32_t headerSize_ = 0;
  std::int64_t width_ = 0;
  std::int64_t height_ = 0;
  bool topDown_ = false;
  unsigned bits_ = 0;
  std::uint32_t compression_ = 0;
  std::uint32_t colours_ = 0;
  std::uint64_t offset_ = 0;
  std::array<Channel, 4> channels_{}; // red, green, blue, alpha
  std::array<std::array<std::uint8_t, 4>, 256> palette_{};
};

// Decodes a BMP file's bytes: BmpReader(file).Decode(flip, sink).
DecodeReport DecodeBmp(std::span<const std::uint8_t> file, bool flip, PixelSink& sink);

} // namespace image
