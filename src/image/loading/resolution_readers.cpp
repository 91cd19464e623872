#include "image/loading/resolution_readers.h"

#include "image/loading/byte_reader.h"
#include "image/loading/image_file_types.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace image {

namespace {

constexpr double kMetresPerInch = 39.3700787;

// Below 1 or above 100,000 dots per inch a figure is a broken or misread
// field, not a resolution: printed, the picture would be a speck or a wall.
constexpr float kMinDpi = 1;
constexpr float kMaxDpi = 100000;
bool Usable(float v) { return std::isfinite(v) && v >= kMinDpi && v <= kMaxDpi; }

// Both axes back to a default when either is not a usable number.
void DefaultUnlessUsable(float& x, float& y, float fallback) {
  if (!Usable(x) || !Usable(y)) x = y = fallback;
}

ByteSpan Limit(ByteSpan file, std::size_t limit) {
  return (limit != 0 && file.size() > limit) ? file.first(limit) : file;
}

std::vector<std::uint8_t> ReadFilePrefix(const std::filesystem::path& path, std::size_t limit) {
  std::vector<std::uint8_t> bytes;
  platform::RegularFile file;
  if (file.Open(path) != platform::RegularFile::Opened::Ok) return bytes;
  const auto size = static_cast<std::size_t>(file.size());
  file.ReadStart(limit == 0 ? size : std::min(limit, size), bytes);
  return bytes;
}

// Offset of the first occurrence of `needle` at or after `from`, or npos.
std::size_t Find(ByteSpan hay, std::string_view needle, std::size_t from) {
  const std::string_view text(reinterpret_cast<const char*>(hay.data()), hay.size());
  return text.find(needle, from);
}

// One rational of a TIFF-style value (signed numerator / denominator).
bool ReadRational(const ByteReader& in, std::uint64_t at, float& out) {
  const auto num = in.S32(at);
  const auto den = in.S32(at + 4);
  if (!num || !den) return false;
  out = static_cast<float>(static_cast<double>(*num) / static_cast<double>(*den));
  return true;
}

// The Exif resolution of one tag: a directory entry found by its tag bytes
// anywhere in the bytes, its value offset counted from the TIFF header at 12.
void ReadExifAxis(const ByteReader& in, std::uint16_t tag, float& axis) {
  std::uint8_t tagBytes[2];
  if (in.bigEndian) {
    tagBytes[0] = static_cast<std::uint8_t>(tag >> 8);
    tagBytes[1] = static_cast<std::uint8_t>(tag & 0xFF);
  } else {
    tagBytes[0] = static_cast<std::uint8_t>(tag & 0xFF);
    tagBytes[1] = static_cast<std::uint8_t>(tag >> 8);
  }
  const std::size_t q =
      Find(in.bytes, std::string_view(reinterpret_cast<const char*>(tagBytes), 2), 0);
  if (q == std::string_view::npos) return;
  const auto offset = in.U32(q + 8);
  if (!offset) return;
  ReadRational(in, 12 + static_cast<std::uint64_t>(*offset), axis);
}

bool TextWithin(ByteSpan file, std::string_view text, std::size_t from, std::size_t to) {
  if (file.size() <= from) return false;
  const std::size_t end = std::min(file.size(), to + 1);
  const std::size_t at = Find(file.first(end), text, from);
  return at != std::string_view::npos;
}

} // namespace

std::uint16_t SwapExifBytes16(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }
std::uint32_t SwapExifBytes32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
std::uint16_t SwapTiffBytes16(std::uint16_t v) { return SwapExifBytes16(v); }
std::uint32_t SwapTiffBytes32(std::uint32_t v) { return SwapExifBytes32(v); }

