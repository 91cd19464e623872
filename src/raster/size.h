// The width and height of a picture in pixels.
#pragma once

namespace raster {

struct Size {
  int w = 0, h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

} // namespace raster
