// Pictures as the window layer takes them: a borrowed view of width x
// height pixels of four bytes blue, green, red, A, rows from the top, no
// padding - a raster::BitmapBits or any buffer laid out the same way.
#pragma once

#include "raster/bitmap_bits.h"

#include <cstddef>
#include <cstdint>

namespace ui {

// The bytes must stay alive during the call that receives the view.
struct PictureRef {
  int width = 0;
  int height = 0;
  const std::uint8_t* bgra = nullptr;

  PictureRef() = default;
  PictureRef(int w, int h, const std::uint8_t* bytes) : width(w), height(h), bgra(bytes) {}
  PictureRef(const raster::BitmapBits& b) // NOLINT: pictures pass as views everywhere
      : width(b.Width()), height(b.Height()), bgra(b.Data()) {}

  // False for a null or impossible picture; such views are ignored. The
  // side limit is the toolkit's largest image.
  bool valid() const {
    return bgra != nullptr && width > 0 && height > 0 && width <= 32767 && height <= 32767;
  }
  std::size_t bytes() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  }
};

} // namespace ui
