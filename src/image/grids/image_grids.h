// Filling the print grid and the preview grid from the converted picture:
// black folded into cyan, magenta and yellow once, the columns reversed for
// the orientation. Rotation never moves pixels: only the recorded sizes swap
// and the grids' readers walk them transposed.
#pragma once

#include "image/grids/image_state.h"
#include "shell/page_setup/page_geometry.h"

#include <cstdint>
#include <functional>

namespace image {

// One row of the picture as C, M, Y, K, A (columns x 5 bytes, valid during
// the call), in the picture's column order.
using InkRowSink = std::function<void(std::size_t row, const std::uint8_t* cmyka)>;
// Hands rows [first, last) of the picture, each once and in order, to the
// sink. Called for several ranges at once, from several threads.
using InkRowsFn = std::function<void(std::size_t first, std::size_t last, const InkRowSink& take)>;

struct GridFillInputs {
  bool mirror = false; // MirrorCheck
  bool flip = false;   // the rows were loaded bottom first (State::loadedFlipped)
  bool rotate = false; // RotateCheck
  float printableWidthPt = 0;
  float printableHeightPt = 0;
  // The page setup's FitImageToPage; called when the print size is larger
  // than the printable area. When empty, the caller fits (see fitNeeded).
  std::function<void()> fitImageToPage;
  std::function<void(int)> progress;
};

struct GridFillResult {
  bool filled = false;    // false: no picture, or buffers and sizes disagree
  bool fitNeeded = false; // the print size exceeded the printable area
};

// Black folded into one ink: 255 x min(1, k + (1 - k) x v) in integers.
std::uint8_t FoldBlack(std::uint8_t ink, std::uint8_t black);

// Discards the grids and gives them the loaded size; the next fill builds
// every cell (nothing reads them in between).
void SizeGridsForFill(State& state, int width, int height);

// Gives back the picture's buffer once the grids hold the picture (after a
// load's fill): later fills and crops work from the grids with the same
// result. Does nothing while the grids are not filled.
void ReleaseImagePixels(State& state);

// Reads the loaded sizes and natural size of `state` and the zoom of `page`;
// writes the grids, the image size in pixels and the print size. With
// `inkRows` the picture's rows come from there (converted as the fill goes)
// instead of from the converted picture in State::imagePixels.
GridFillResult FillImageGrids(State& state, shell::PageGeometry& page, const GridFillInputs& in,
                              const InkRowsFn& inkRows = {});

// The four fillers. Each reads the picture from its first pixel (or takes
// its rows from `inkRows` when set); the swapped ones take (loaded height,
// loaded width). All of them visit the loaded rows and differ only in
// column order.
void FillGridsForward(State& state, int columns, int rows, const std::function<void(int)>& progress,
                      const InkRowsFn& inkRows = {});
void FillGridsReversed(State& state, int columns, int rows, const std::function<void(int)>& progress,
                       const InkRowsFn& inkRows = {});
void FillGridsReversedSwapped(State& state, int rows, int columns, const std::function<void(int)>& progress,
                              const InkRowsFn& inkRows = {});
void FillGridsForwardSwapped(State& state, int rows, int columns, const std::function<void(int)>& progress,
                             const InkRowsFn& inkRows = {});

} // namespace image
