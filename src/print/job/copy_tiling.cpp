#include "print/job/copy_tiling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>

#include "platform/number_forms.h"
#include "platform/parallel_rows.h"
#include "platform/thread_start.h"

namespace print {
namespace {

// truncate(pixels x gap / size) as a gap in pixels; a size of zero or a
// result out of range gives no gap, a negative gap none either, so copies
// never overlap.
std::int64_t PixelGap(int pixels, double gapPt, double sizePt) {
  if (!(sizePt > 0)) return 0;
  const double gap = std::trunc(static_cast<double>(pixels) * gapPt / sizePt);
  if (!(gap > 0)) return 0;
  return gap > 1e9 ? std::int64_t{1000000000} : static_cast<std::int64_t>(gap);
}

// One step of the fit: the whole gap that brings the copies within the
// printable size; `slack` is one point more down than across.
double FittedGap(double gap, double printable, double total, int copies, double slack) {
  return platform::RoundHalfEven(std::fabs(gap + (printable - total - slack) / (copies - 1) - 1));
}

} // namespace

TileLayout ComputeTileLayout(const TileInput& in) {
  TileLayout t;
  t.copiesX = std::max(in.copiesX, 1);
  t.copiesY = std::max(in.copiesY, 1);
  const int w = std::max(in.widthPx, 0), h = std::max(in.heightPx, 0);
  double gx = platform::RoundHalfEven(in.tileGapXPt), gy = platform::RoundHalfEven(in.tileGapYPt);
  if (in.optimalLayout) {
    t.gapXPx = PixelGap(w, 2.835, in.printWidthPt);
    t.gapYPx = PixelGap(h, 2.835, in.printHeightPt);
  } else {
    t.gapXPx = PixelGap(w, gx, in.printWidthPt);
    t.gapYPx = PixelGap(h, gy, in.printHeightPt);
  }
  const auto sizes = [&] {
    t.widthPx = std::int64_t{w} * t.copiesX + 2 + t.gapXPx * (t.copiesX - 1);
    t.heightPx = std::int64_t{h} * t.copiesY + 2 + t.gapYPx * (t.copiesY - 1);
    t.widthPt = static_cast<float>(double{in.printWidthPt} * t.copiesX + gx * (t.copiesX - 1));
    t.heightPt = static_cast<float>(double{in.printHeightPt} * t.copiesY + gy * (t.copiesY - 1));
  };
  sizes();
  if (t.widthPt > in.printableWidthPt && t.copiesX > 1) {
    gx = FittedGap(gx, in.printableWidthPt, t.widthPt, t.copiesX, 0);
    t.gapXPx = std::max<std::int64_t>(2, PixelGap(w, gx, in.printWidthPt));
    sizes();
  }
  if (t.heightPt > in.printableHeightPt && t.copiesY > 1) {
    gy = FittedGap(gy, in.printableHeightPt, t.heightPt, t.copiesY, 1);
    t.gapYPx = std::max<std::int64_t>(3, PixelGap(h, gy, in.printHeightPt));
    sizes();
  }
  return t;
}

TileResult TileImageCopies(const TileInput& input, std::vector<std::uint8_t>& raster,
                           const ProgressFn& progress) {
  TileResult result;
  result.layout = ComputeTileLayout(input);
  const TileLayout& t = result.layout;
  const std::size_t w = static_cast<std::size_t>(std::max(input.widthPx, 0));
  const std::size_t h = static_cast<std::size_t>(std::max(input.heightPx, 0));
  if (raster.size() != w * h * 5) {
    result.status = TileStatus::BadRaster;
    return result;
  }
  if (!t.Fits()) {
    result.status = TileStatus::TooLarge;
    return result;
  }
  const auto wt = static_cast<std::size_t>(t.widthPx);
  const auto px = static_cast<std::size_t>(t.gapXPx), py = static_cast<std::size_t>(t.gapYPx);
  std::vector<std::uint8_t> tiled(static_cast<std::size_t>(t.Bytes()), 0);
  platform::PercentSteps shown(progress);
  for (int i = 0; i < t.copiesY; ++i) {
    for (std::size_t j = 0; j < h; ++j) {
      const std::size_t targetRow = static_cast<std::size_t>(i) * (h + py) + j;
      for (std::size_t k = 0; k < 5; ++k) {
        const std::uint8_t* source = raster.data() + (j * 5 + k) * w;
        std::uint8_t* plane = tiled.data() + (targetRow * 5 + k) * wt;
        for (int l = 0; l < t.copiesX; ++l) std::memcpy(plane + static_cast<std::size_t>(l) * (w + px), source, w);
      }
      shown(static_cast<int>(platform::RoundHalfEven((i + 1) * 100.0 / t.copiesY)));
    }
  }
  raster = std::move(tiled);
  return result;
}

namespace {

// About this many bytes per band: large enough that the spooler gets few
// writes, small enough to stay in the caches while it is written.
constexpr std::size_t kBandBytes = std::size_t{4} << 20;

// Both band buffers at their full size, so that filling them never
// allocates; false (and nothing kept) when the memory cannot be had.
bool ReserveBands(std::vector<std::uint8_t> (&bands)[2], std::size_t bytes) {
  try {
    for (std::vector<std::uint8_t>& band : bands) band.reserve(bytes);
    return true;
  } catch (const std::bad_alloc&) {
    for (std::vector<std::uint8_t>& band : bands) std::vector<std::uint8_t>().swap(band);
    return false;
  }
}

// Tiled rows [first, last) of `layout` into `band` (within its capacity).
void MakeBand(const TileLayout& t, std::size_t w, std::size_t h, const std::uint8_t* source, std::size_t first,
              std::size_t last, std::vector<std::uint8_t>& band) {
  const auto wt = static_cast<std::size_t>(t.widthPx);
  const auto px = static_cast<std::size_t>(t.gapXPx), py = static_cast<std::size_t>(t.gapYPx);
  band.assign((last - first) * wt * 5, 0);
  for (std::size_t row = first; row < last && h > 0; ++row) {
    const std::size_t copyRow = row / (h + py), j = row % (h + py);
    if (copyRow >= static_cast<std::size_t>(t.copiesY) || j >= h) continue; // a gap or the last rows
    for (std::size_t k = 0; k < 5; ++k) {
      const std::uint8_t* plane = source + (j * 5 + k) * w;
      std::uint8_t* target = band.data() + ((row - first) * 5 + k) * wt;
      for (int l = 0; l < t.copiesX; ++l) std::memcpy(target + static_cast<std::size_t>(l) * (w + px), plane, w);
    }
  }
}

} // namespace

StreamEnd StreamTiledRaster(const TileLayout& layout, int widthPx, int heightPx,
                            const std::vector<std::uint8_t>& raster, const BandSink& sink) {
  const std::size_t w = static_cast<std::size_t>(std::max(widthPx, 0));
  const std::size_t h = static_cast<std::size_t>(std::max(heightPx, 0));
  if (layout.widthPx <= 0 || layout.heightPx <= 0 || raster.size() != w * h * 5 || !layout.Fits()) {
    return StreamEnd::BadRaster;
  }
  const auto rows = static_cast<std::size_t>(layout.heightPx);
  const std::size_t rowBytes = static_cast<std::size_t>(layout.widthPx) * 5;
  const std::size_t bandRows = std::max<std::size_t>(1, kBandBytes / rowBytes);
  const bool ahead = platform::PagePathThreads() > 1;
  std::vector<std::uint8_t> bands[2];
  if (!ReserveBands(bands, std::min(bandRows, rows) * rowBytes)) return StreamEnd::NoMemory;
  MakeBand(layout, w, h, raster.data(), 0, std::min(bandRows, rows), bands[0]);
  for (std::size_t first = 0, n = 0; first < rows; first += bandRows, ++n) {
    const std::size_t next = first + bandRows;
    std::vector<std::uint8_t>& following = bands[(n + 1) % 2];
    const auto makeNext = [&] {
      if (next < rows) MakeBand(layout, w, h, raster.data(), next, std::min(next + bandRows, rows), following);
    };
    // When no thread can be had, the next band is made here after the write.
    std::thread maker = ahead ? platform::TryStartThread(makeNext) : std::thread();
    const bool madeAhead = maker.joinable();
    const std::vector<std::uint8_t>& band = bands[n % 2];
    const bool taken = sink(band.data(), band.size());
    if (madeAhead) maker.join();
    if (!taken) return StreamEnd::Stopped;
    if (!madeAhead) makeNext();
  }
  return StreamEnd::Done;
}

} // namespace print
