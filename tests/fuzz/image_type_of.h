// Which file name a fuzz input is given: the type its first bytes claim, so
// that a seed picture reaches its own decoder, else one chosen by its first
// byte, so that any bytes reach every reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzzsupport {

inline const char* ImageExtensionFor(const std::uint8_t* data, std::size_t size) {
  const auto starts = [&](const char* magic, std::size_t n) { return size >= n && std::memcmp(data, magic, n) == 0; };
  if (starts("\x89PNG", 4)) return ".png";
  if (starts("\xFF\xD8", 2)) return ".jpg";
  if (starts("GIF8", 4)) return ".gif";
  if (starts("II*", 3) || starts("MM\0*", 4)) return ".tif";
  if (starts("BM", 2)) return ".bmp";
  if (starts("8BPS", 4)) return ".psd";
  static const char* const kAll[] = {".png", ".jpg", ".gif", ".tif", ".bmp", ".psd"};
  return kAll[size ? data[0] % 6 : 0];
}

} // namespace fuzzsupport
