// A picture held in memory: width x height pixels of four bytes blue, green,
// red, A, rows from the top, stored contiguously. Its byte form (ToBytes /
// FromBytes) is a little-endian 32-bit width, a little-endian 32-bit height,
// then the pixels as held here; that form travels between the drawing code,
// the window layer and the preview.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace raster {

// One pixel in memory order.
struct Bgra {
  std::uint8_t b = 0, g = 0, r = 0, a = 0;
  friend bool operator==(const Bgra&, const Bgra&) = default;
};

// Colour from red, green, blue and A (A defaults to 0, as drawing into a
// memory bitmap leaves it).
constexpr Bgra Rgb(int r, int g, int b, int a = 0) {
  return Bgra{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
              static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(a)};
}

// The largest side and the largest pixel count (1 GiB of pixel bytes) that
// FromBytes and the constructor accept: well above any image the program
// prints, and small enough that no size computation can overflow.
inline constexpr int kMaxSide = 65536;
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;
inline constexpr std::size_t kHeaderBytes = 8;

class BitmapBits {
 public:
  BitmapBits() = default;
  // A width x height picture filled with `fill`. A side <= 0, a side above
  // kMaxSide or more than kMaxPixels pixels give the empty picture.
  BitmapBits(int width, int height, Bgra fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Out-of-range reads give {0,0,0,0}; out-of-range writes are ignored.
  Bgra Pixel(int x, int y) const;
  void SetPixel(int x, int y, Bgra c);

  // Raw access: Stride() bytes per row, rows from the top.
  std::size_t Stride() const { return static_cast<std::size_t>(width_) * 4; }
  std::uint8_t* Data() { return bytes_.data(); }
  const std::uint8_t* Data() const { return bytes_.data(); }
  std::uint8_t* Row(int y) { return bytes_.data() + Stride() * static_cast<std::size_t>(y); }
  const std::uint8_t* Row(int y) const { return bytes_.data() + Stride() * static_cast<std::size_t>(y); }
  std::size_t PixelBytes() const { return bytes_.size(); }

  // The byte form: LE32 width, LE32 height, pixels.
  std::vector<std::uint8_t> ToBytes() const;
  std::string ToByteString() const;
  // Refuses (nullopt) a buffer shorter than the header, a side <= 0, sizes
  // beyond kMaxSide / kMaxPixels, or fewer pixel bytes than the header
  // promises - all before allocating anything. Bytes beyond the promised pixels are ignored. A header of
  // 0 x 0 with no pixels reads as the empty picture.
  static std::optional<BitmapBits> FromBytes(std::span<const std::uint8_t> bytes);
  static std::optional<BitmapBits> FromByteString(const std::string& bytes);

  friend bool operator==(const BitmapBits&, const BitmapBits&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

} // namespace raster
