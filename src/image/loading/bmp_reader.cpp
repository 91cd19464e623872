#include "image/loading/bmp_reader.h"

#include "image/loading/bmp_run_length.h"
#include "image/loading/byte_reader.h"
#include "image/loading/image_header_size.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

namespace image {

namespace {

constexpr std::uint32_t kInvalidFileHeader = 0x0508; // the image library's code for a header it refuses

enum Compression : std::uint32_t { kPlain = 0, kRunLength8 = 1, kRunLength4 = 2, kBitfields = 3 };

constexpr std::uint64_t kFileHeaderBytes = 14;

DecodeReport Refused() { return {DecodeStatus::LibraryError, kInvalidFileHeader, 0, 0}; }

std::int32_t Clamped(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

bool Contiguous(std::uint32_t mask) {
  const std::uint64_t low = mask >> std::countr_zero(mask);
  return (low & (low + 1)) == 0;
}

// A channel value of `max` steps to 0..255, rounded (max is 2^n - 1, odd,
// so there is never an exact half).
std::uint8_t Scaled(std::uint32_t value, std::uint32_t max) {
  return static_cast<std::uint8_t>((std::uint64_t{value} * 255 + max / 2) / max);
}

std::uint64_t RowStride(std::int64_t width, unsigned bits) {
  return (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
}

} // namespace

BmpReader::BmpReader(std::span<const std::uint8_t> file) : file_(file) {
  check_ = {DecodeStatus::Decoded, 0, 0, 0};
  if (!ReadHeader()) {
    check_ = Refused();
    return;
  }
  if (!CheckImageSize(width_, height_).empty()) {
    check_ = {DecodeStatus::SizeRefused, 0, Clamped(width_), Clamped(height_)};
    return;
  }
  if (!ReadLayout()) check_ = Refused();
}

// The fields of the information header; false when the header is of no size
// this reader knows or lies beyond the file.
bool BmpReader::ReadHeader() {
  const ByteReader in{file_, false};
  if (file_.size() < 18 || file_[0] != 'B' || file_[1] != 'M') return false;
  headerSize_ = *in.U32(14);
  offset_ = *in.U32(10);
  if (!in.Has(kFileHeaderBytes, headerSize_)) return false;
  if (headerSize_ == 12) { // OS/2: 16-bit sizes, no compression field, rows from the bottom
    width_ = *in.U16(18);
    height_ = *in.U16(20);
    bits_ = *in.U16(24);
    compression_ = kPlain;
    return true;
  }
  if (headerSize_ != 40 && headerSize_ != 52 && headerSize_ != 56 && headerSize_ != 108 && headerSize_ != 124)
    return false;
  width_ = *in.S32(18);
  const std::int64_t height = *in.S32(22);
  topDown_ = height < 0; // a negative height stores the rows from the top
  height_ = topDown_ ? -height : height;
  bits_ = *in.U16(28);
  compression_ = *in.U32(30);
  colours_ = *in.U32(46);
  return true;
}

// The pixel format, masks and palette; false for a combination no writer
// makes or when they do not fit the file.
bool BmpReader::ReadLayout() {
  const bool palette = bits_ == 1 || bits_ == 4 || bits_ == 8;
  const bool direct = bits_ == 16 || bits_ == 24 || bits_ == 32;
  switch (compression_) {
  case kPlain: if (!palette && !direct) return false; break;
  case kRunLength8: if (bits_ != 8 || topDown_) return false; break;
  case kRunLength4: if (bits_ != 4 || topDown_) return false; break;
  case kBitfields: if (!direct || headerSize_ == 12) return false; break;
  default: return false;
  }
  // A 40-byte header is followed by the three masks of a BI_BITFIELDS file;
  // larger headers hold the masks themselves.
  std::uint64_t end = kFileHeaderBytes + headerSize_;
  if (compression_ == kBitfields && headerSize_ == 40) end += 12;
  if (offset_ < end || offset_ > file_.size()) return false;
  if (palette) {
    if (!ReadPalette(end, headerSize_ == 12 ? 3 : 4, colours_)) return false;
  } else if (!ReadMasks()) {
    return false;
  }
  return compression_ == kRunLength8 || compression_ == kRunLength4 || PixelsFit();
}

bool BmpReader::ReadMasks() {
  std::array<std::uint32_t, 4> masks{};
  if (compression_ != kBitfields) {
    masks = bits_ == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                        : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
  } else {
    const ByteReader in{file_, false};
    for (int i = 0; i < 3; ++i) masks[i] = *in.U32(54 + 4 * i);
    // Only headers from 56 bytes on have an alpha mask.
    if (headerSize_ >= 56) masks[3] = *in.U32(66);
  }
  std::uint32_t seen = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t m = masks[i];
    if (m == 0) {
      if (i < 3) return false; // a colour without bits
      continue;
    }
    if (!Contiguous(m) || (m & seen) != 0) return false;
    if (bits_ < 32 && (m >> bits_) != 0) return false; // bits the pixel does not have
    seen |= m;
    channels_[i] = {static_cast<unsigned>(std::countr_zero(m)), m >> std::countr_zero(m)};
  }
  return true;
}

// The palette between the headers and the pixels: as many colours as the
// header says (all the bit depth allows when it says 0 or too many), less
// those that would reach into the pixels. Indexes beyond it are black.
bool BmpReader::ReadPalette(std::uint64_t at, unsigned entryBytes, std::uint32_t colours) {
  const std::uint64_t most = std::uint64_t{1} << bits_;
  std::uint64_t count = colours > 0 && colours <= most ? colours : most;
  count = std::min(count, (offset_ - at) / entryBytes);
  if (count == 0) return false;
  for (auto& entry : palette_) entry = {0, 0, 0, 255};
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t* p = file_.data() + at + i * entryBytes;
    palette_[i] = {p[2], p[1], p[0], 255};
  }
  return true;
}

// The rows of an uncompressed picture lie within the file (the last row
// need not carry its padding).
bool BmpReader::PixelsFit() const {
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width_) * bits_ + 7) / 8;
  const std::uint64_t need = RowStride(width_, bits_) * static_cast<std::uint64_t>(height_ - 1) + rowBytes;
  return need <= file_.size() - offset_;
}

