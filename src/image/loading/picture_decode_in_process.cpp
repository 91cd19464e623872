// The decode in the program's own process, for Windows, where there is no
// fork; the same function as the child-process decode elsewhere.
#if defined(_WIN32)

#include "image/loading/picture_decode.h"

#include <new>

namespace image {

DecodedPicture DecodePicture(ImageFileType type, const std::vector<std::uint8_t>& bytes, bool flip,
                             long long /*headerPixels*/) {
  std::vector<std::uint8_t> pixels;
  DecodeReport report;
  try {
    report = DecodeWithLibrary(type, bytes, flip, [&pixels](int w, int h) -> std::uint8_t* {
      pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
      return pixels.data();
    });
  } catch (const std::bad_alloc&) {
    return {{DecodeStatus::NoMemory, 0, 0, 0}, {}};
  }
  if (report.status != DecodeStatus::Decoded) return {report, {}};
  return {report, DecodedPixels(std::move(pixels))};
}

} // namespace image

#endif
