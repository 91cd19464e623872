// The blend of many overlapping copies gives, byte for byte, the picture of
// blending every copy onto the page one after the other, pixel by pixel:
// with hundreds of copies over a pixel, with copy pixels whose blends never
// settle (light pixels between dark ones that clear bit 7 and keep low
// bits), on every kind of page.
#include "image/preview/preview_blend_copies.h"
#include "image/preview/preview_blend_functions.h"
#include "image/preview/preview_blend_window.h"
#include "image/preview/preview_render_composite.h"
#include "shell/page_setup/page_preview_compose.h"

#include <gtest/gtest.h>

#include "support/picture_difference.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace image {
namespace {

using raster::Bgra;
using raster::BitmapBits;

// The plain way: every copy in drawing order (columns from the left, in
// each column rows from the top), every opaque pixel of it blended onto the
// page pixel under it. As the drawing always did, copies that do not move
// on (a step of 0 or less) stop after the first.
BitmapBits BlendedOneByOne(BitmapBits page, const BitmapBits& copy, const shell::CopyLayout& o) {
  const int across = o.copyWidthPx + o.gapX > 0 ? o.across : 1, down = o.copyHeightPx + o.gapY > 0 ? o.down : 1;
  for (int i = 1; i <= across; ++i) {
    for (int j = 1; j <= down; ++j) {
      const long long left = static_cast<long long>(o.CopyX(i)) - 1, top = static_cast<long long>(o.CopyY(j)) - 1;
      if (left >= page.Width() || top >= page.Height() || left + copy.Width() <= 0 || top + copy.Height() <= 0) {
        continue;
      }
      for (int y = 0; y < copy.Height(); ++y) {
        for (int x = 0; x < copy.Width(); ++x) {
          const long long px = left + x, py = top + y;
          const Bgra p = copy.Pixel(x, y);
          if (px < 0 || py < 0 || px >= page.Width() || py >= page.Height() || p.a != 255) continue;
          const int ix = static_cast<int>(px), iy = static_cast<int>(py);
          page.SetPixel(ix, iy, BlendPreviewPixel(p, page.Pixel(ix, iy)));
        }
      }
    }
  }
  return page;
}

struct Random {
  std::uint32_t state;
  std::uint32_t Next() { return state = state * 1664525u + 1013904223u, state >> 8; }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

// Pixels that make the blend never settle: light, and dark with bit 7 clear
// and some low bits kept, in every byte.
Bgra Light(Random&) { return raster::Rgb(250, 250, 250, 255); }
Bgra LightFullBlue(Random&) { return raster::Rgb(247, 246, 252, 255); }
Bgra LowDark(Random& r) { return raster::Rgb(1 + r.Below(127), 1 + r.Below(127), 1 + r.Below(127), 255); }

using Painter = std::function<Bgra(int x, int y, Random&)>;

struct CopyCase {
  const char* name;
  Painter paint;
};

const CopyCase kCopies[] = {
    {"photo: mid-tones, smooth with grain",
     [](int x, int y, Random& r) {
       const int grain = r.Below(20);
       return raster::Rgb(90 + x * 2 % 60 + grain, 100 + y * 3 % 50 + r.Below(20), 80 + (x + y) % 70 + grain, 255);
     }},
    {"anything: light, full blue, dark, zero bytes, transparent",
     [](int, int, Random& r) {
       switch (r.Below(8)) {
         case 0: return Light(r);
         case 1: return LightFullBlue(r);
         case 2: return raster::Rgb(r.Below(256), r.Below(256), r.Below(256), r.Below(2) ? 0 : 254);
         case 3: return raster::Rgb(r.Below(256), 0, r.Below(256), 255);
         case 4: return raster::Rgb(240 + r.Below(16), 240 + r.Below(16), 240 + r.Below(16), 255);
         default: return raster::Rgb(r.Below(256), r.Below(256), r.Below(256), 255);
       }
     }},
    {"rows of light and of low dark",
     [](int, int y, Random& r) { return y % 2 ? Light(r) : raster::Rgb(0x3F, 0x5D, 0x2B, 255); }},
    {"light and low dark at random",
     [](int, int, Random& r) {
       const int pick = r.Below(5);
       return pick == 0 ? LightFullBlue(r) : pick < 3 ? Light(r) : LowDark(r);
     }},
    {"columns of light and of low dark, some holes",
     [](int x, int y, Random& r) {
       if ((x * 7 + y * 3) % 11 == 0) return raster::Rgb(0, 0, 0, 0);
       return x % 3 == 0 ? LowDark(r) : Light(r);
     }},
};

struct PageCase {
  const char* name;
  std::function<BitmapBits(int w, int h)> make;
};

const PageCase kPages[] = {
    {"white", [](int w, int h) { return BitmapBits(w, h, raster::Rgb(255, 255, 255)); }},
    {"swatch", [](int w, int h) { return BitmapBits(w, h, raster::Rgb(200, 233, 240)); }},
    {"checkerboard",
     [](int w, int h) {
       BitmapBits page(w, h);
       shell::FillBackgroundCheckerboard(page);
       return page;
     }},
    {"any bytes",
     [](int w, int h) {
       BitmapBits page(w, h);
       Random r{99};
       for (int y = 0; y < h; ++y) {
         for (int x = 0; x < w; ++x) {
           page.SetPixel(x, y, raster::Rgb(r.Below(256), r.Below(256), r.Below(256), r.Below(256)));
         }
       }
       return page;
     }},
};

struct LayoutCase {
  const char* name;
  int pageW, pageH, copyW, copyH;
  int x0, y0, gapX, gapY, across, down;
};

// Steps are copy size + gap. "Layers" is about the most copies over one
// page pixel.
const LayoutCase kLayouts[] = {
    {"one pixel apart both ways, 1200 layers, copies past every edge", 50, 40, 40, 30, -45, -35, -39, -29, 140, 110},
    {"one pixel apart, copies start and end on the page (rows 0..38 grow, 58.. shrink)", //
     30, 150, 12, 100, 3, -60, -11, -99, 20, 120},
    {"steps 3 across and 2 down, the copies starting on the page", 61, 47, 25, 33, -10, 5, -22, -31, 20, 25},
    {"fewer copies than a copy's rows: every copy over a pixel, both ends sliding", //
     40, 90, 20, 70, -8, -20, -17, -68, 12, 9},
    {"overlapping across only", 45, 30, 9, 7, -3, 2, -7, 1, 30, 3},
    {"overlapping down only", 30, 45, 7, 9, 2, -3, 1, -7, 3, 30},
    {"copies side by side", 40, 30, 7, 5, -2, -1, 1, 0, 7, 8},
    {"copies do not move on", 30, 20, 9, 7, 4, 3, -12, -9, 1000, 1000},
    {"copies go backwards across, one pixel apart down", 30, 40, 9, 20, 12, -5, -11, -19, 50, 60},
    {"one pixel apart, two hundred copies over a tall thin copy", 16, 260, 3, 200, 1, -150, -2, -199, 14, 300},
};

BitmapBits MakeCopy(const LayoutCase& c, const CopyCase& k, std::uint32_t seed) {
  BitmapBits copy(c.copyW, c.copyH);
  Random r{seed};
  for (int y = 0; y < c.copyH; ++y) {
    for (int x = 0; x < c.copyW; ++x) copy.SetPixel(x, y, k.paint(x, y, r));
  }
  return copy;
}

shell::CopyLayout LayoutOf(const LayoutCase& c) {
  shell::CopyLayout o;
  o.valid = true;
  o.x0 = c.x0, o.y0 = c.y0, o.gapX = c.gapX, o.gapY = c.gapY, o.across = c.across, o.down = c.down;
  o.copyWidthPx = c.copyW, o.copyHeightPx = c.copyH;
  return o;
}

using testsupport::PictureDifference;

TEST(PreviewBlendCopies, SameBytesAsBlendingEveryCopyInTurn) {
  std::uint32_t seed = 1;
  for (const LayoutCase& c : kLayouts) {
    for (const CopyCase& k : kCopies) {
      const BitmapBits copy = MakeCopy(c, k, ++seed);
      const shell::CopyLayout o = LayoutOf(c);
      for (const PageCase& p : kPages) {
        const BitmapBits page = p.make(c.pageW, c.pageH);
        BitmapBits got = page;
        BlendCopies(got, copy, o);
        EXPECT_EQ(PictureDifference(got, BlendedOneByOne(page, copy, o)), "") << c.name << "; " << k.name << "; " << p.name;
      }
    }
  }
}

// Runs of copy pixels joined in any grouping, or pixel by pixel from
// either end, give the bytes of blending the pixels one by one, for every
// byte under them.
TEST(PreviewBlendCopies, JoinedRunsAreTheBlendOfTheirPixels) {
  Random r{7};
  for (const CopyCase& k : kCopies) {
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<Bgra> pixels(static_cast<std::size_t>(1 + r.Below(40)));
      for (Bgra& p : pixels) p = k.paint(r.Below(50), r.Below(50), r);
      BlendJoiner joiner;
      // A random grouping: each part is joined from two smaller parts.
      std::function<PixelBlend(std::size_t, std::size_t)> join = [&](std::size_t from, std::size_t to) {
        if (to - from == 1) return BlendJoiner::OfPixel(pixels[from]);
        const std::size_t cut = from + 1 + static_cast<std::size_t>(r.Below(static_cast<int>(to - from - 1)));
        return joiner.Join(join(from, cut), join(cut, to));
      };
      // Pixel by pixel: the earliest pushed under the run, or the latest
      // laid over it, as a pixel or as the blend of one.
      PixelBlend under, over, underBlend, overBlend;
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Bgra earlier = pixels[pixels.size() - 1 - i], later = pixels[i];
        joiner.Under(under, earlier), joiner.Under(underBlend, BlendJoiner::OfPixel(earlier));
        joiner.Over(over, later), joiner.Over(overBlend, BlendJoiner::OfPixel(later));
      }
      PixelBlend grouped = join(0, pixels.size());
      for (int v = 0; v < 256; ++v) {
        const Bgra page = raster::Rgb(v, 255 - v, (v * 7) & 255, v & 1);
        Bgra want = page;
        for (const Bgra& p : pixels) {
          if (p.a == 255) want = BlendPreviewPixel(p, want);
        }
        for (const PixelBlend* run : {&grouped, &under, &over, &underBlend, &overBlend}) {
          ASSERT_EQ(joiner.Apply(*run, page), want) << k.name << ", trial " << trial << ", byte under " << v;
        }
      }
    }
  }
}