void PngResolutionFromBytes(ByteSpan file, float& x, float& y) {
  const ByteReader in{Limit(file, kPngReadLimit), true};
  const std::size_t p = Find(in.bytes, "pHYs", 3);
  if (p == std::string_view::npos) {
    x = y = 300;
    return;
  }
  const auto ppmX = in.U32(p + 4);
  const auto ppmY = in.U32(p + 8);
  const auto unit = in.U8(p + 12);
  if (!ppmX || !ppmY || !unit) return;
  x = static_cast<float>(*ppmX / kMetresPerInch);
  y = static_cast<float>(*ppmY / kMetresPerInch);
  if (*unit == 0) x = y = 300; // aspect ratio only
  DefaultUnlessUsable(x, y, 300);
}

void JpegResolutionFromBytes(ByteSpan file, float& x, float& y) {
  file = Limit(file, kJpegReadLimit);
  if (TextWithin(file, "JFIF", 6, 10)) {
    const ByteReader in{file, true};
    const auto unit = in.U8(13);
    const auto dx = in.U16(14);
    const auto dy = in.U16(16);
    if (unit && *unit == 1 && dx && dy) {
      x = *dx;
      y = *dy;
    } else if (unit && *unit == 2 && dx && dy) {
      x = static_cast<float>(*dx) * 2.54f;
      y = static_cast<float>(*dy) * 2.54f;
    } else if (unit && *unit != 1 && *unit != 2) {
      x = y = 300;
    }
  } else if (TextWithin(file, "Exif", 6, 10)) {
    const ByteReader probe{file, false};
    const auto b0 = probe.U8(12);
    const auto b1 = probe.U8(13);
    if (b0 && b1 && *b0 == 'I' && *b1 == 'I') {
      ReadExifAxis(ByteReader{file, false}, 282, x);
      ReadExifAxis(ByteReader{file, false}, 283, y);
    } else if (b0 && b1 && *b0 == 'M' && *b1 == 'M') {
      ReadExifAxis(ByteReader{file, true}, 282, x);
      ReadExifAxis(ByteReader{file, true}, 283, y);
    } else {
      x = y = 300;
    }
  } else {
    x = y = 300;
  }
  // Outside 10..1000 (or no number at all, as with a zero denominator) the
  // file's figure is not believed.
  if (!(x > 10 && x <= 1000)) x = y = 300;
  if (!(y > 10 && y <= 1000)) x = y = 300;
}

void TiffResolutionFromBytes(ByteSpan file, float& x, float& y) {
  ByteReader in{Limit(file, kTiffReadLimit), false};
  const auto b0 = in.U8(0), b1 = in.U8(1);
  if (b0 && b1 && *b0 == 'M' && *b1 == 'M' && ByteReader{in.bytes, true}.U16(2) == 42u) {
    in.bigEndian = true;
  }
  // A BigTIFF (version 43) keeps 64-bit offsets where these reads expect
  // 32-bit ones: read as a classic file it would give figures from
  // unrelated bytes, so it gives none.
  if (b0 && b1 && *b0 == *b1 && ByteReader{in.bytes, *b0 == 'M'}.U16(2) == 43u) return;
  const auto ifd = in.U32(4);
  if (!ifd) return;
  const auto count = in.U16(*ifd);
  if (!count) return;
  const std::uint64_t entries = static_cast<std::uint64_t>(*ifd) + 2;
  const auto next = in.U32(entries + 12ull * *count);
  if (!next || *next != 0) return; // several images: their resolutions are not trusted
  bool foundX = false, foundY = false;
  bool centimetres = false;
  for (std::uint64_t i = 0; i < *count; ++i) {
    const std::uint64_t e = entries + 12 * i;
    const auto tag = in.U16(e);
    const auto type = in.U16(e + 2);
    const auto value = in.U32(e + 8);
    if (!tag || !type || !value) continue;
    if (*tag == 296 && *type == 3) centimetres = in.U16(e + 8) == 3u; // ResolutionUnit
    if (*type != 5) continue;
    if (*tag == 282) foundX = ReadRational(in, *value, x) || foundX;
    if (*tag == 283) foundY = ReadRational(in, *value, y) || foundY;
  }
  if (centimetres) {
    if (foundX) x *= 2.54f;
    if (foundY) y *= 2.54f;
  }
  if (!(y >= 10 && y <= kMaxDpi)) y = 300;
  if (!(x >= 10 && x <= kMaxDpi)) x = 300;
}

