#include "image/preview/preview_render_composite.h"

#include "image/separation/ink_adjust.h"
#include "shell/page_setup/page_preview_copies.h"

#include <algorithm>
#include <array>
#include <vector>

namespace image {

using raster::Bgra;

namespace {

bool Light(Bgra image) { return image.b + image.g + image.r > 740; }
bool LightWithFullBlue(Bgra image) { return Light(image) && image.b > 245; }

// The page pixel under the opaque copy pixels over it, `latest` holding them
// last drawn first. Looks back only until each byte is known whatever lies
// under: after two light pixels in a row every byte is 255 (each adds at
// least 150 or sets 255), after a light pixel with full blue B is 255, after
// a dark pixel with a zero byte that byte is 0.
class BlendLookBack {
public:
  void Start() { latest_.clear(), known_ = {-1, -1, -1}; }
  // False once every byte is known: earlier copies no longer matter.
  bool Add(Bgra p) {
    const int k = static_cast<int>(latest_.size());
    latest_.push_back(p);
    if (Light(p) && k > 0 && Light(latest_[static_cast<std::size_t>(k) - 1])) {
      for (int c = 0; c < 3; ++c) Know(c, k - 1, 255);
    }
    if (LightWithFullBlue(p)) Know(0, k, 255);
    if (!Light(p)) {
      if (p.b == 0) Know(0, k, 0);
      if (p.g == 0) Know(1, k, 0);
      if (p.r == 0) Know(2, k, 0);
    }
    return known_[0] < 0 || known_[1] < 0 || known_[2] < 0;
  }
  Bgra Result(Bgra under) const {
    int from = static_cast<int>(latest_.size());
    if (known_[0] >= 0 && known_[1] >= 0 && known_[2] >= 0) from = std::max({known_[0], known_[1], known_[2]});
    Bgra v = under;
    if (from < static_cast<int>(latest_.size())) {
      // Bytes known at `from` take their value; the others are known later.
      std::uint8_t* bytes[3] = {&v.b, &v.g, &v.r};
      for (int c = 0; c < 3; ++c) *bytes[c] = known_[static_cast<std::size_t>(c)] == from ? value_[static_cast<std::size_t>(c)] : 0;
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

} // namespace

Bgra BlendPreviewPixel(Bgra image, Bgra page) {
  const auto plus = [](int v, int add) { return static_cast<std::uint8_t>(std::min(255, v + add)); };
  Bgra out;
  if (LightWithFullBlue(image)) {
    out.b = 255, out.g = plus(page.g, 150), out.r = plus(page.r, 150);
  } else if (Light(image)) {
    out.b = plus(page.b, 160), out.g = plus(page.g, 160), out.r = plus(page.r, 160);
  } else {
    out.b = page.b & image.b, out.g = page.g & image.g, out.r = page.r & image.r;
  }
  out.a = 255;
  return out;
}

void CompositePreviewOnBackground(const raster::BitmapBits& image, raster::BitmapBits& page, int x, int y,
                                  const CompositeMode& mode) {
  const long long ox = static_cast<long long>(x) - 1, oy = static_cast<long long>(y) - 1;
  const long long fromY = std::max(0LL, -oy), toY = std::min<long long>(image.Height(), page.Height() - oy);
  const long long fromX = std::max(0LL, -ox), toX = std::min<long long>(image.Width(), page.Width() - ox);
  for (long long iy = fromY; iy < toY; ++iy) {
    const Bgra* src = reinterpret_cast<const Bgra*>(image.Row(static_cast<int>(iy)));
    Bgra* dst = reinterpret_cast<Bgra*>(page.Row(static_cast<int>(iy + oy)));
    for (long long ix = fromX; ix < toX; ++ix) {
      Bgra p = src[ix];
      if (p.a != 255) continue;
      Bgra& under = dst[ix + ox];
      if (mode.copy) {
        ApplyContrastToBytes(p.b, p.g, p.r, mode.contrastFactor);
        ApplyBrightnessToBytes(p.b, p.g, p.r, mode.brightnessOffset);
        under = p;
      } else {
        under = BlendPreviewPixel(p, under);
      }
    }
  }
}

} // namespace image

namespace image {

raster::BitmapBits AdjustedForCopyMode(const raster::BitmapBits& image, const CompositeMode& mode) {
  raster::BitmapBits out = image;
  for (int y = 0; y < out.Height(); ++y) {
    Bgra* row = reinterpret_cast<Bgra*>(out.Row(y));
    for (int x = 0; x < out.Width(); ++x) {
      Bgra& p = row[x];
      if (p.a != 255) continue;
      ApplyContrastToBytes(p.b, p.g, p.r, mode.contrastFactor);
      ApplyBrightnessToBytes(p.b, p.g, p.r, mode.brightnessOffset);
    }
  }
  return out;
}

void BlendCopies(raster::BitmapBits& page, const raster::BitmapBits& copy, const shell::CopyLayout& o) {
  if (page.Empty() || copy.Empty()) return;
  const shell::CopyAxis across = shell::AcrossAxis(o, page.Width()), down = shell::DownAxis(o, page.Height());
  int dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
  if (!across.Reach(page.Width(), dx0, dx1) || !down.Reach(page.Height(), dy0, dy1)) return;
  const shell::OpaqueBelow below(copy, dx0, dx1, dy0, dy1, down.step);
  const auto next = [&](int dx, int dy) { return dy + down.step <= dy1 ? below.At(dx, static_cast<int>(dy + down.step)) : below.kNone; };
  BlendLookBack pixel;
  for (int py = 0; py < page.Height(); ++py) {
    int dyLo = 0, dyHi = 0;
    if (!down.Window(py, dyLo, dyHi)) continue;
    Bgra* out = reinterpret_cast<Bgra*>(page.Row(py));
    for (int px = 0; px < page.Width(); ++px) {
      int dxLo = 0, dxHi = 0;
      if (!across.Window(px, dxLo, dxHi)) continue;
      pixel.Start();
      bool more = true, any = false;
      for (long long dx = dxLo; more && dx <= dxHi; dx += across.step) {
        const int x = static_cast<int>(dx);
        for (int dy = below.At(x, dyLo); more && dy <= dyHi; dy = next(x, dy)) {
          more = pixel.Add(copy.Pixel(x, dy));
          any = true;
        }
      }
      if (any) out[px] = pixel.Result(out[px]);
    }
  }
}

} // namespace image