// A window sliding along copy pixels is at every stop the blend of the
// pixels in it, hi drawn first: windows of every length from 1 to 100 whose
// low end walks up to the high end one step at a time (across every block
// kept and every block length), then steps of every size, jumps past the
// window and moves back.
TEST(PreviewBlendCopies, SlidingWindowIsTheBlendOfItsPixels) {
  Random r{11};
  constexpr int kLanes = 3, kLength = 400;
  for (const CopyCase& k : kCopies) {
    std::vector<Bgra> pixels(kLanes * kLength);
    for (Bgra& p : pixels) p = k.paint(r.Below(50), r.Below(50), r);
    const auto pixel = [&](int t, std::size_t lane) { return pixels[static_cast<std::size_t>(t) * kLanes + lane]; };
    BlendJoiner joiner;
    SlidingBlend slide(joiner, kLanes);
    const auto check = [&](int lo, int hi) {
      slide.MoveTo(lo, hi, pixel);
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        const PixelBlend window = slide.Blend(static_cast<int>(lane));
        for (int v = 0; v < 256; v += 51) {
          const Bgra page = raster::Rgb(v, 255 - v, (v * 7) & 255, 3);
          Bgra want = page;
          for (int t = hi; t >= lo; --t) {
            if (pixel(t, lane).a == 255) want = BlendPreviewPixel(pixel(t, lane), want);
          }
          if (joiner.Apply(window, page) != want) return false;
        }
      }
      joiner.Tidy();
      return true;
    };
    for (int length = 1; length <= 100; ++length) {
      for (int lo = 0; lo < length; ++lo) ASSERT_TRUE(check(lo, length - 1)) << k.name << ", window " << lo << ".." << length - 1;
    }
    int lo = 0, hi = 0;
    for (int move = 0; move < 600; ++move) {
      const int kind = r.Below(20);
      if (kind == 0) { // back to an earlier window
        lo = r.Below(kLength / 2), hi = lo + r.Below(kLength / 2);
      } else if (kind == 1) { // past the window
        lo = std::min(hi + 1 + r.Below(40), kLength - 1), hi = lo + r.Below(kLength - lo);
      } else {
        hi = std::min(kLength - 1, hi + r.Below(kind < 10 ? 3 : 70));
        lo = std::min(hi, lo + r.Below(kind % 2 ? 3 : 45));
      }
      ASSERT_TRUE(check(lo, hi)) << k.name << ", move " << move << ", window " << lo << ".." << hi;
    }
  }
}

} // namespace
} // namespace image
