/*
 * Finds the box around a picture's content and cuts the picture down to it, keeping its
 * resolution. The picture is either a flat buffer of five-byte C, M, Y, K, A pixels or the pair of
 * ink and preview grids. CropImageToContent picks the source, measures the box with ContentBox or
 * GridContentBox, and moves the kept rows to the front in place, with CropGrid for the grids. It
 * then rewrites the pixel and point sizes and the page's print size.
 */
#include "image/loading/crop_image.h"

#include "image/loading/size_field_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace image {

CropBox ContentBox(const std::uint8_t* px, int width, int height, bool opaque, int margin) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    // Rows are packed at width * 5 bytes; p[0..3] are the inks and p[4] is the opacity.
    const std::uint8_t* row = px + static_cast<std::size_t>(y) * width * 5;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = row + 5 * x;
      const bool content = opaque ? (p[0] | p[1] | p[2] | p[3]) != 0 : p[4] != 0;
      if (!content) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  CropBox box;
  // right stays -1 when no pixel counted, and the default box is empty.
  if (right < 0) return box; // no content: no box
  // Widening is clamped at the edges: left 3 with margin 2 gives 1, while left 1 gives 0.
  box.left = std::max(0, left - margin);
  box.top = std::max(0, top - margin);
  box.right = std::min(width - 1, right + margin);
  box.bottom = std::min(height - 1, bottom + margin);
  return box;
}

namespace {

// The content box of the picture held in the grids (its buffer given back):
// a pixel's inks and black are all zero exactly when its folded inks and
// black are, and PreviewGrid keeps the loaded opacity.
CropBox GridContentBox(const State& s, int width, int height, int margin) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const InkPixel* ink = &s.pixelGrid.At(0, y);
    const PreviewPixel* view = &s.previewGrid.At(0, y);
    for (int c = 0; c < width; ++c) {
      const bool content = s.imageOpaque ? (ink[c].c | ink[c].m | ink[c].y | ink[c].k) != 0 : view[c].a != 0;
      if (!content) continue;
      // In reversed grids, column c holds picture x = width - 1 - c, so with width 10, column 0 is
      // x 9; the box is kept in picture coordinates.
      const int x = s.gridsReversed ? width - 1 - c : c;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  CropBox box;
  if (right < 0) return box;
  box.left = std::max(0, left - margin);
  box.top = std::max(0, top - margin);
  box.right = std::min(width - 1, right + margin);
  box.bottom = std::min(height - 1, bottom + margin);
  return box;
}

// Moves the box to the top left of both grids, in their column order.
template <class G>
void CropGrid(G& grid, const CropBox& box, int width, bool reversed, const std::function<void(int)>& progress) {
  const int w2 = box.right - box.left + 1, h2 = box.bottom - box.top + 1;
  // The box's right edge sits at grid column width - 1 - right, so that is where a reversed copy
  // starts. With width 10 and box 2..5, copying starts at 4 and takes columns 4..7, keeping the
  // reversed order.
  const int from = reversed ? width - 1 - box.right : box.left;
  for (int i = 0; i < h2; ++i) {
    // memmove, because on the same row the source and destination can overlap. Progress runs from
    // 0 to 50.
    std::memmove(&grid.At(0, i), &grid.At(from, box.top + i), static_cast<std::size_t>(w2) * sizeof(grid.cells[0]));
    if (progress) progress(static_cast<int>(std::nearbyint(50.0 * i / h2)));
  }
}

} // namespace

CropResult CropImageToContent(State& s, shell::PageGeometry& page, const CropInputs& in) {
  CropResult result;
  if (in.progress) in.progress(1);
  const int width = s.loadedWidthPx, height = s.loadedHeightPx;
  const std::size_t n = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  // The grids are used only when the flat buffer has been given back and both grids cover the
  // loaded size with matching cell counts.
  const bool inGrids = s.imagePixels.empty() && s.gridsHoldPicture && s.pixelGrid.columns >= width &&
                      s.pixelGrid.rows >= height && s.previewGrid.columns == s.pixelGrid.columns &&
                      s.previewGrid.rows == s.pixelGrid.rows &&
                      s.pixelGrid.cells.size() == std::size_t(s.pixelGrid.columns) * std::size_t(s.pixelGrid.rows) &&
                      s.previewGrid.cells.size() == s.pixelGrid.cells.size();
  // An empty picture, a short buffer or a zero natural size is left alone; the natural size also
  // divides below.
  if (n == 0 || (!inGrids && s.imagePixels.size() < n * 5) || s.naturalWidthPt <= 0 || s.naturalHeightPt <= 0)
    return result;
  // Pixels per inch: 600 px over 432 pt (6 in) gives 100.
  const float px = static_cast<float>(width) / (s.naturalWidthPt / 72.0f);
  const float py = static_cast<float>(height) / (s.naturalHeightPt / 72.0f);

  const int margin = std::max(in.margin, 0);
  const CropBox box = inGrids ? GridContentBox(s, width, height, margin)
                              : ContentBox(s.imagePixels.data(), width, height, s.imageOpaque, margin);
  if (box.empty()) return result;
  const int w2 = box.right - box.left + 1, h2 = box.bottom - box.top + 1;
  // The picture is cropped only when that makes it smaller in both directions.
  if (!(width > w2 && height > h2)) return result;

  // Rows move towards the start, so copying in place never overwrites a
  // row that is still to be read.
  if (inGrids) {
    // Only the ink grid reports progress.
    CropGrid(s.pixelGrid, box, width, s.gridsReversed, in.progress);
    CropGrid(s.previewGrid, box, width, s.gridsReversed, {});
  } else {
    std::uint8_t* buf = s.imagePixels.data();
    for (int i = 0; i < h2; ++i) {
      const std::uint8_t* from = buf + (static_cast<std::size_t>(box.top + i) * width + box.left) * 5;
      std::memmove(buf + static_cast<std::size_t>(i) * w2 * 5, from, static_cast<std::size_t>(w2) * 5);
      if (in.progress) in.progress(static_cast<int>(std::nearbyint(50.0 * i / h2)));
    }
    // The rows are now packed at w2 * 5 bytes, so the tail can be dropped.
    s.imagePixels.resize(static_cast<std::size_t>(w2) * h2 * 5);
    s.imagePixels.shrink_to_fit();
  }

  s.loadedWidthPx = s.imageWidthPx = w2;
  s.loadedHeightPx = s.imageHeightPx = h2;
  s.gridsRotated = false; // the sizes are the loaded ones again
  // The size is recomputed at the kept resolution: 300 px at 100 px/in gives 216 pt.
  s.naturalWidthPt = 72.0f * static_cast<float>(w2) / px;
  s.naturalHeightPt = 72.0f * static_cast<float>(h2) / py;
  page.printWidthPt = s.naturalWidthPt;
  page.printHeightPt = s.naturalHeightPt;
  result.cropped = true;
  result.xSizeText = SizeFieldText(s.naturalWidthPt, in.unit);
  result.ySizeText = SizeFieldText(s.naturalHeightPt, in.unit);
  return result;
}

} // namespace image