void BmpResolutionFromBytes(ByteSpan file, float& x, float& y) {
  const ByteReader in{Limit(file, kBmpReadLimit), false};
  // The pixels-per-metre fields sit 24 and 28 bytes into the information
  // header; an OS/2 header of 12 bytes has none, and the bytes there are
  // pixels.
  const auto headerSize = in.U32(14);
  if (headerSize && *headerSize >= 12 && *headerSize < 32) {
    x = y = 150;
    return;
  }
  const auto ppmX = in.U32(38);
  const auto ppmY = in.U32(42);
  if (!ppmX || !ppmY) return;
  x = static_cast<float>(*ppmX / kMetresPerInch);
  y = static_cast<float>(*ppmY / kMetresPerInch);
  if (x < 5) x = y = 150;
  DefaultUnlessUsable(x, y, 150);
}

void PsdResolutionFromBytes(ByteSpan file, float& x, float& y) {
  const ByteReader in{Limit(file, kPsdReadLimit), true};
  static const char kResolutionBlock[] = {'8', 'B', 'I', 'M', 0x03, static_cast<char>(0xED)};
  const std::size_t p = Find(in.bytes, std::string_view(kResolutionBlock, 6), 3);
  if (p == std::string_view::npos) {
    x = y = 300;
    return;
  }
  const auto hx = in.U16(p + 12);
  const auto hy = in.U16(p + 20);
  if (!hx || !hy) return;
  x = *hx;
  y = *hy;
  DefaultUnlessUsable(x, y, 300);
}

void ReadPngResolution(const std::filesystem::path& path, float& x, float& y) {
  const auto bytes = ReadFilePrefix(path, kPngReadLimit);
  if (!bytes.empty()) PngResolutionFromBytes(bytes, x, y);
}
void ReadJpegResolution(const std::filesystem::path& path, float& x, float& y) {
  const auto bytes = ReadFilePrefix(path, kJpegReadLimit);
  if (!bytes.empty()) JpegResolutionFromBytes(bytes, x, y);
}
void ReadGifResolution(const std::filesystem::path&, float& x, float& y) { x = y = 150; }
void ReadTiffResolution(const std::filesystem::path& path, float& x, float& y) {
  const auto bytes = ReadFilePrefix(path, kTiffReadLimit);
  if (!bytes.empty()) TiffResolutionFromBytes(bytes, x, y);
}
void ReadBmpResolution(const std::filesystem::path& path, float& x, float& y) {
  const auto bytes = ReadFilePrefix(path, kBmpReadLimit);
  if (!bytes.empty()) BmpResolutionFromBytes(bytes, x, y);
}
void ReadPsdResolution(const std::filesystem::path& path, float& x, float& y) {
  const auto bytes = ReadFilePrefix(path, kPsdReadLimit);
  if (!bytes.empty()) PsdResolutionFromBytes(bytes, x, y);
}

ImageResolution ReadImageResolution(const std::filesystem::path& name, ByteSpan file) {
  ImageResolution r;
  const std::string ext = LowerExtension(name);
  // An extension can select only one reader; the order matters no more.
  if (ext.find(".png") != std::string::npos) { PngResolutionFromBytes(file, r.x, r.y); r.formatKind = 1; }
  if (ext.find(".jpg") != std::string::npos) { JpegResolutionFromBytes(file, r.x, r.y); r.formatKind = 2; }
  if (ext.find(".gif") != std::string::npos) { r.x = r.y = 150; r.formatKind = 1; }
  if (ext.find(".tif") != std::string::npos) { TiffResolutionFromBytes(file, r.x, r.y); r.formatKind = 1; }
  if (ext.find(".bmp") != std::string::npos) { BmpResolutionFromBytes(file, r.x, r.y); r.formatKind = 1; }
  if (ext.find(".psd") != std::string::npos) { PsdResolutionFromBytes(file, r.x, r.y); r.formatKind = 1; }
  return r;
}

} // namespace image
