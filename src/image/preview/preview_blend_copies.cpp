#include "image/preview/preview_blend_copies.h"

#include "image/preview/preview_blend_functions.h"
#include "image/preview/preview_blend_window.h"
#include "image/preview/preview_render_composite.h"
#include "shell/page_setup/page_preview_copies.h"

#include <algorithm>
#include <vector>

namespace image {
namespace {

using raster::Bgra;

// Copies that do not overlap leave at most one copy pixel over a page pixel.
void BlendSideBySide(raster::BitmapBits& page, const raster::BitmapBits& copy, const shell::CopyAxis& across,
                     const shell::CopyAxis& down) {
  for (int py = 0; py < page.Height(); ++py) {
    int dyLo = 0, dyHi = 0;
    if (!down.Window(py, dyLo, dyHi)) continue;
    Bgra* out = reinterpret_cast<Bgra*>(page.Row(py));
    const Bgra* src = reinterpret_cast<const Bgra*>(copy.Row(dyLo));
    for (int px = 0; px < page.Width(); ++px) {
      int dxLo = 0, dxHi = 0;
      if (across.Window(px, dxLo, dxHi) && src[dxLo].a == 255) out[px] = BlendPreviewPixel(src[dxLo], out[px]);
    }
  }
}

// Page pixels whose copy rows are offsets lo, lo + step, ... hi of a copy
// (one residue of the step) meet the elements lo / step .. hi / step of
// that residue.
int Element(int offset, long long step) { return static_cast<int>(offset / step); }

// The overlapping copies. A page row meets, in every copy column, the same
// copy rows; its page pixels differ only in the copy columns they meet.
// So per page row: the blend of each copy column down the copy rows over
// the row (windows sliding down the page), then per page pixel the blend of
// the copy columns over it (windows sliding across). Rows are taken one
// residue of the step down at a time, since only their windows slide along
// the same elements; a row whose window is that of the row before in its
// residue takes the same blends.
class OverlappingCopies {
public:
  OverlappingCopies(raster::BitmapBits& page, const raster::BitmapBits& copy, const shell::CopyAxis& across,
                    const shell::CopyAxis& down, int dx0, int dx1)
      : page_(page), copy_(copy), across_(across), down_(down), dx0_(dx0), columns_(dx1 - dx0 + 1),
        downSlide_(joiner_, columns_), acrossSlide_(joiner_, 1), column_(static_cast<std::size_t>(columns_)),
        run_(static_cast<std::size_t>(page.Width())), covered_(run_.size()) {
    joiner_.KeepAlive(&column_);
    joiner_.KeepAlive(&run_);
  }

  void Blend() {
    const long long residues = std::min<long long>(down_.step, page_.Height());
    for (int first = 0; first < residues; ++first) {
      downSlide_.Clear();
      int lastLo = -1, lastHi = -1;
      for (long long py = first; py < page_.Height(); py += down_.step) {
        int dyLo = 0, dyHi = 0;
        if (!down_.Window(py, dyLo, dyHi)) continue;
        if (dyLo != lastLo || dyHi != lastHi) {
          joiner_.Tidy();
          BlendColumns(dyLo, dyHi);
          BlendRow();
          lastLo = dyLo, lastHi = dyHi;
        }
        Bgra* out = reinterpret_cast<Bgra*>(page_.Row(static_cast<int>(py)));
        for (std::size_t px = 0; px < run_.size(); ++px) {
          if (covered_[px]) out[px] = joiner_.Apply(run_[px], out[px]);
        }
      }
    }
  }

private:
  // column_[c]: copy column dx0 + c, rows dyHi (drawn first) up to dyLo.
  void BlendColumns(int dyLo, int dyHi) {
    const long long step = down_.step, residue = dyLo % step;
    downSlide_.MoveTo(Element(dyLo, step), Element(dyHi, step), [&](int t, std::size_t c) {
      const Bgra* row = reinterpret_cast<const Bgra*>(copy_.Row(static_cast<int>(residue + t * step)));
      return row[static_cast<std::size_t>(dx0_) + c];
    });
    for (int c = 0; c < columns_; ++c) column_[static_cast<std::size_t>(c)] = downSlide_.Blend(c);
  }

  // run_[px]: the copy columns over page pixel px, dxHi drawn first.
  void BlendRow() {
    const long long step = across_.step;
    const long long residues = std::min<long long>(step, page_.Width());
    for (int first = 0; first < residues; ++first) {
      acrossSlide_.Clear();
      int lastLo = -1, lastHi = -1;
      for (long long px = first; px < page_.Width(); px += step) {
        const std::size_t i = static_cast<std::size_t>(px);
        int dxLo = 0, dxHi = 0;
        covered_[i] = across_.Window(px, dxLo, dxHi);
        if (!covered_[i]) {
          lastLo = lastHi = -1;
          continue;
        }
        if (dxLo == lastLo && dxHi == lastHi) {
          run_[i] = run_[static_cast<std::size_t>(px - step)];
          continue;
        }
        const long long residue = dxLo % step;
        acrossSlide_.MoveTo(Element(dxLo, step), Element(dxHi, step), [&](int t, std::size_t) {
          return column_[static_cast<std::size_t>(residue + t * step - dx0_)];
        });
        run_[i] = acrossSlide_.Blend(0);
        lastLo = dxLo, lastHi = dxHi;
      }
    }
  }

  raster::BitmapBits& page_;
  const raster::BitmapBits& copy_;
  const shell::CopyAxis &across_, &down_;
  int dx0_, columns_;
  BlendJoiner joiner_; // before the slides, which keep their runs alive in it
  SlidingBlend downSlide_, acrossSlide_;
  std::vector<PixelBlend> column_, run_;
  std::vector<char> covered_;
};

} // namespace

void BlendCopies(raster::BitmapBits& page, const raster::BitmapBits& copy, const shell::CopyLayout& o) {
  if (page.Empty() || copy.Empty()) return;
  const shell::CopyAxis across = shell::AcrossAxis(o, page.Width()), down = shell::DownAxis(o, page.Height());
  int dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
  if (!across.Reach(page.Width(), dx0, dx1) || !down.Reach(page.Height(), dy0, dy1)) return;
  if (across.step >= across.size && down.step >= down.size) {
    BlendSideBySide(page, copy, across, down);
    return;
  }
  OverlappingCopies(page, copy, across, down, dx0, dx1).Blend();
}

} // namespace image