void BmpReader::ExpandMasked(const std::uint8_t* row, std::uint8_t* rgba) const {
  const unsigned bytes = bits_ / 8;
  const Channel& alpha = channels_[3];
  const auto whole = [](const Channel& c) { return c.max == 255 && c.shift % 8 == 0; };
  if (whole(channels_[0]) && whole(channels_[1]) && whole(channels_[2]) && (alpha.max == 0 || whole(alpha))) {
    // Whole bytes, as nearly every 24 and 32-bit file has them: copied.
    const unsigned r = channels_[0].shift / 8, g = channels_[1].shift / 8, b = channels_[2].shift / 8;
    for (std::int64_t x = 0; x < width_; ++x, row += bytes, rgba += 4) {
      rgba[0] = row[r];
      rgba[1] = row[g];
      rgba[2] = row[b];
      rgba[3] = alpha.max == 0 ? 255 : row[alpha.shift / 8];
    }
    return;
  }
  for (std::int64_t x = 0; x < width_; ++x, row += bytes, rgba += 4) {
    std::uint32_t v = 0;
    for (unsigned i = 0; i < bytes; ++i) v |= std::uint32_t{row[i]} << (8 * i);
    for (int c = 0; c < 3; ++c) {
      const Channel& ch = channels_[c];
      rgba[c] = ch.max == 255 ? static_cast<std::uint8_t>(v >> ch.shift) : Scaled((v >> ch.shift) & ch.max, ch.max);
    }
    rgba[3] = alpha.max == 0 ? 255 : Scaled((v >> alpha.shift) & alpha.max, alpha.max);
  }
}

