// Small pictures written byte by byte for the decode tests: the 3 x 2 test
// picture (row 0 red, green, blue; row 1 white, black, cyan) in file layouts
// the fixtures folder does not hold, each built so a test can cut or change
// it where the fault lies.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace picturetest {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kRgb[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                               {{255, 255, 255}, {0, 0, 0}, {0, 255, 255}}};

inline void Le(Bytes& b, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void Be(Bytes& b, std::uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
inline void Append(Bytes& b, const std::string& text) { b.insert(b.end(), text.begin(), text.end()); }

inline std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

inline Bytes PngChunk(const char* kind, const Bytes& body) {
  Bytes out;
  Be(out, body.size(), 4);
  Bytes typed(kind, kind + 4);
  Append(typed, body);
  Append(out, typed);
  Be(out, Crc32(typed.data(), typed.size()), 4);
  return out;
}

// zlib stream of one stored (uncompressed) block.
inline Bytes StoredZlib(const Bytes& raw) {
  Bytes out = {0x78, 0x01, 0x01};
  Le(out, raw.size(), 2);
  Le(out, static_cast<std::uint16_t>(~raw.size()), 2);
  Append(out, raw);
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Be(out, (b << 16) | a, 4);
  return out;
}

struct Png {
  Bytes bytes;
  std::vector<std::size_t> boundaries; // end of each chunk before the image data
};

// An RGB PNG with the usual ancillary chunks before its image data.
inline Png PngWithAncillaryChunks() {
  Png png;
  png.bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes ihdr;
  Be(ihdr, 3, 4);
  Be(ihdr, 2, 4);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  Bytes chrm;
  for (std::uint32_t v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u}) Be(chrm, v, 4);
  Bytes phys;
  Be(phys, 11811, 4);
  Be(phys, 11811, 4);
  phys.push_back(1);
  const Bytes bkgd = {0, 255, 0, 255, 0, 255};
  const Bytes trns = {0, 1, 0, 2, 0, 3};
  Bytes text;
  Append(text, std::string("Title"));
  text.push_back(0);
  Append(text, std::string("test picture"));
  for (const auto& [kind, body] : {std::pair{"IHDR", ihdr}, std::pair{"cHRM", chrm}, std::pair{"pHYs", phys},
                                   std::pair{"bKGD", bkgd}, std::pair{"tRNS", trns}, std::pair{"tEXt", text}}) {
    Append(png.bytes, PngChunk(kind, body));
    png.boundaries.push_back(png.bytes.size());
  }
  Bytes raw;
  for (const auto& row : kRgb) {
    raw.push_back(0);
    for (const auto& px : row) raw.insert(raw.end(), px, px + 3);
  }
  Append(png.bytes, PngChunk("IDAT", StoredZlib(raw)));
  Append(png.bytes, PngChunk("IEND", {}));
  return png;
}

// Rows from the bottom, 24 bits (B, G, R) padded to 4 bytes, or 32 bits
// (B, G, R, A).
inline Bytes BmpRows(int bitsPerPixel) {
  Bytes rows;
  for (int y = 1; y >= 0; --y) {
    for (const auto& px : kRgb[y]) {
      rows.insert(rows.end(), {px[2], px[1], px[0]});
      if (bitsPerPixel == 32) rows.push_back(255);
    }
    if (bitsPerPixel == 24) rows.resize(rows.size() + 3); // 9 bytes padded to 12
  }
  return rows;
}

inline Bytes BmpFile(const Bytes& infoHeader, const Bytes& rows) {
  Bytes out = {'B', 'M'};
  Le(out, 14 + infoHeader.size() + rows.size(), 4);
  Le(out, 0, 4);
  Le(out, 14 + infoHeader.size(), 4);
  Append(out, infoHeader);
  Append(out, rows);
  return out;
}

// A BMP with a V4 (108-byte) or V5 (124-byte) information header: 24-bit
// plain rows, or 32-bit rows with colour masks.
inline Bytes NewStyleBmp(int headerSize, int bitsPerPixel) {
  const bool masks = bitsPerPixel == 32;
  Bytes h;
  Le(h, headerSize, 4);
  Le(h, 3, 4);
  Le(h, 2, 4);
  Le(h, 1, 2);
  Le(h, bitsPerPixel, 2);
  Le(h, masks ? 3 : 0, 4); // BI_BITFIELDS or BI_RGB
  Le(h, BmpRows(bitsPerPixel).size(), 4);
  Le(h, 2835, 4);
  Le(h, 2835, 4);
  Le(h, 0, 4);
  Le(h, 0, 4);
  for (std::uint32_t m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Le(h, masks ? m : 0, 4);
  Le(h, 0x73524742, 4); // 'sRGB'
  h.resize(108);         // endpoints and gamma, unused with sRGB
  if (headerSize == 124) {
    Le(h, 4, 4); // rendering intent
    h.resize(124);
  }
  return BmpFile(h, BmpRows(bitsPerPixel));
}

// An OS/2 BMP: 12-byte header with 16-bit sizes and no resolution fields,
// 8 bits a pixel with a palette of three-byte entries.
inline Bytes Os2Bmp() {
  Bytes h;
  Le(h, 12, 4);
  Le(h, 3, 2);
  Le(h, 2, 2);
  Le(h, 1, 2);
  Le(h, 8, 2);
  Bytes palette(256 * 3, 0);
  for (int i = 0; i < 6; ++i) {
    const auto& px = kRgb[i / 3][i % 3];
    palette[3 * i] = px[2];
    palette[3 * i + 1] = px[1];
    palette[3 * i + 2] = px[0];
  }
  Append(h, palette);
  return BmpFile(h, {3, 4, 5, 0, 0, 1, 2, 0}); // bottom row first, padded to 4
}

// An uncompressed RGB TIFF, little-endian, classic or BigTIFF, with the
// given resolution (a rational) and resolution unit (2 inch, 3 centimetre).
inline Bytes Tiff(bool big, std::uint32_t resolution, std::uint16_t unit) {
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count;
    Bytes value;
  };
  const auto shorts = [](std::initializer_list<std::uint64_t> v) {
    Bytes b;
    for (auto x : v) Le(b, x, 2);
    return b;
  };
  const auto longs = [](std::uint64_t v) { Bytes b; Le(b, v, 4); return b; };
  Bytes rational;
  Le(rational, resolution, 4);
  Le(rational, 1, 4);
  const std::size_t header = big ? 16 : 8;
  const std::vector<Entry> entries = {
      {256, 3, 1, shorts({3})},          {257, 3, 1, shorts({2})},      {258, 3, 3, shorts({8, 8, 8})},
      {259, 3, 1, shorts({1})},          {262, 3, 1, shorts({2})},      {273, 4, 1, longs(header)},
      {277, 3, 1, shorts({3})},          {278, 3, 1, shorts({2})},      {279, 4, 1, longs(18)},
      {282, 5, 1, rational},             {283, 5, 1, rational},         {284, 3, 1, shorts({1})},
      {296, 3, 1, shorts({unit})}};
  Bytes pixels;
  for (const auto& row : kRgb)
    for (const auto& px : row) pixels.insert(pixels.end(), px, px + 3);
  const std::size_t ifd = header + pixels.size();
  const std::size_t inlineSize = big ? 8 : 4;
  const std::size_t entrySize = big ? 20 : 12;
  std::size_t extra = ifd + (big ? 8 : 2) + entries.size() * entrySize + (big ? 8 : 4);
  Bytes out = {'I', 'I'}, tail;
  if (big) {
    Le(out, 43, 2);
    Le(out, 8, 2);
    Le(out, 0, 2);
    Le(out, ifd, 8);
  } else {
    Le(out, 42, 2);
    Le(out, ifd, 4);
  }
  Append(out, pixels);
  Le(out, entries.size(), big ? 8 : 2);
  for (const Entry& e : entries) {
    Le(out, e.tag, 2);
    Le(out, e.type, 2);
    Le(out, e.count, big ? 8 : 4);
    Bytes value = e.value;
    if (value.size() > inlineSize) {
      Bytes offset;
      Le(offset, extra + tail.size(), static_cast<int>(inlineSize));
      Append(tail, value);
      value = offset;
    }
    value.resize(inlineSize);
    Append(out, value);
  }
  Le(out, 0, big ? 8 : 4);
  Append(out, tail);
  return out;
}

// The JPEG with a few stray bytes (none of them 0xFF) between its first two
// segments, as some cameras and editors leave them.
inline Bytes WithStrayBytesAfterFirstSegment(Bytes jpeg) {
  const std::size_t segmentEnd = 4 + (std::size_t(jpeg[4]) << 8 | jpeg[5]);
  jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(segmentEnd), {0x00, 0x12, 0x34, 0x56});
  return jpeg;
}

} // namespace picturetest
