// Bounds-checked reads of numbers from a file's bytes: a read that would
// leave the bytes gives no value instead of touching memory past them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace image {

struct ByteReader {
  std::span<const std::uint8_t> bytes;
  bool bigEndian = false;

  // at is checked first so that bytes.size() - at cannot wrap around; a count of 0 at the very end
  // is allowed.
  bool Has(std::uint64_t at, std::uint64_t count) const {
    return at <= bytes.size() && count <= bytes.size() - at;
  }
  std::optional<std::uint8_t> U8(std::uint64_t at) const {
    if (!Has(at, 1)) return std::nullopt;
    return bytes[at];
  }
  std::optional<std::uint16_t> U16(std::uint64_t at) const {
    if (!Has(at, 2)) return std::nullopt;
    const unsigned a = bytes[at], b = bytes[at + 1];
    return static_cast<std::uint16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  }
  std::optional<std::uint32_t> U32(std::uint64_t at) const {
    if (!Has(at, 4)) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      // The most significant byte is taken first, so little-endian bytes 01 02 03 04 give
      // 0x04030201.
      const std::uint32_t byte = bytes[at + (bigEndian ? i : 3 - i)];
      v = (v << 8) | byte;
    }
    return v;
  }
  std::optional<std::uint64_t> U64(std::uint64_t at) const {
    // Each half is bounds-checked on its own; in little-endian data the low word comes first.
    const auto a = U32(at), b = U32(at + 4);
    if (!a || !b) return std::nullopt;
    return bigEndian ? (std::uint64_t(*a) << 32 | *b) : (std::uint64_t(*b) << 32 | *a);
  }
  std::optional<std::int32_t> S32(std::uint64_t at) const {
    const auto v = U32(at);
    if (!v) return std::nullopt;
    // The same bits read as two's complement, so 0xFFFFFFFF gives -1; a height read this way can
    // be negative.
    return static_cast<std::int32_t>(*v);
  }
};

} // namespace image
