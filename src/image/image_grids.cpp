/*
 * Fills the print grid and the preview grid from the converted picture in imagePixels (C, M, Y, K,
 * A, 5 bytes a pixel). Black is folded into each ink once through a 256 by 256 table. Mirroring
 * only reverses the column order. Rotation swaps only the recorded sizes and the print size, and
 * Flip inverts the mirror choice. FillImageGrids sets the sizes, picks one of four fillers, scales
 * the print size by the zoom and asks for a fit when the page is too small. Each filler then runs
 * the same row loop.
 */
#include "image/image_grids.h"

#include <array>
#include <cmath>
#include <utility>

namespace image {

namespace {

// fold[k][v] for every black and ink value, built once.
const std::array<std::array<std::uint8_t, 256>, 256>& FoldTable() {
  // Each entry is k + round(v x (255 - k) / 255): k 100 and v 100 gives 100 + 15627 / 255 = 161,
  // and k 255 gives 255 for any v, so no entry exceeds 255.
  static const auto table = [] {
    std::array<std::array<std::uint8_t, 256>, 256> t{};
    for (int k = 0; k < 256; ++k)
      for (int v = 0; v < 256; ++v) t[k][v] = static_cast<std::uint8_t>(k + (v * (255 - k) + 127) / 255);
    return t;
  }();
  return table;
}

// The fill needs the full 5-byte picture and grids at least as large as the loaded size.
bool BuffersAgree(const State& s) {
  const int w = s.loadedWidthPx, h = s.loadedHeightPx;
  if (w <= 0 || h <= 0) return false;
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  return s.imagePixels.size() >= n * 5 && s.pixelGrid.columns >= w && s.pixelGrid.rows >= h &&
         s.previewGrid.columns >= w && s.previewGrid.rows >= h;
}

void Fill(State& s, int columns, int rows, bool reversed, const std::function<void(int)>& progress) {
  if (!BuffersAgree(s) || columns > s.loadedWidthPx || rows > s.loadedHeightPx) return;
  const auto& fold = FoldTable();
  // The source pointer only advances, so the picture is read in its stored order; reversal changes
  // only where each cell lands.
  const std::uint8_t* src = s.imagePixels.data();
  for (int r = 0; r < rows; ++r) {
    InkPixel* ink = &s.pixelGrid.At(0, r);
    PreviewPixel* view = &s.previewGrid.At(0, r);
    for (int i = 0; i < columns; ++i, src += 5) {
      // With 4 columns, source pixel 0 goes to column 3.
      const int c = reversed ? columns - 1 - i : i;
      // The row of the table is chosen by the pixel's black.
      const auto& f = fold[src[3]];
      const InkPixel cell{f[src[0]], f[src[1]], f[src[2]], src[3], src[4]};
      ink[c] = cell;
      // The preview keeps no black because it is already folded into its inks.
      view[c] = PreviewPixel{cell.c, cell.m, cell.y, cell.a};
    }
    // Percent after each row: with 3 rows this reports 33, 67, 100. With 0 rows the loop never
    // runs, so nothing divides by zero.
    if (progress) progress(static_cast<int>(std::nearbyint(100.0 * (r + 1) / rows)));
  }
}

} // namespace

std::uint8_t FoldBlack(std::uint8_t ink, std::uint8_t black) { return FoldTable()[black][ink]; }

void FillGridsForward(State& s, int columns, int rows, const std::function<void(int)>& progress) {
  Fill(s, columns, rows, false, progress);
}
void FillGridsReversed(State& s, int columns, int rows, const std::function<void(int)>& progress) {
  Fill(s, columns, rows, true, progress);
}
// The swapped fillers take (rows, columns). Since the image sizes are swapped before the call,
// they still walk the loaded width and height.
void FillGridsReversedSwapped(State& s, int rows, int columns, const std::function<void(int)>& progress) {
  Fill(s, columns, rows, true, progress);
}
void FillGridsForwardSwapped(State& s, int rows, int columns, const std::function<void(int)>& progress) {
  Fill(s, columns, rows, false, progress);
}

GridFillResult FillImageGrids(State& s, shell::PageGeometry& page, const GridFillInputs& in) {
  GridFillResult result;
  if (!BuffersAgree(s)) return result;
  // A picture loaded bottom first gets the opposite column order, for example Flip without Mirror
  // fills reversed.
  const bool mirror = in.flip ? !in.mirror : in.mirror;
  s.imageWidthPx = s.loadedWidthPx;
  s.imageHeightPx = s.loadedHeightPx;
  page.printHeightPt = s.naturalHeightPt;
  page.printWidthPt = s.naturalWidthPt;
  if (!in.rotate) {
    if (!mirror) FillGridsForward(s, s.imageWidthPx, s.imageHeightPx, in.progress);
    else FillGridsReversed(s, s.imageWidthPx, s.imageHeightPx, in.progress);
  } else {
    std::swap(s.imageWidthPx, s.imageHeightPx);
    // Under rotation, the unmirrored picture fills reversed and the mirrored one fills forward.
    if (!mirror) FillGridsReversedSwapped(s, s.imageWidthPx, s.imageHeightPx, in.progress);
    else FillGridsForwardSwapped(s, s.imageWidthPx, s.imageHeightPx, in.progress);
    // The natural print size turns with the picture before the zoom scales it.
    std::swap(page.printWidthPt, page.printHeightPt);
  }
  page.printHeightPt *= page.zoomFactor;
  page.printWidthPt *= page.zoomFactor;
  result.filled = true;
  // The check uses the zoomed size. Without a callback, the caller learns of the fit through
  // fitNeeded.
  if (in.printableHeightPt < page.printHeightPt || in.printableWidthPt < page.printWidthPt) {
    result.fitNeeded = true;
    if (in.fitImageToPage) in.fitImageToPage();
  }
  return result;
}

} // namespace image
