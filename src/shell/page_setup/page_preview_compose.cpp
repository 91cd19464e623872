/*
 * Builds the page preview's pictures from plain values: the page picture size, the colour or
 * checkerboard background, an overlay of opaque pixels, the screen picture cut from a composed
 * sheet, and the guard areas and frames. Each works only on the bitmaps passed in; the last two
 * paint onto a picture such as ScreenPicture returns.
 */
#include "shell/page_setup/page_preview_compose.h"

#include "platform/number_forms.h"
#include "raster/draw.h"
#include "resources/bitmaps.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace shell {

using raster::Bgra;
using raster::BitmapBits;

namespace {

constexpr Bgra kWhite = raster::Rgb(255, 255, 255);
constexpr Bgra kCheckerGrey = raster::Rgb(204, 204, 204);

struct SwatchRgb {
  int r, g, b;
};
// Index 1..16; 17 is the checkerboard.
constexpr std::array<SwatchRgb, 17> kSwatches = {{
    {255, 255, 255}, // 0: unused
    {166, 32, 85},   {103, 49, 43},   {0, 0, 0},       {147, 149, 152}, {209, 210, 212},
    {255, 255, 255}, {156, 63, 151},  {251, 211, 210}, {0, 67, 129},    {0, 174, 239},
    {200, 233, 240}, {0, 142, 72},    {140, 198, 63},  {237, 28, 36},   {245, 130, 32},
    {255, 222, 0},
}};

} // namespace

raster::Size PreviewPageSize(int paperWidthPt, int paperHeightPt, int previewWidth) {
  // A width of 6 or less, or a paper side of 0 or less, leaves no picture, so an empty size comes
  // back.
  if (paperWidthPt <= 0 || paperHeightPt <= 0 || previewWidth <= 6) return {};
  const float ratio = static_cast<float>(paperWidthPt) / static_cast<float>(paperHeightPt);
  // E.g. A4 (595 x 842) in a 206 wide control: height round(282.8) = 283, width round(199.98) =
  // 200; turned to 842 x 595 the width 400 is too wide, so it becomes 200 and the height
  // round(141.33) = 141.
  int height = static_cast<int>(platform::RoundHalfEven(1.414 * (previewWidth - 6)));
  int width = static_cast<int>(platform::RoundHalfEven(static_cast<double>(ratio) * height));
  if (width > previewWidth) {
    width = previewWidth - 6;
    height = static_cast<int>(platform::RoundHalfEven(width / static_cast<double>(ratio)));
  }
  return {std::max(width, 1), std::max(height, 1)};
}

Bgra SwatchColour(int backgroundIndex) {
  // Index 17 and any other index outside 1 to 16 give white, the ground BuildPreviewBackground
  // checkers for 17.
  if (backgroundIndex < 1 || backgroundIndex > 16) return kWhite;
  const SwatchRgb& s = kSwatches[static_cast<std::size_t>(backgroundIndex)];
  return raster::Rgb(s.r, s.g, s.b);
}

BitmapBits BuildPreviewBackground(raster::Size size, int backgroundIndex) {
  BitmapBits bits(size.w, size.h, SwatchColour(backgroundIndex));
  if (backgroundIndex == 17) FillBackgroundCheckerboard(bits);
  return bits;
}

void FillBackgroundCheckerboard(BitmapBits& bits) {
  for (int y = 0; y < bits.Height(); ++y) {
    Bgra* row = reinterpret_cast<Bgra*>(bits.Row(y));
    // Bit 3 of y and of x picks the 8-pixel band; their XOR flips the colour every square, with
    // (0, 0) white.
    const int band = (y / 8) & 1;
    for (int x = 0; x < bits.Width(); ++x) row[x] = (((x / 8) & 1) ^ band) ? kCheckerGrey : kWhite;
  }
}

void OverlayOpaquePixels(const BitmapBits& source, BitmapBits& target, int x, int y) {
  // x, y count from 1: source pixel (sx, sy) lands on target (x - 1 + sx, y - 1 + sy).
  const long long ox = static_cast<long long>(x) - 1, oy = static_cast<long long>(y) - 1;
  // Source pixels that would land outside the target are cut off; e.g. x = -2 gives ox = -3,
  // skipping source columns 0 to 2.
  const long long fromY = std::max(0LL, -oy), toY = std::min<long long>(source.Height(), target.Height() - oy);
  const long long fromX = std::max(0LL, -ox), toX = std::min<long long>(source.Width(), target.Width() - ox);
  for (long long sy = fromY; sy < toY; ++sy) {
    const Bgra* src = reinterpret_cast<const Bgra*>(source.Row(static_cast<int>(sy)));
    Bgra* dst = reinterpret_cast<Bgra*>(target.Row(static_cast<int>(sy + oy)));
    for (long long sx = fromX; sx < toX; ++sx) {
      if (src[sx].a == 255) dst[sx + ox] = src[sx];
    }
  }
}

BitmapBits ScreenPicture(const BitmapBits& composed, int pageWidthPx, int pageHeightPx, int controlWidth,
                         int controlHeight) {
  // Grey fills what the page does not cover; only the smaller of the page size and the composed
  // size is copied.
  BitmapBits screen(controlWidth, controlHeight, raster::Rgb(128, 128, 128));
  const int w = std::min(pageWidthPx, composed.Width());
  const int h = std::min(pageHeightPx, composed.Height());
  raster::CopyRect(screen, 0, 0, composed, 0, 0, w, h);
  return screen;
}

void DrawGuardAreas(BitmapBits& screen, const CopyLayout& o, int Pw, int Ph, int PW, int PH) {
  if (PW <= 0 || PH <= 0) return;
  // The guard square is 72 points on paper scaled to pixels, e.g. a 200 pixel page for 595 points
  // gives round(24.2) = 24.
  const int ix = static_cast<int>(platform::RoundHalfEven(static_cast<double>(Pw) / PW * 72));
  const int iy = static_cast<int>(platform::RoundHalfEven(static_cast<double>(Ph) / PH * 72));
  const BitmapBits shadeA = resources::Bitmap(140);
  const BitmapBits shadeB = resources::Bitmap(141);
  const auto shade = [&](const BitmapBits& src, int x, int y) {
    raster::StretchRect(screen, x, y, ix, iy, src, 0, 0, 100, 100, raster::RasterOp::kAnd);
  };
  const int right = Pw - o.right, bottom = Ph - o.bottom - 1;
  shade(shadeA, right - ix, o.top);      // top right
  shade(shadeA, o.left, bottom - iy);    // bottom left
  shade(shadeB, o.left, o.top);          // top left
  shade(shadeB, right - ix, bottom - iy); // bottom right
}

void DrawPageFrames(BitmapBits& screen, const CopyLayout& o, int Pw, int Ph) {
  // The blue frame follows the margins inside the page; the black one outlines the whole page.
  raster::FrameRect(screen, raster::Box{o.left, o.top, Pw - o.right, Ph - o.bottom}, 1,
                    raster::Rgb(0, 0, 255));
  raster::FrameRect(screen, raster::Box{0, 0, Pw, Ph}, 1, raster::Rgb(0, 0, 0));
}

} // namespace shell