void BmpReader::ExpandIndexes(const std::uint8_t* indexes, std::uint8_t* rgba) const {
  for (std::int64_t x = 0; x < width_; ++x, rgba += 4) {
    const auto& colour = palette_[indexes[x]];
    std::copy(colour.begin(), colour.end(), rgba);
  }
}

// The rows in the order the picture is wanted, gathered into blocks so that
// the sink is written in large pieces.
DecodeReport BmpReader::Emit(bool flip, PixelSink& sink, const RowExpander& expand) const {
  const int w = static_cast<int>(width_), h = static_cast<int>(height_);
  const DecodeReport decoded{DecodeStatus::Decoded, 0, w, h};
  const DecodeReport noRoom{DecodeStatus::NoMemory, 0, w, h};
  if (!sink.Start(w, h)) return noRoom;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  const std::size_t blockRows = std::max<std::size_t>(1, (std::size_t{1} << 20) / rowBytes);
  std::vector<std::uint8_t> block(blockRows * rowBytes);
  std::size_t filled = 0;
  for (std::int64_t y = 0; y < h; ++y) {
    const std::int64_t fromTop = flip ? h - 1 - y : y;
    expand(topDown_ ? fromTop : h - 1 - fromTop, block.data() + filled * rowBytes);
    if (++filled == blockRows || y == h - 1) {
      if (!sink.Write(block.data(), filled * rowBytes)) return noRoom;
      filled = 0;
    }
  }
  return decoded;
}

DecodeReport BmpReader::DecodePlain(bool flip, PixelSink& sink) const {
  const std::uint64_t stride = RowStride(width_, bits_);
  const std::uint8_t* pixels = file_.data() + offset_;
  if (bits_ > 8) {
    return Emit(flip, sink, [&](std::int64_t fileRow, std::uint8_t* rgba) {
      ExpandMasked(pixels + stride * static_cast<std::uint64_t>(fileRow), rgba);
    });
  }
  std::vector<std::uint8_t> indexes(static_cast<std::size_t>(width_));
  const unsigned perByte = 8 / bits_, low = (1u << bits_) - 1;
  return Emit(flip, sink, [&](std::int64_t fileRow, std::uint8_t* rgba) {
    const std::uint8_t* row = pixels + stride * static_cast<std::uint64_t>(fileRow);
    for (std::size_t x = 0; x < indexes.size(); ++x) {
      const unsigned shift = 8 - bits_ * (1 + x % perByte); // the first pixel in the high bits
      indexes[x] = static_cast<std::uint8_t>((row[x / perByte] >> shift) & low);
    }
    ExpandIndexes(indexes.data(), rgba);
  });
}

DecodeReport BmpReader::DecodeRunLength(bool flip, PixelSink& sink) const {
  const auto w = static_cast<std::size_t>(width_), h = static_cast<std::size_t>(height_);
  const auto data = file_.subspan(offset_);
  const bool fourBits = compression_ == kRunLength4;
  if (!ExpandBmpRunLength(data, fourBits, w, h, nullptr)) return Refused();
  std::vector<std::uint8_t> indexes(w * h, 0);
  ExpandBmpRunLength(data, fourBits, w, h, indexes.data());
  return Emit(flip, sink, [&](std::int64_t fileRow, std::uint8_t* rgba) {
    ExpandIndexes(indexes.data() + w * static_cast<std::size_t>(fileRow), rgba);
  });
}

DecodeReport BmpReader::Decode(bool flip, PixelSink& sink) const {
  if (check_.status != DecodeStatus::Decoded) return check_;
  if (compression_ == kRunLength8 || compression_ == kRunLength4) return DecodeRunLength(flip, sink);
  return DecodePlain(flip, sink);
}

DecodeReport DecodeBmp(std::span<const std::uint8_t> file, bool flip, PixelSink& sink) {
  return BmpReader(file).Decode(flip, sink);
}

} // namespace image
