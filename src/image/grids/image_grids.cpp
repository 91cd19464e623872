#include "image/grids/image_grids.h"

#include "image/loading/large_buffers.h"
#include "platform/parallel_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace image {

namespace {

// fold[k][v] for every black and ink value, built once.
const std::array<std::array<std::uint8_t, 256>, 256>& FoldTable() {
  static const auto table = [] {
    std::array<std::array<std::uint8_t, 256>, 256> t{};
    for (int k = 0; k < 256; ++k)
      for (int v = 0; v < 256; ++v) t[k][v] = static_cast<std::uint8_t>(k + (v * (255 - k) + 127) / 255);
    return t;
  }();
  return table;
}

template <class G>
bool Ready(const G& g, int w, int h) {
  return g.columns >= w && g.rows >= h &&
         g.cells.size() == static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows);
}

template <class G>
bool Pending(const G& g, int w, int h) {
  return g.columns == w && g.rows == h && g.cells.empty();
}

// A fill that converts its rows as they come reads R, G, B, A (4 bytes a
// pixel); one from the converted picture reads C, M, Y, K, A (5).
bool BuffersAgree(const State& s, bool converting) {
  const int w = s.loadedWidthPx, h = s.loadedHeightPx;
  if (w <= 0 || h <= 0) return false;
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (s.imagePixels.size() < n * (converting ? 4 : 5)) {
    return s.imagePixels.empty() && s.gridsHoldPicture && Ready(s.pixelGrid, w, h) && Ready(s.previewGrid, w, h);
  }
  return (Ready(s.pixelGrid, w, h) && Ready(s.previewGrid, w, h)) ||
         (Pending(s.pixelGrid, w, h) && Pending(s.previewGrid, w, h));
}

// One grid row from a picture row of `columns` C, M, Y, K, A pixels.
void FoldRow(InkPixel* ink, PreviewPixel* view, const std::uint8_t* src, int columns, bool reversed) {
  const auto& fold = FoldTable();
  for (int i = 0; i < columns; ++i, src += 5) {
    const int c = reversed ? columns - 1 - i : i;
    const auto& f = fold[src[3]];
    const InkPixel cell{f[src[0]], f[src[1]], f[src[2]], src[3], src[4]};
    ink[c] = cell;
    view[c] = PreviewPixel{cell.c, cell.m, cell.y, cell.a};
  }
}

// Rows [first, last) of the grids from the picture's rows of `columns`
// pixels; each row touches only its own cells, so rows can be shared out.
void FillRows(State& s, int columns, bool reversed, std::size_t first, std::size_t last) {
  const std::size_t stride = static_cast<std::size_t>(columns) * 5;
  for (std::size_t r = first; r < last; ++r) {
    FoldRow(&s.pixelGrid.At(0, static_cast<int>(r)), &s.previewGrid.At(0, static_cast<int>(r)),
            s.imagePixels.data() + r * stride, columns, reversed);
  }
}

// The same with the rows converted as they come.
void FillRowsFrom(State& s, const InkRowsFn& inkRows, int columns, bool reversed, std::size_t first,
                  std::size_t last) {
  inkRows(first, last, [&s, columns, reversed](std::size_t r, const std::uint8_t* cmyka) {
    FoldRow(&s.pixelGrid.At(0, static_cast<int>(r)), &s.previewGrid.At(0, static_cast<int>(r)), cmyka, columns,
            reversed);
  });
}

// Rows [first, last) refilled from the grids themselves: the columns turn
// round when the order changes, and the opacity comes back as loaded (the
// separations write theirs into PixelGrid). The cells are those a fill from
// the picture gives, as the fold is made once, at the load.
void RefillRows(State& s, int columns, bool turn, std::size_t first, std::size_t last) {
  for (std::size_t r = first; r < last; ++r) {
    InkPixel* ink = &s.pixelGrid.At(0, static_cast<int>(r));
    PreviewPixel* view = &s.previewGrid.At(0, static_cast<int>(r));
    if (turn) {
      std::reverse(ink, ink + columns);
      std::reverse(view, view + columns);
    }
    for (int c = 0; c < columns; ++c) ink[c].a = view[c].a;
  }
}

