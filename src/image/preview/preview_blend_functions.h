// The blend of a run of copy pixels drawn one over another, held as one
// function of the page pixel under them, so runs can be joined without
// visiting their pixels again.
//
// Per byte the blend of one opaque copy pixel is v AND m (a dark pixel),
// min(255, v + 150 or 160) (a light pixel) or 255 (blue under a light pixel
// with full blue). A run of them is, per byte, with s the sum after the run's
// first light pixel that still matters,
//     s = min(255, ((v AND m0) OR c0) + add)          (add 0: none matters)
//     result = (s AND m1) OR c1                        or, for a chain,
//     result = table[the bits of s in `chain`]
// Why that is all: s is at least 150, so bit 7 of it is set, and a later
// light pixel that still sees bit 7 gives 255 whatever lay under. Only
// bits below 7 that the dark pixels between keep (their AND) carry the page
// through a later light pixel: a chain, whose result is a table of at most
// 128 entries over those bits; joining it with more pixels rewrites the
// table and never widens it. Bits the table does not depend on are dropped,
// and a run whose result no longer depends on v is a constant.
#pragma once

#include "image/preview/preview_render_composite.h"
#include "raster/bitmap_bits.h"

#include <array>
#include <cstdint>
#include <vector>

namespace image {

struct ByteBlend {
  // Without a light pixel that matters (add 0, no chain) always m0 255 and
  // c0 0: the run is (v AND m1) OR c1.
  std::uint8_t m0 = 255, c0 = 0, add = 0, m1 = 255, c1 = 0;
  std::uint8_t chain = 0;  // bits of s that index the table; 0: no chain
  std::uint32_t table = 0; // where the chain's table starts in its BlendJoiner

  bool Plain() const { return (add | chain) == 0; }
  int Sum(std::uint8_t v) const {
    const int x = ((v & m0) | c0) + add;
    return x > 255 ? 255 : x;
  }
};

// B, G and R of a page pixel under a run; `opaque` once any pixel of the
// run is opaque (A = 255), which also sets the page pixel's A to 255. A run
// of transparent pixels leaves the page pixel as it is. `plain`: all three
// bytes are plain, as runs of dark pixels are.
struct PixelBlend {
  ByteBlend b, g, r;
  bool opaque = false, plain = true;
};

// Joins runs and keeps the tables of their chains. Tables no run refers to
// any more are given back in Tidy(): every run that may hold one must then
// be in a vector passed to KeepAlive.
class BlendJoiner {
public:
  // The blend of one copy pixel.
  static PixelBlend OfPixel(raster::Bgra p) {
    PixelBlend f;
    if (p.a != 255) return f;
    f.opaque = true;
    if (BlendsLight(p)) return OfLightPixel(p);
    f.b.m1 = p.b, f.g.m1 = p.g, f.r.m1 = p.r;
    return f;
  }

  // `earlier` drawn first, then `later` over it. Joins of plain runs, most
  // of them, are here.
  PixelBlend Join(const PixelBlend& earlier, const PixelBlend& later) {
    if (!later.opaque) return earlier; // a transparent run changes nothing
    if (!earlier.opaque) return later;
    if (!earlier.plain || !later.plain) return JoinLight(earlier, later);
    PixelBlend f;
    f.b.m1 = earlier.b.m1 & later.b.m1, f.b.c1 = (earlier.b.c1 & later.b.m1) | later.b.c1;
    f.g.m1 = earlier.g.m1 & later.g.m1, f.g.c1 = (earlier.g.c1 & later.g.m1) | later.g.c1;
    f.r.m1 = earlier.r.m1 & later.r.m1, f.r.c1 = (earlier.r.c1 & later.r.m1) | later.r.c1;
    f.opaque = true;
    return f;
  }

