// Copy tiling: X copies across and Y down, with gaps, in one raster of the
// same row form (rows of five planes).
#pragma once

#include <cstdint>
#include <climits>
#include <functional>
#include <vector>

namespace print {

using ProgressFn = std::function<void(int percent)>;

// The largest tiled raster the job may carry, in bytes.
inline constexpr std::int64_t kMaxTiledRasterBytes = std::int64_t{1} << 30;

struct TileInput {
  int copiesX = 1, copiesY = 1;     // below 1 count as 1
  int widthPx = 0, heightPx = 0;    // one copy
  bool optimalLayout = false;       // one-millimetre pixel gap
  float tileGapXPt = 0, tileGapYPt = 0;
  float printWidthPt = 0, printHeightPt = 0;         // one copy on paper
  float printableWidthPt = 0, printableHeightPt = 0; // paper less margins
};

struct TileLayout {
  std::int64_t widthPx = 0, heightPx = 0; // Wt, Ht
  float widthPt = 0, heightPt = 0;        // WPt, HPt
  std::int64_t gapXPx = 0, gapYPx = 0;    // px, py
  int copiesX = 1, copiesY = 1;           // the counts laid out
  // Wt x Ht x 5, saturating instead of overflowing.
  std::int64_t Bytes() const {
    if (widthPx <= 0 || heightPx <= 0) return 0;
    if (heightPx > INT64_MAX / 5 / widthPx) return INT64_MAX;
    return widthPx * heightPx * 5;
  }
  bool Fits() const { return Bytes() <= kMaxTiledRasterBytes; }
};

// Sizes and gaps of the tiled raster, computed in 64 bits; nothing is
// allocated.
TileLayout ComputeTileLayout(const TileInput& input);

enum class TileStatus { Ok, TooLarge, BadRaster };

struct TileResult {
  TileStatus status = TileStatus::Ok;
  TileLayout layout;
};

// Replaces `raster` (one copy: heightPx rows of five planes of widthPx bytes)
// by the tiled raster. A layout over the limit is refused before anything is
// allocated and the raster is left as it came; so is a raster whose size does
// not match the image. Progress is reported per source row.
TileResult TileImageCopies(const TileInput& input, std::vector<std::uint8_t>& raster,
                           const ProgressFn& progress = {});

// Receives the tiled raster piece by piece, in order; false stops it.
using BandSink = std::function<bool(const std::uint8_t* data, std::size_t size)>;

enum class StreamEnd {
  Done,      // the sink took every band
  Stopped,   // the sink said stop
  BadRaster, // the raster or the layout does not fit the image; nothing handed over
  NoMemory,  // the band buffers could not be had; nothing handed over
};

// Hands the tiled raster of `layout` to `sink` band by band, made from
// `raster` (one copy of widthPx x heightPx) as it goes: the same bytes as
// TileImageCopies makes, without a buffer of the whole sheet. The next band
// is made while the sink takes the last one. Both band buffers are had
// before the first band, so a lack of memory ends nothing half-way and never
// reaches the thread that makes bands ahead.
StreamEnd StreamTiledRaster(const TileLayout& layout, int widthPx, int heightPx,
                            const std::vector<std::uint8_t>& raster, const BandSink& sink);

} // namespace print
