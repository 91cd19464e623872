/*
 * Stores a picture as a flat BGRA byte array with bounds-checked pixel access, and converts it to
 * and from a length-prefixed byte form. SizeAllowed guards both the constructor and FromBytes. As
 * a result the width, height and byte count either are all zero or describe a size within the
 * limits.
 */
#include "raster/bitmap_bits.h"

#include <cstring>

namespace raster {

namespace {

// Written byte by byte, so the form is little-endian on any host.
void PutLe32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

std::uint32_t GetLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool SizeAllowed(std::int64_t w, std::int64_t h) {
  // Done in 64 bits: with each side at most 65536 the product cannot overflow.
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

} // namespace

BitmapBits::BitmapBits(int width, int height, Bgra fill) {
  if (!SizeAllowed(width, height)) return;
  width_ = width;
  height_ = height;
  // At most 2^28 pixels, so at most 1 GiB, which fits size_t.
  bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < bytes_.size(); i += 4) {
    bytes_[i] = fill.b;
    bytes_[i + 1] = fill.g;
    bytes_[i + 2] = fill.r;
    bytes_[i + 3] = fill.a;
  }
}

Bgra BitmapBits::Pixel(int x, int y) const {
  if (!Contains(x, y)) return {};
  const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 4;
  return Bgra{p[0], p[1], p[2], p[3]};
}

void BitmapBits::SetPixel(int x, int y, Bgra c) {
  if (!Contains(x, y)) return;
  std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 4;
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
  p[3] = c.a;
}

std::vector<std::uint8_t> BitmapBits::ToBytes() const {
  std::vector<std::uint8_t> out(kHeaderBytes + bytes_.size());
  PutLe32(out.data(), static_cast<std::uint32_t>(width_));
  PutLe32(out.data() + 4, static_cast<std::uint32_t>(height_));
  // An empty picture writes only an 8-byte header of zeros; memcpy is skipped because the empty
  // vector's data may be null.
  if (!bytes_.empty()) std::memcpy(out.data() + kHeaderBytes, bytes_.data(), bytes_.size());
  return out;
}

std::string BitmapBits::ToByteString() const {
  std::vector<std::uint8_t> v = ToBytes();
  return std::string(v.begin(), v.end());
}

std::optional<BitmapBits> BitmapBits::FromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  const std::uint32_t w = GetLe32(bytes.data());
  const std::uint32_t h = GetLe32(bytes.data() + 4);
  // Taken before SizeAllowed, which refuses zero sides; any bytes after the header are ignored.
  if (w == 0 && h == 0) return BitmapBits{};
  if (!SizeAllowed(w, h)) return std::nullopt;
  const std::size_t need = static_cast<std::size_t>(w) * h * 4;
  // Cannot wrap: the size is at least kHeaderBytes here.
  if (bytes.size() - kHeaderBytes < need) return std::nullopt;
  BitmapBits out;
  out.width_ = static_cast<int>(w);
  out.height_ = static_cast<int>(h);
  out.bytes_.assign(bytes.begin() + kHeaderBytes, bytes.begin() + kHeaderBytes + need);
  return out;
}

std::optional<BitmapBits> BitmapBits::FromByteString(const std::string& bytes) {
  return FromBytes(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace raster
