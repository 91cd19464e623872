/*
 * Tests the byte form of BitmapBits and the checks that guard it. The byte form is the width and
 * then the height, each as four little-endian bytes, followed by B, G, R, A bytes for each pixel,
 * row by row from the top. A picture must survive a round trip through ToBytes/FromBytes and
 * through ToByteString/FromByteString unchanged. Reads and writes outside the picture must do
 * nothing harmful. Bad sizes give an empty picture, and FromBytes refuses input it cannot fill.
 * Header builds the eight-byte size prefix that the FromBytes cases start from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster/bitmap_bits.h"

using raster::Bgra;
using raster::BitmapBits;

namespace {

// Writes w and then h, each low byte first, so Header(300, 1) starts 0x2C, 0x01, 0, 0.
std::vector<std::uint8_t> Header(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> v;
  for (std::uint32_t x : {w, h})
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
  return v;
}

TEST(BitmapBits, ByteFormIsLittleEndianSizesThenBgraRowsFromTheTop) {
  BitmapBits b(2, 2);
  // Rgb takes red, green, blue, alpha, while the byte form stores B G R A, so Rgb(1, 2, 3, 4)
  // appears as 3, 2, 1, 4.
  b.SetPixel(0, 0, raster::Rgb(1, 2, 3, 4));
  b.SetPixel(1, 0, raster::Rgb(5, 6, 7, 8));
  b.SetPixel(0, 1, raster::Rgb(9, 10, 11, 12));
  b.SetPixel(1, 1, raster::Rgb(13, 14, 15, 16));
  const std::vector<std::uint8_t> expected = {2, 0, 0, 0, 2, 0, 0, 0,    // width, height
                                              3, 2, 1, 4, 7, 6, 5, 8,    // top row: B G R A
                                              11, 10, 9, 12, 15, 14, 13, 16};
  EXPECT_EQ(b.ToBytes(), expected);
  auto back = BitmapBits::FromBytes(expected);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, b);
  EXPECT_EQ(BitmapBits::FromByteString(b.ToByteString()), b);
}

TEST(BitmapBits, WideSizesUseAllFourHeaderBytes) {
  BitmapBits b(300, 1);
  const auto bytes = b.ToBytes();
  // 300 is 0x012C, so its low byte 0x2C = 44 comes first and 1 follows. The total is 8 header
  // bytes plus 4 bytes per pixel: 8 + 1200.
  EXPECT_EQ(bytes[0], 44); // 300 = 0x012C
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes.size(), 8u + 300 * 4);
}

TEST(BitmapBits, PixelAccessOutsideThePictureIsHarmless) {
  BitmapBits b(3, 2, raster::Rgb(1, 1, 1));
  // x = -1, x = width and y = height each lie just outside, so none of these writes may change the
  // picture.
  b.SetPixel(-1, 0, raster::Rgb(9, 9, 9));
  b.SetPixel(3, 0, raster::Rgb(9, 9, 9));
  b.SetPixel(0, 2, raster::Rgb(9, 9, 9));
  EXPECT_EQ(b, BitmapBits(3, 2, raster::Rgb(1, 1, 1)));
  EXPECT_EQ(b.Pixel(-1, -1), Bgra{});
  EXPECT_EQ(b.Pixel(2, 1), raster::Rgb(1, 1, 1));
}

TEST(BitmapBits, RefusesBadSizes) {
  EXPECT_TRUE(BitmapBits(0, 5).Empty());
  EXPECT_TRUE(BitmapBits(-3, 5).Empty());
  // A side of exactly kMaxSide is allowed on its own, but kMaxSide by kMaxSide exceeds the pixel
  // count limit and comes back empty.
  EXPECT_TRUE(BitmapBits(raster::kMaxSide + 1, 1).Empty());
  EXPECT_EQ(BitmapBits(raster::kMaxSide, 1).Width(), raster::kMaxSide);
  EXPECT_TRUE(BitmapBits(raster::kMaxSide, raster::kMaxSide).Empty()); // too many pixels
}

TEST(BitmapBits, FromBytesRefusesTruncatedOrHostileInput) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The two sizes with the top bit set would be negative if read as signed 32-bit values; both
  // must be refused.
  std::vector<Case> cases = {
      {"empty", {}},
      {"short header", {1, 0, 0, 0, 1, 0, 0}},
      {"no pixels", Header(1, 1)},
      {"one byte short", Header(2, 1)},
      {"zero width", Header(0, 4)},
      {"zero height", Header(4, 0)},
      {"width above the limit", Header(raster::kMaxSide + 1, 1)},
      {"huge width and height", Header(0xFFFFFFFFu, 0xFFFFFFFFu)},
      {"sign bit width", Header(0x80000000u, 1)},
      {"too many pixels", Header(raster::kMaxSide, raster::kMaxSide)},
  };
  // Header(2, 1) promises 8 pixel bytes; resizing it to 8 + 7 bytes leaves it exactly one byte
  // short.
  cases[3].bytes.resize(8 + 7);
  for (const Case& c : cases) EXPECT_FALSE(BitmapBits::FromBytes(c.bytes).has_value()) << c.what;
}

TEST(BitmapBits, FromBytesAcceptsEmptyPictureAndIgnoresTrailingBytes) {
  // A 0 x 0 header with no pixel bytes is accepted as an empty picture. A zero width with a
  // nonzero height is still refused above.
  auto empty = BitmapBits::FromBytes(Header(0, 0));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->Empty());

  std::vector<std::uint8_t> bytes = Header(1, 1);
  // Four pixel bytes and then two extra 99s: the extras are ignored, so the picture written back
  // is 8 + 4 = 12 bytes.
  for (std::uint8_t v : {1, 2, 3, 4, 99, 99}) bytes.push_back(v);
  auto one = BitmapBits::FromBytes(bytes);
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->Pixel(0, 0), (Bgra{1, 2, 3, 4}));
  EXPECT_EQ(one->ToBytes().size(), 12u);
}

} // namespace
