// The image as the program holds it: owned by the image subsystem, replaced
// at every load. One object, reached through ImageState().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace image {

struct InkPixel {
  std::uint8_t c = 0, m = 0, y = 0, k = 0, a = 0;
};

struct PreviewPixel {
  std::uint8_t c = 0, m = 0, y = 0, a = 0;
};

// Storage for grid cells whose growth leaves the new cells unwritten: a fill
// writes every cell, and zeroing hundreds of megabytes first, on one thread,
// costs about as much as the fill. Cells given a value are built as usual.
template <class T>
struct UnwrittenCells : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnwrittenCells<U>;
  };
  UnwrittenCells() = default;
  template <class U>
  UnwrittenCells(const UnwrittenCells<U>&) noexcept {}

  template <class U>
  void construct(U*) noexcept {
    static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>);
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// A picture-sized grid addressed by 0-based (column, row). Auto-crop shrinks
// the used size without reallocating, so the stride is the allocated width.
template <class Cell>
struct Grid {
  int columns = 0; // allocated columns (the stride)
  int rows = 0;    // allocated rows
  std::vector<Cell, UnwrittenCells<Cell>> cells; // resize() leaves new cells unwritten

  void Allocate(int c, int r) {
    columns = c;
    rows = r;
    cells.assign(static_cast<std::size_t>(c) * static_cast<std::size_t>(r), Cell{});
  }
  Cell& At(int c, int r) { return cells[static_cast<std::size_t>(r) * columns + c]; }
  const Cell& At(int c, int r) const { return cells[static_cast<std::size_t>(r) * columns + c]; }
};

using PixelGrid = Grid<InkPixel>;
using PreviewGrid = Grid<PreviewPixel>;

struct State {
  // R, G, B, A after loading (width x height x 4 of width x height x 5
  // bytes); one InkPixel per pixel after colour conversion.
  std::vector<std::uint8_t> imagePixels;
  PixelGrid pixelGrid;
  PreviewGrid previewGrid;

  // Once a load has filled the grids, imagePixels is given back: the grids
  // hold everything a refill or a crop needs (the folded inks, black and
  // the loaded opacity in PreviewGrid). gridsReversed tells the column order
  // of the last fill.
  bool gridsHoldPicture = false;
  bool gridsReversed = false;
  // The Mirror and Rotate the last fill followed, so the window can tell
  // whether the grids still print what its boxes show.
  bool gridsMirrored = false;
  bool gridsRotated = false;

  int loadedWidthPx = 0, loadedHeightPx = 0; // as loaded (auto-crop shrinks them)
  int imageWidthPx = 0, imageHeightPx = 0;   // as printed (swapped by Rotate)
  float naturalWidthPt = 0, naturalHeightPt = 0;
  bool imageLoaded = false;
  int imageFormatKind = 0; // 0, 1 or 2: which background rule applies
  bool imageOpaque = false;
  bool loadedFlipped = false; // loaded bottom row first (Flip was checked)
  bool loadedWithRemoval = false; // loaded with the background-removal request
  std::string imagePath;   // the file the user opened
};

State& ImageState();

} // namespace image
