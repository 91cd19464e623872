#include "image/loading/crop_image.h"

#include <gtest/gtest.h>

using namespace image;

namespace {

// A converted w x h picture; `content` marks pixels with ink and opacity.
State Picture(int w, int h, bool opaque, const std::function<bool(int, int)>& content) {
  State s;
  s.loadedWidthPx = s.imageWidthPx = w;
  s.loadedHeightPx = s.imageHeightPx = h;
  s.naturalWidthPt = w * 72.0f / 100; // 100 dpi
  s.naturalHeightPt = h * 72.0f / 100;
  s.imageOpaque = opaque;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool on = content(x, y);
      // Opaque pictures: every pixel opaque, ink only on content. With
      // transparency: ink everywhere, opacity only on content.
      const std::uint8_t ink = opaque ? (on ? 40 : 0) : 90;
      const std::uint8_t a = opaque ? 255 : (on ? 255 : 0);
      s.imagePixels.insert(s.imagePixels.end(), {ink, std::uint8_t(x), std::uint8_t(y), 0, a});
      if (opaque && !on) { s.imagePixels[s.imagePixels.size() - 4] = 0; s.imagePixels[s.imagePixels.size() - 3] = 0; }
    }
  return s;
}

TEST(CropImageToContent, TransparentPictureExample) {
  State s = Picture(100, 80, false, [](int x, int y) { return x >= 10 && x <= 49 && y >= 20 && y <= 59; });
  shell::PageGeometry page;
  const CropResult r = CropImageToContent(s, page, {2, "M", {}});
  ASSERT_TRUE(r.cropped);
  EXPECT_EQ(s.loadedWidthPx, 44);
  EXPECT_EQ(s.loadedHeightPx, 44);
  EXPECT_EQ(s.imageWidthPx, 44);
  EXPECT_EQ(s.imagePixels.size(), 44u * 44 * 5);
  // First kept pixel is the old (8, 18); last the old (51, 61).
  EXPECT_EQ(s.imagePixels[1], 8);
  EXPECT_EQ(s.imagePixels[2], 18);
  EXPECT_EQ(s.imagePixels[s.imagePixels.size() - 4], 51);
  EXPECT_EQ(s.imagePixels[s.imagePixels.size() - 3], 61);
  EXPECT_NEAR(s.naturalWidthPt, 44 * 0.72f, 1e-3); // same 100 dpi
  EXPECT_FLOAT_EQ(page.printWidthPt, s.naturalWidthPt);
  EXPECT_EQ(r.xSizeText, "11.2"); // 31.68 pt in millimetres
}

TEST(CropImageToContent, OpaquePictureLosesItsWhiteBorderOnly) {
  State s = Picture(30, 20, true, [](int x, int y) { return x >= 5 && x < 25 && y >= 5 && y < 15; });
  shell::PageGeometry page;
  ASSERT_TRUE(CropImageToContent(s, page, {2, "I", {}}).cropped);
  EXPECT_EQ(s.loadedWidthPx, 24);
  EXPECT_EQ(s.loadedHeightPx, 14);

  State framed = Picture(30, 20, true, [](int, int) { return true; });
  EXPECT_FALSE(CropImageToContent(framed, page, {2, "I", {}}).cropped);
  EXPECT_EQ(framed.loadedWidthPx, 30);
}

TEST(CropImageToContent, BoxStaysInsideThePicture) {
  shell::PageGeometry page;
  // Content touching the left edge and a lone pixel far right on one row.
  State s = Picture(50, 40, false, [](int x, int y) { return (x <= 3 && y >= 10 && y < 20) || (x == 30 && y == 12); });
  ASSERT_TRUE(CropImageToContent(s, page, {2, "M", {}}).cropped);
  EXPECT_EQ(s.loadedWidthPx, 33); // columns 0 to 32
  EXPECT_EQ(s.loadedHeightPx, 14); // rows 8 to 21
  EXPECT_EQ(s.imagePixels[1], 0);
  EXPECT_EQ(s.imagePixels[2], 8);

  // Content within 2 pixels of two opposite edges: unchanged.
  State wide = Picture(50, 40, false, [](int x, int y) { return (x == 1 || x == 48) && y == 20; });
  EXPECT_FALSE(CropImageToContent(wide, page, {2, "M", {}}).cropped);

  // No content at all: unchanged, no box.
  State empty = Picture(10, 10, false, [](int, int) { return false; });
  const auto before = empty.imagePixels;
  EXPECT_FALSE(CropImageToContent(empty, page, {2, "M", {}}).cropped);
  EXPECT_EQ(empty.imagePixels, before);
}

TEST(CropImageToContent, RotatedSizesDoNotChangeTheLayoutRead) {
  // Rotate swaps the image sizes; the buffer is still laid out as loaded.
  State s = Picture(40, 10, false, [](int x, int y) { return x >= 20 && x < 30 && y >= 4 && y < 6; });
  std::swap(s.imageWidthPx, s.imageHeightPx);
  shell::PageGeometry page;
  ASSERT_TRUE(CropImageToContent(s, page, {2, "M", {}}).cropped);
  EXPECT_EQ(s.loadedWidthPx, 14);
  EXPECT_EQ(s.loadedHeightPx, 6);
  EXPECT_EQ(s.imagePixels[1], 18);
}

} // namespace
