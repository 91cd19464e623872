#include "image/preview/preview_blend_copies.h"

#include "image/preview/preview_render_composite.h"
#include "shell/page_setup/page_preview_copies.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace image {
namespace {

using raster::Bgra;

// The page pixel under the opaque copy pixels over it, given last drawn
// first. Looks back only until each byte is known whatever lies under:
// after two light pixels in a row every byte is 255 (each adds at least 150
// or sets 255), after a light pixel with full blue B is 255, after a dark
// pixel with a zero byte that byte is 0.
class BlendLookBack {
public:
  void Start() { latest_.clear(), known_ = {-1, -1, -1}; }
  bool Empty() const { return latest_.empty(); }
  // False once every byte is known: earlier copies no longer matter.
  bool Add(Bgra p) {
    const int k = static_cast<int>(latest_.size());
    latest_.push_back(p);
    if (BlendsLight(p) && k > 0 && BlendsLight(latest_[static_cast<std::size_t>(k) - 1])) {
      for (int c = 0; c < 3; ++c) Know(c, k - 1, 255);
    }
    if (BlendsLightWithFullBlue(p)) Know(0, k, 255);
    if (!BlendsLight(p)) {
      if (p.b == 0) Know(0, k, 0);
      if (p.g == 0) Know(1, k, 0);
      if (p.r == 0) Know(2, k, 0);
    }
    return known_[0] < 0 || known_[1] < 0 || known_[2] < 0;
  }
  Bgra Result(Bgra under) const {
    int from = static_cast<int>(latest_.size());
    Bgra v = under;
    if (known_[0] >= 0 && known_[1] >= 0 && known_[2] >= 0) {
      // Start where the last byte became known; bytes known later take any
      // value until then.
      from = std::max({known_[0], known_[1], known_[2]});
      std::uint8_t* bytes[3] = {&v.b, &v.g, &v.r};
      for (std::size_t c = 0; c < 3; ++c) *bytes[c] = known_[c] == from ? value_[c] : 0;
      v.a = 255;
    }
    for (int k = from - 1; k >= 0; --k) v = BlendPreviewPixel(latest_[static_cast<std::size_t>(k)], v);
    return v;
  }

private:
  void Know(int c, int k, std::uint8_t value) {
    const std::size_t i = static_cast<std::size_t>(c);
    if (known_[i] < 0) known_[i] = k, value_[i] = value;
  }
  std::vector<Bgra> latest_;
  std::array<int, 3> known_{-1, -1, -1};
  std::array<std::uint8_t, 3> value_{};
};

// Page pixels under the same copy pixels (the copies repeat at their steps)
// on the same page colour blend alike: the first worked out serves the
// others. Kept per copy rows over a page row, by first offset across, in a
// table no longer than two page rows.
class SharedBlends {
public:
  struct Worked {
    int lo = -1, hi = -1;
    Bgra under, result;
  };
  SharedBlends(int firstOffset, int offsets, int pageWidth)
      : first_(firstOffset), slots_(std::min(offsets, 2 * pageWidth)) {}
  void SelectRows(int lo, int hi) {
    row_ = &rows_[{lo, hi}];
    if (row_->empty()) row_->resize(static_cast<std::size_t>(slots_));
  }
  Worked& Slot(int lo) { return (*row_)[static_cast<std::size_t>((lo - first_) % slots_)]; }

private:
  int first_, slots_;
  std::map<std::pair<int, int>, std::vector<Worked>> rows_;
  std::vector<Worked>* row_ = nullptr;
};

} // namespace

void BlendCopies(raster::BitmapBits& page, const raster::BitmapBits& copy, const shell::CopyLayout& o) {
  if (page.Empty() || copy.Empty()) return;
  const shell::CopyAxis across = shell::AcrossAxis(o, page.Width()), down = shell::DownAxis(o, page.Height());
  int dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
  if (!across.Reach(page.Width(), dx0, dx1) || !down.Reach(page.Height(), dy0, dy1)) return;
  const shell::OpaqueBelow below(copy, dx0, dx1, dy0, dy1, down.step);
  const auto nextBelow = [&](int dx, int dy) {
    return dy + down.step <= dy1 ? below.At(dx, static_cast<int>(dy + down.step)) : shell::OpaqueBelow::kNone;
  };
  // Copies that do not overlap leave at most one copy pixel over a page
  // pixel, with nothing to share.
  const bool share = across.step < across.size || down.step < down.size;
  SharedBlends shared(dx0, dx1 - dx0 + 1, page.Width());
  BlendLookBack look;
  for (int py = 0; py < page.Height(); ++py) {
    int dyLo = 0, dyHi = 0;
    if (!down.Window(py, dyLo, dyHi)) continue;
    if (share) shared.SelectRows(dyLo, dyHi);
    Bgra* out = reinterpret_cast<Bgra*>(page.Row(py));
    for (int px = 0; px < page.Width(); ++px) {
      int dxLo = 0, dxHi = 0;
      if (!across.Window(px, dxLo, dxHi)) continue;
      SharedBlends::Worked* worked = share ? &shared.Slot(dxLo) : nullptr;
      if (worked && worked->lo == dxLo && worked->hi == dxHi && worked->under == out[px]) {
        out[px] = worked->result;
        continue;
      }
      look.Start();
      bool open = true;
      for (long long dx = dxLo; open && dx <= dxHi; dx += across.step) {
        const int x = static_cast<int>(dx);
        for (int dy = below.At(x, dyLo); open && dy <= dyHi; dy = nextBelow(x, dy)) open = look.Add(copy.Pixel(x, dy));
      }
      const Bgra result = look.Empty() ? out[px] : look.Result(out[px]);
      if (worked) *worked = {dxLo, dxHi, out[px], result};
      out[px] = result;
    }
  }
}

} // namespace image
