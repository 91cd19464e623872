#include "image/preview/preview_blend_functions.h"

#include <algorithm>
#include <bit>

namespace image {
namespace {

ByteBlend Plus(std::uint8_t add) {
  ByteBlend f;
  f.add = add;
  return f;
}

int TableSize(int chain) { return 1 << std::popcount(static_cast<unsigned>(chain)); }

// Spreads the bits of i over the set bits of `mask`, lowest first.
int Deposit(int i, int mask) {
  int out = 0;
  for (int bit = 0, from = 0; bit < 8; ++bit) {
    if (mask >> bit & 1) out |= (i >> from++ & 1) << bit;
  }
  return out;
}

void ForEachChain(std::vector<PixelBlend>& runs, auto&& visit) {
  for (PixelBlend& run : runs) {
    for (ByteBlend* f : {&run.b, &run.g, &run.r}) {
      if (f->chain != 0) visit(*f);
    }
  }
}

} // namespace

// The blend of a light pixel: 150 or 160 more on each byte, 255 on blue
// when it is full.
PixelBlend BlendJoiner::OfLightPixel(raster::Bgra p) {
  PixelBlend f;
  f.opaque = true, f.plain = false;
  if (BlendsLightWithFullBlue(p)) {
    f.b = Constant(255), f.g = Plus(150), f.r = Plus(150);
  } else {
    f.b = f.g = f.r = Plus(160);
  }
  return f;
}

PixelBlend BlendJoiner::JoinLight(const PixelBlend& earlier, const PixelBlend& later) {
  PixelBlend f;
  f.b = Then(earlier.b, later.b), f.g = Then(earlier.g, later.g), f.r = Then(earlier.r, later.r);
  f.opaque = true;
  f.plain = f.b.Plain() && f.g.Plain() && f.r.Plain();
  return f;
}

// The same function with bits that cannot change dropped from the masks,
// and as a constant when nothing of v reaches the result.
ByteBlend BlendJoiner::Settled(ByteBlend f) const {
  f.m0 &= static_cast<std::uint8_t>(~f.c0);
  if (f.chain == 0) f.m1 &= static_cast<std::uint8_t>(~f.c1);
  if (f.m0 == 0 || f.c0 + f.add >= 255 || (f.chain == 0 && f.m1 == 0)) return Constant(Byte(f, 0));
  return f;
}

ByteBlend BlendJoiner::Then(const ByteBlend& earlier, const ByteBlend& later) {
  if (earlier.Plain() && later.Plain()) {
    ByteBlend f;
    f.m1 = earlier.m1 & later.m1, f.c1 = (earlier.c1 & later.m1) | later.c1;
    return f;
  }
  if (earlier.Plain()) { // earlier narrows what later reads
    ByteBlend f = later;
    f.m0 = earlier.m1 & later.m0, f.c0 = (earlier.c1 & later.m0) | later.c0;
    return Settled(f);
  }
  if (later.Plain() && earlier.chain == 0) { // later narrows earlier's result
    ByteBlend f = earlier;
    f.m1 = earlier.m1 & later.m1, f.c1 = (earlier.c1 & later.m1) | later.c1;
    return Settled(f);
  }
  if (earlier.chain != 0) return ChainThen(earlier, later);
  // Earlier ends in a sum of at least 150 (bit 7 set); later reads it as
  // (sum AND pass) OR set, and later adds too. When bit 7 gets through, or
  // nothing of the sum does, the result is constant; otherwise the bits
  // that get through (all below 7) start a chain.
  const int pass = earlier.m1 & later.m0, set = (earlier.c1 & later.m0) | later.c0;
  if (pass == 0 || ((pass & 0x80) | set) + later.add >= 255) return Constant(Byte(later, Byte(earlier, 0)));
  Table table;
  for (int i = 0; i < TableSize(pass); ++i) {
    const int read = Deposit(i, pass) | (earlier.c1 & later.m0);
    table[static_cast<std::size_t>(i)] = Byte(later, static_cast<std::uint8_t>(read));
  }
  return Chain(earlier, pass, table);
}

// The chain `earlier` with `later` drawn over it: later applied to each
// result of the table.
ByteBlend BlendJoiner::ChainThen(const ByteBlend& earlier, const ByteBlend& later) {
  Table table;
  for (int i = 0; i < TableSize(earlier.chain); ++i) {
    table[static_cast<std::size_t>(i)] = Byte(later, tables_[earlier.table + static_cast<std::uint32_t>(i)]);
  }
  return Chain(earlier, earlier.chain, table);
}

// A chain reading the bits `chain` of the sum of `head`, with entry i of the
// table the result for those bits set as in i. Bits the results do not
// depend on are dropped, from the highest, so the lower ones keep their
// place in the index.
ByteBlend BlendJoiner::Chain(const ByteBlend& head, int chain, Table& table) {
  int size = TableSize(chain);
  for (int bit = 6, place = size >> 1; bit >= 0; --bit) { // place: the bit's weight in the index
    if ((chain >> bit & 1) == 0) continue;
    bool matters = false;
    for (int i = 0; i < size && !matters; ++i) {
      matters = (i & place) == 0 && table[static_cast<std::size_t>(i)] != table[static_cast<std::size_t>(i | place)];
    }
    if (!matters) {
      for (int i = 0, to = 0; i < size; ++i) {
        if ((i & place) == 0) table[static_cast<std::size_t>(to++)] = table[static_cast<std::size_t>(i)];
      }
      chain &= ~(1 << bit);
      size >>= 1;
    }
    place >>= 1;
  }
  if (chain == 0) return Constant(table[0]);
  ByteBlend f;
  f.m0 = head.m0, f.c0 = head.c0, f.add = head.add;
  f.chain = static_cast<std::uint8_t>(chain);
  f.table = static_cast<std::uint32_t>(tables_.size());
  tables_.insert(tables_.end(), table.begin(), table.begin() + size);
  return f;
}

void BlendJoiner::Tidy() {
  if (tables_.size() < tidyAt_) return;
  // Mark the first entry of every table in use, move those tables down in
  // order, then point the runs at the new places.
  constexpr std::uint32_t kUnused = UINT32_MAX;
  std::vector<std::uint32_t> moved(tables_.size(), kUnused);
  std::vector<std::uint8_t> sizeAt(tables_.size(), 0); // log2 of the size, for marked starts
  for (std::vector<PixelBlend>* runs : kept_) {
    ForEachChain(*runs, [&](ByteBlend& f) {
      moved[f.table] = 0;
      sizeAt[f.table] = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(f.chain)));
    });
  }
  std::uint32_t live = 0;
  for (std::size_t at = 0; at < tables_.size(); ++at) {
    if (moved[at] == kUnused) continue;
    const std::size_t size = std::size_t{1} << sizeAt[at];
    const auto from = tables_.begin() + static_cast<std::ptrdiff_t>(at);
    std::copy(from, from + static_cast<std::ptrdiff_t>(size), tables_.begin() + live);
    moved[at] = live;
    live += static_cast<std::uint32_t>(size);
  }
  tables_.resize(live);
  for (std::vector<PixelBlend>* runs : kept_) ForEachChain(*runs, [&](ByteBlend& f) { f.table = moved[f.table]; });
  tidyAt_ = std::max<std::size_t>(1 << 16, 2 * static_cast<std::size_t>(live));
}

} // namespace image