void Fill(State& s, int columns, int rows, bool reversed, const std::function<void(int)>& progress,
          const InkRowsFn& inkRows = {}) {
  if (!BuffersAgree(s, static_cast<bool>(inkRows)) || columns > s.loadedWidthPx || rows > s.loadedHeightPx) return;
  const bool fromGrids = s.imagePixels.empty();
  if (fromGrids && inkRows) return; // nothing left to convert
  const bool turn = fromGrids && reversed != s.gridsReversed;
  s.gridsReversed = reversed;
  if (s.pixelGrid.cells.empty()) { // freshly sized for this fill
    const std::size_t n = static_cast<std::size_t>(s.pixelGrid.columns) * static_cast<std::size_t>(s.pixelGrid.rows);
    if (columns == s.pixelGrid.columns && rows == s.pixelGrid.rows) {
      // The cells stay unwritten here: the rows below write every one of
      // them, each thread its own, so fresh memory is first touched there.
      s.pixelGrid.cells.resize(n);
      s.previewGrid.cells.resize(n);
    } else { // a fill of part of the grid leaves the rest zero
      s.pixelGrid.cells.assign(n, InkPixel{});
      s.previewGrid.cells.assign(n, PreviewPixel{});
    }
  }
  platform::PercentSteps shown(progress);
  const std::size_t rowCount = static_cast<std::size_t>(std::max(rows, 0));
  platform::ParallelRows(
      rowCount, platform::ThreadsForPixels(rowCount * static_cast<std::size_t>(std::max(columns, 0))),
      [&](std::size_t first, std::size_t last) {
        if (fromGrids) RefillRows(s, columns, turn, first, last);
        else if (inkRows) FillRowsFrom(s, inkRows, columns, reversed, first, last);
        else FillRows(s, columns, reversed, first, last);
      },
      [&](std::size_t done) { shown.Rows(done, static_cast<std::size_t>(rows)); });
}

} // namespace

std::uint8_t FoldBlack(std::uint8_t ink, std::uint8_t black) { return FoldTable()[black][ink]; }

namespace {

// Empties a grid for a fill of `count` cells, keeping its memory when that
// fits (a reload of the same picture) and giving it back when far too big.
template <class G>
void SizeForFill(G& g, int width, int height, std::size_t count) {
  g.cells.clear();
  if (g.cells.capacity() < count || g.cells.capacity() / 2 > count) {
    g.cells = {};
    ReserveLarge(g.cells, count);
  }
  g.columns = width;
  g.rows = height;
}

} // namespace

void ReleaseImagePixels(State& s) {
  const int w = s.loadedWidthPx, h = s.loadedHeightPx;
  if (w <= 0 || h <= 0 || !Ready(s.pixelGrid, w, h) || !Ready(s.previewGrid, w, h)) return;
  std::vector<std::uint8_t>().swap(s.imagePixels);
  s.gridsHoldPicture = true;
}

void SizeGridsForFill(State& s, int width, int height) {
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  SizeForFill(s.pixelGrid, width, height, n);
  SizeForFill(s.previewGrid, width, height, n);
}

void FillGridsForward(State& s, int columns, int rows, const std::function<void(int)>& progress,
                      const InkRowsFn& inkRows) {
  Fill(s, columns, rows, false, progress, inkRows);
}
void FillGridsReversed(State& s, int columns, int rows, const std::function<void(int)>& progress,
                       const InkRowsFn& inkRows) {
  Fill(s, columns, rows, true, progress, inkRows);
}
void FillGridsReversedSwapped(State& s, int rows, int columns, const std::function<void(int)>& progress,
                              const InkRowsFn& inkRows) {
  Fill(s, columns, rows, true, progress, inkRows);
}
void FillGridsForwardSwapped(State& s, int rows, int columns, const std::function<void(int)>& progress,
                             const InkRowsFn& inkRows) {
  Fill(s, columns, rows, false, progress, inkRows);
}

GridFillResult FillImageGrids(State& s, shell::PageGeometry& page, const GridFillInputs& in,
                              const InkRowsFn& inkRows) {
  GridFillResult result;
  if (!BuffersAgree(s, static_cast<bool>(inkRows))) return result;
  const bool mirror = in.flip ? !in.mirror : in.mirror;
  s.imageWidthPx = s.loadedWidthPx;
  s.imageHeightPx = s.loadedHeightPx;
  page.printHeightPt = s.naturalHeightPt;
  page.printWidthPt = s.naturalWidthPt;
  if (!in.rotate) {
    if (!mirror) FillGridsForward(s, s.imageWidthPx, s.imageHeightPx, in.progress, inkRows);
    else FillGridsReversed(s, s.imageWidthPx, s.imageHeightPx, in.progress, inkRows);
  } else {
    std::swap(s.imageWidthPx, s.imageHeightPx);
    if (!mirror) FillGridsReversedSwapped(s, s.imageWidthPx, s.imageHeightPx, in.progress, inkRows);
    else FillGridsForwardSwapped(s, s.imageWidthPx, s.imageHeightPx, in.progress, inkRows);
    std::swap(page.printWidthPt, page.printHeightPt);
  }
  page.printHeightPt *= page.zoomFactor;
  page.printWidthPt *= page.zoomFactor;
  s.gridsMirrored = in.mirror;
  s.gridsRotated = in.rotate;
  result.filled = true;
  if (in.printableHeightPt < page.printHeightPt || in.printableWidthPt < page.printWidthPt) {
    result.fitNeeded = true;
    if (in.fitImageToPage) in.fitImageToPage();
  }
  return result;
}

} // namespace image
