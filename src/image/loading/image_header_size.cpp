/*
 * Reads the width and height each supported format puts in its header, straight from the file's
 * bytes, before any decoding. ReadHeaderSize picks one reader by type, and each reader checks its
 * signature first. Every read goes through ByteReader, whose optional results are empty past the
 * end of the bytes. CheckImageSize then judges the size, and PictureDataPresent screens PNG files
 * that end before their image data.
 */
#include "image/loading/image_header_size.h"

#include "image/loading/byte_reader.h"

#include <cstring>

namespace image {

namespace {

std::optional<HeaderSize> Make(long long w, long long h) { return HeaderSize{w, h}; }

std::optional<HeaderSize> PngSize(ByteSpan f) {
  // A PNG is its 8-byte signature followed by the IHDR chunk. That chunk's data begins at byte 16:
  // the width as a big-endian 32-bit number, then the height at 20.
  static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (f.size() < 24 || std::memcmp(f.data(), kSig, 8) != 0 || std::memcmp(f.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  const ByteReader in{f, true};
  // The size check above makes both reads lie inside the file, so dereferencing them cannot fail.
  return Make(*in.U32(16), *in.U32(20));
}

// The chunks from the header on, up to the first image data chunk: true
// when that chunk begins before the end chunk and the end of the file, and
// every chunk before it is whole. From the image data on, the library stops
// at once on a file cut short; before it, it may wait for ever.
bool PngDataBegins(ByteSpan f) {
  const ByteReader in{f, true};
  // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC; the first chunk
  // starts right after the signature.
  for (std::uint64_t at = 8; in.Has(at, 8);) {
    if (std::memcmp(f.data() + at + 4, "IDAT", 4) == 0) return true;
    if (std::memcmp(f.data() + at + 4, "IEND", 4) == 0) return false;
    const std::uint64_t length = *in.U32(at);
    if (!in.Has(at + 8, length + 4)) return false; // the chunk and its CRC run past the end
    // Example: IHDR with length 13 at offset 8 moves the next chunk to 8 + 12 + 13 = 33.
    at += 12 + length;
  }
  return false;
}

std::optional<HeaderSize> GifSize(ByteSpan f) {
  if (f.size() < 10 || std::memcmp(f.data(), "GIF8", 4) != 0) return std::nullopt;
  const ByteReader in{f, false};
  // The GIF logical screen width and height are little-endian 16-bit numbers at bytes 6 and 8.
  return Make(*in.U16(6), *in.U16(8));
}

std::optional<HeaderSize> BmpSize(ByteSpan f) {
  const ByteReader in{f, false};
  if (f.size() < 18 || f[0] != 'B' || f[1] != 'M') return std::nullopt;
  const auto headerSize = in.U32(14);
  // A 12-byte info header stores 16-bit sizes. Every larger header stores signed 32-bit ones. A
  // header size that cannot be read compares unequal to 12.
  if (headerSize == 12u) {
    const auto w = in.U16(18), h = in.U16(20);
    if (!w || !h) return std::nullopt;
    return Make(*w, *h);
  }
  const auto w = in.S32(18), h = in.S32(22);
  if (!w || !h) return std::nullopt;
  const long long hh = *h;
  // The height is widened to long long before it is negated, so even the lowest 32-bit value turns
  // positive.
  return Make(*w, hh < 0 ? -hh : hh); // a negative height means rows from the top
}

std::optional<HeaderSize> PsdSize(ByteSpan f) {
  if (f.size() < 26 || std::memcmp(f.data(), "8BPS", 4) != 0) return std::nullopt;
  const ByteReader in{f, true};
  // In a PSD header the height comes first, at byte 14, and the width follows at 18.
  return Make(*in.U32(18), *in.U32(14));
}

std::optional<HeaderSize> JpegSize(ByteSpan f) {
  const ByteReader in{f, true};
  if (f.size() < 4 || f[0] != 0xFF || f[1] != 0xD8) return std::nullopt;
  std::uint64_t at = 2;
  while (in.Has(at, 2)) {
    // Stray bytes between segments are skipped up to the next marker, as
    // the decoder does; 0xFF 0x00 is no marker.
    if (f[at] != 0xFF) { ++at; continue; }
    const std::uint8_t marker = f[at + 1];
    if (marker == 0xFF) { ++at; continue; } // fill byte
    if (marker == 0x00) { at += 2; continue; }
    // These markers (0x01 and the restart markers 0xD0 to 0xD7) carry no length field, so only
    // their two bytes are skipped.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { at += 2; continue; }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // no frame before the data
    const auto length = in.U16(at + 2);
    if (!length || *length < 2) return std::nullopt;
    // C0 to CF are the frame markers except C4, C8 and CC, which share that range with other
    // segments.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // After the marker and its 2-byte length comes a 1-byte precision, then the height at +5 and
      // the width at +7.
      const auto h = in.U16(at + 5), w = in.U16(at + 7);
      if (!h || !w) return std::nullopt;
      return Make(*w, *h);
    }
    at += 2 + static_cast<std::uint64_t>(*length);
  }
  return std::nullopt;
}

// BigTIFF: 64-bit offsets and counts, 20-byte directory entries.
std::optional<HeaderSize> BigTiffSize(const ByteReader& in) {
  // In BigTIFF the 16-bit number at 4 must be 8 (the offset size) and the one at 6 must be 0.
  if (in.U16(4) != 8u || in.U16(6) != 0u) return std::nullopt;
  const auto ifd = in.U64(8);
  const auto count = ifd ? in.U64(*ifd) : std::nullopt;
  if (!count) return std::nullopt;
  std::optional<long long> w, h;
  for (std::uint64_t i = 0; i < *count; ++i) {
    // Entries begin after the 8-byte count and are 20 bytes each: tag, type, an 8-byte value
    // count, then the value at +12.
    const std::uint64_t e = *ifd + 8 + 20 * i;
    const auto tag = in.U16(e), type = in.U16(e + 2);
    if (!tag || !type) return std::nullopt;
    if (*tag != 256 && *tag != 257) continue;
    std::optional<std::uint64_t> v;
    if (*type == 3) { if (auto s = in.U16(e + 12)) v = *s; }
    else if (*type == 4) { if (auto l = in.U32(e + 12)) v = *l; }
    else if (*type == 16) v = in.U64(e + 12);
    // Values over 2^40 are refused before the cast to long long; CheckImageSize refuses anything
    // that large in any case.
    if (!v || *v > (1ull << 40)) return std::nullopt;
    (*tag == 256 ? w : h) = static_cast<long long>(*v);
  }
  if (!w || !h) return std::nullopt;
  return Make(*w, *h);
}

std::optional<HeaderSize> TiffSize(ByteSpan f) {
  ByteReader in{f, false};
  if (f.size() < 8) return std::nullopt;
  // "MM" means big-endian and "II" little-endian; any other start is not a TIFF.
  if (f[0] == 'M' && f[1] == 'M') in.bigEndian = true;
  else if (!(f[0] == 'I' && f[1] == 'I')) return std::nullopt;
  if (in.U16(2) == 43u) return BigTiffSize(in);
  if (in.U16(2) != 42u) return std::nullopt;
  const auto ifd = in.U32(4);
  const auto count = ifd ? in.U16(*ifd) : std::nullopt;
  if (!count) return std::nullopt;
  std::optional<long long> w, h;
  for (std::uint64_t i = 0; i < *count; ++i) {
    // A classic directory has a 2-byte count, then 12-byte entries whose value sits at +8, after
    // the 4-byte value count.
    const std::uint64_t e = static_cast<std::uint64_t>(*ifd) + 2 + 12 * i;
    const auto tag = in.U16(e), type = in.U16(e + 2);
    if (!tag || !type) return std::nullopt;
    if (*tag != 256 && *tag != 257) continue;
    std::optional<long long> v;
    // Width and height are accepted only as SHORT (3) or LONG (4); any other type refuses the
    // file. When a tag repeats, the later entry wins.
    if (*type == 3) { if (auto s = in.U16(e + 8)) v = *s; }
    else if (*type == 4) { if (auto l = in.U32(e + 8)) v = *l; }
    if (!v) return std::nullopt;
    (*tag == 256 ? w : h) = v;
  }
  if (!w || !h) return std::nullopt;
  return Make(*w, *h);
}

} // namespace

std::optional<HeaderSize> ReadHeaderSize(ImageFileType type, ByteSpan file) {
  switch (type) {
  case ImageFileType::Png: return PngSize(file);
  case ImageFileType::Jpeg: return JpegSize(file);
  case ImageFileType::Gif: return GifSize(file);
  case ImageFileType::Tiff: return TiffSize(file);
  case ImageFileType::Bmp: return BmpSize(file);
  case ImageFileType::Psd: return PsdSize(file);
  case ImageFileType::Unknown: break;
  }
  // Unknown types, and any value outside the enum, give no size.
  return std::nullopt;
}

bool PictureDataPresent(ImageFileType type, ByteSpan file) {
  return type != ImageFileType::Png || PngDataBegins(file);
}

std::string CheckImageSize(long long width, long long height) {
  if (width > 0 && height > 0 && width <= kMaxImageSidePx && height <= kMaxImageSidePx &&
      width * height <= kMaxImagePixels)
    return "";
  // The side limits are tested before the product, so the product is at most 30000 x 30000 and
  // cannot overflow. Example: 30000 x 20000 passes both side limits, but its 600 million pixels
  // exceed the limit and produce the message.
  if (width <= 0 || height <= 0) return "BAD DIMENSIONS";
  return "The image is too large to load (" + std::to_string(width) + " x " + std::to_string(height) +
         " pixels). Images of up to 30000 pixels a side and 500 million pixels can be loaded.";
}

} // namespace image