  // run := Join(earlier, run), and run := Join(run, later), in place; a
  // plain earlier or later is joined here.
  void Under(PixelBlend& run, const PixelBlend& earlier) {
    if (!earlier.opaque) return;
    if (!run.opaque || !earlier.plain) {
      run = run.opaque ? JoinLight(earlier, run) : earlier;
      return;
    }
    if (run.plain) {
      run.b.c1 |= earlier.b.c1 & run.b.m1, run.b.m1 &= earlier.b.m1;
      run.g.c1 |= earlier.g.c1 & run.g.m1, run.g.m1 &= earlier.g.m1;
      run.r.c1 |= earlier.r.c1 & run.r.m1, run.r.m1 &= earlier.r.m1;
      return;
    }
    UnderPlain(run.b, earlier.b), UnderPlain(run.g, earlier.g), UnderPlain(run.r, earlier.r);
    run.plain = run.b.Plain() && run.g.Plain() && run.r.Plain();
  }
  // The same with one copy pixel as earlier or later.
  void Under(PixelBlend& run, raster::Bgra earlier) {
    if (earlier.a != 255) return;
    if (BlendsLight(earlier)) return Under(run, OfLightPixel(earlier));
    if (run.plain) {
      run.b.m1 &= earlier.b, run.g.m1 &= earlier.g, run.r.m1 &= earlier.r;
      run.opaque = true;
      return;
    }
    ByteBlend b, g, r;
    b.m1 = earlier.b, g.m1 = earlier.g, r.m1 = earlier.r;
    UnderPlain(run.b, b), UnderPlain(run.g, g), UnderPlain(run.r, r);
    run.plain = run.b.Plain() && run.g.Plain() && run.r.Plain();
  }
  void Over(PixelBlend& run, raster::Bgra later) {
    if (later.a != 255) return;
    if (BlendsLight(later)) return Over(run, OfLightPixel(later));
    if (run.plain) {
      run.b.m1 &= later.b, run.g.m1 &= later.g, run.r.m1 &= later.r;
      run.b.c1 &= later.b, run.g.c1 &= later.g, run.r.c1 &= later.r;
      run.opaque = true;
      return;
    }
    ByteBlend b, g, r;
    b.m1 = later.b, g.m1 = later.g, r.m1 = later.r;
    OverPlain(run.b, b), OverPlain(run.g, g), OverPlain(run.r, r);
    run.plain = run.b.Plain() && run.g.Plain() && run.r.Plain();
  }
  void Over(PixelBlend& run, const PixelBlend& later) {
    if (!later.opaque) return;
    if (!run.opaque || !later.plain) {
      run = run.opaque ? JoinLight(run, later) : later;
      return;
    }
    if (run.plain) {
      run.b.m1 &= later.b.m1, run.b.c1 = (run.b.c1 & later.b.m1) | later.b.c1;
      run.g.m1 &= later.g.m1, run.g.c1 = (run.g.c1 & later.g.m1) | later.g.c1;
      run.r.m1 &= later.r.m1, run.r.c1 = (run.r.c1 & later.r.m1) | later.r.c1;
      return;
    }
    OverPlain(run.b, later.b), OverPlain(run.g, later.g), OverPlain(run.r, later.r);
    run.plain = run.b.Plain() && run.g.Plain() && run.r.Plain();
  }

  // The page pixel `under` with the run drawn over it.
  raster::Bgra Apply(const PixelBlend& run, raster::Bgra under) const {
    if (!run.opaque) return under;
    if (run.plain) {
      return {static_cast<std::uint8_t>((under.b & run.b.m1) | run.b.c1),
              static_cast<std::uint8_t>((under.g & run.g.m1) | run.g.c1),
              static_cast<std::uint8_t>((under.r & run.r.m1) | run.r.c1), 255};
    }
    return {Byte(run.b, under.b), Byte(run.g, under.g), Byte(run.r, under.r), 255};
  }
  std::uint8_t Byte(const ByteBlend& f, std::uint8_t v) const {
    const int s = f.Sum(v);
    if (f.chain == 0) return static_cast<std::uint8_t>((s & f.m1) | f.c1);
    int index = 0;
    for (int bit = 0, to = 0; bit < 7; ++bit) {
      if (f.chain >> bit & 1) index |= (s >> bit & 1) << to++;
    }
    return tables_[f.table + static_cast<std::uint32_t>(index)];
  }

  void KeepAlive(std::vector<PixelBlend>* runs) { kept_.push_back(runs); }
  void Tidy();

private:
  using Table = std::array<std::uint8_t, 128>;
  static PixelBlend OfLightPixel(raster::Bgra p);
  // f := Then(earlier, f) for a plain earlier: it narrows what f reads.
  void UnderPlain(ByteBlend& f, const ByteBlend& earlier) const {
    if (f.Plain()) {
      f.c1 |= earlier.c1 & f.m1, f.m1 &= earlier.m1;
      return;
    }
    f.c0 |= earlier.c1 & f.m0, f.m0 &= earlier.m1;
    f.m0 &= static_cast<std::uint8_t>(~f.c0);
    if (f.m0 == 0 || f.c0 + f.add >= 255) f = Constant(Byte(f, 0));
  }
  // f := Then(f, later) for a plain later: it narrows f's result.
  void OverPlain(ByteBlend& f, const ByteBlend& later) {
    if (f.chain != 0) {
      f = ChainThen(f, later);
      return;
    }
    f.m1 &= later.m1, f.c1 = (f.c1 & later.m1) | later.c1;
    if (f.Plain()) return;
    f.m1 &= static_cast<std::uint8_t>(~f.c1);
    if (f.m1 == 0) f = Constant(f.c1);
  }
  static ByteBlend Constant(std::uint8_t value) {
    ByteBlend f;
    f.m1 = 0, f.c1 = value;
    return f;
  }
  PixelBlend JoinLight(const PixelBlend& earlier, const PixelBlend& later);
  ByteBlend Then(const ByteBlend& earlier, const ByteBlend& later);
  ByteBlend Settled(ByteBlend f) const;
  ByteBlend ChainThen(const ByteBlend& earlier, const ByteBlend& later);
  ByteBlend Chain(const ByteBlend& head, int chain, Table& table);

  std::vector<std::uint8_t> tables_; // the tables one after another, 2^(bits in chain) entries each
  std::vector<std::vector<PixelBlend>*> kept_;
  std::size_t tidyAt_ = 1 << 16;
};

} // namespace image
