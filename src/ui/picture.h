// Pictures as the window layer takes and gives them: width, height and four
// bytes blue, green, red, A per pixel, rows from the top, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra; // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
};

// A borrowed view of pixels owned elsewhere (a Picture, raster bits, a
// resource). The bytes must stay alive during the call that receives it.
struct PictureRef {
  int width = 0;
  int height = 0;
  const std::uint8_t* bgra = nullptr;

  PictureRef() = default;
  PictureRef(int w, int h, const std::uint8_t* bytes) : width(w), height(h), bgra(bytes) {}
  PictureRef(const Picture& p) // NOLINT: a Picture is always usable as a view
      : width(p.width), height(p.height), bgra(p.bgra.data()) {}

  // False for a null or impossible picture; such views are ignored.
  bool valid() const {
    return bgra != nullptr && width > 0 && height > 0 && width <= 32767 && height <= 32767;
  }
  std::size_t bytes() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  }
};

} // namespace ui
