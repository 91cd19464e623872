// Resolution readers: each format's dots per inch, read from the file's own
// bytes. Every reader takes x and y in-out and leaves them as received when a
// field it needs lies outside the bytes it has; a result that is zero,
// negative or not a number counts as no resolution (the reader's default).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace image {

using ByteSpan = std::span<const std::uint8_t>;

std::uint16_t SwapExifBytes16(std::uint16_t value);
std::uint32_t SwapExifBytes32(std::uint32_t value);
std::uint16_t SwapTiffBytes16(std::uint16_t value);
std::uint32_t SwapTiffBytes32(std::uint32_t value);

// How many leading bytes of the file each reader looks at (0: all of it).
inline constexpr std::size_t kPngReadLimit = 0;
inline constexpr std::size_t kJpegReadLimit = 400;
inline constexpr std::size_t kBmpReadLimit = 50;
inline constexpr std::size_t kPsdReadLimit = 65000;
inline constexpr std::size_t kTiffReadLimit = 0;

// Over the file's bytes (a longer span is cut to the reader's limit).
void PngResolutionFromBytes(ByteSpan file, float& x, float& y);
void JpegResolutionFromBytes(ByteSpan file, float& x, float& y);
void TiffResolutionFromBytes(ByteSpan file, float& x, float& y);
void BmpResolutionFromBytes(ByteSpan file, float& x, float& y);
void PsdResolutionFromBytes(ByteSpan file, float& x, float& y);

// The same, opening the image file itself. A file that cannot be read leaves
// x and y as received.
void ReadPngResolution(const std::filesystem::path& path, float& x, float& y);
void ReadJpegResolution(const std::filesystem::path& path, float& x, float& y);
void ReadGifResolution(const std::filesystem::path& path, float& x, float& y);
void ReadTiffResolution(const std::filesystem::path& path, float& x, float& y);
void ReadBmpResolution(const std::filesystem::path& path, float& x, float& y);
void ReadPsdResolution(const std::filesystem::path& path, float& x, float& y);

// Runs the readers that the file name's extension selects, over the file's
// bytes, starting from 300 x 300. Returns the format kind for the background
// rule: 0 no reader ran, 2 the JPEG reader ran last, 1 another reader.
struct ImageResolution {
  float x = 300;
  float y = 300;
  int formatKind = 0;
};
ImageResolution ReadImageResolution(const std::filesystem::path& name, ByteSpan file);

} // namespace image
