// The table of numbered bitmaps.
#include "resources/bitmaps.h"

#include <array>

#include "resources/drawings.h"

namespace resources {

namespace {

using raster::Rgb;

// Ties a bitmap number to the function that draws it; make runs on every lookup, so each Bitmap()
// call draws a fresh picture.
struct Entry {
  int number;
  raster::BitmapBits (*make)();
};

// The colour travels as template arguments, so each swatch is a plain function with no captures
// and fits Entry::make directly, like the capture-free lambdas.
template <int R, int G, int B>
raster::BitmapBits Swatch() {
  return ColourSwatch(Rgb(R, G, B));
}

// clang-format off
constexpr Entry kBitmaps[] = {
    {102, [] { return PagePicture(294, 416); }},
    {103, [] { return Logo(false); }},
    {104, [] { return PagePicture(594, 840); }},
    {105, [] { return PagePicture(794, 1123); }},
    {106, [] { return Logo(true); }},
    {122, [] { return CheckerboardSwatch(); }},
    {123, Swatch<0, 0, 0>},
    {124, Swatch<147, 149, 152>},
    {125, Swatch<209, 210, 212>},
    {126, Swatch<255, 255, 255>},
    {127, Swatch<156, 63, 151>},
    {128, Swatch<251, 211, 210>},
    {129, Swatch<0, 67, 129>},
    {130, Swatch<0, 174, 239>},
    {131, Swatch<200, 233, 240>},
    {132, Swatch<0, 142, 72>},
    {133, Swatch<140, 198, 63>},
    {134, Swatch<237, 28, 36>},
    {135, Swatch<245, 130, 32>},
    {136, Swatch<255, 222, 0>},
    {137, Swatch<103, 49, 43>},
    {138, Swatch<166, 32, 85>},
    {139, [] { return PagePicture(444, 628); }},
    {140, [] { return GuardShade(); }},
    {141, [] { return GuardShade(); }},
    {146, [] { return TonerOrderPicture(false, true); }},
    {147, [] { return TonerOrderPicture(true, true); }},
    {148, [] { return TonerOrderPicture(false, false); }},
    {149, [] { return TonerOrderPicture(true, false); }},
    {160, [] { return ResetButtonGlyph(false); }},
    {161, [] { return ResetButtonGlyph(true); }},
    {200, [] { return LinkButtonGlyph(true); }},
    {201, [] { return LinkButtonGlyph(false); }},
};
// clang-format on

constexpr std::array<int, std::size(kBitmaps)> Numbers() {
  // Copies the numbers in table order, so BitmapNumbers() is ascending only while kBitmaps stays
  // sorted by number.
  std::array<int, std::size(kBitmaps)> n{};
  for (std::size_t i = 0; i < n.size(); ++i) n[i] = kBitmaps[i].number;
  return n;
}

// Built at compile time, giving BitmapNumbers() storage that lasts for the whole program.
constexpr auto kNumbers = Numbers();

} // namespace

// Linear search in table order; the first entry with a matching number wins. An unknown number
// returns a default-constructed picture.
raster::BitmapBits Bitmap(int number) {
  for (const Entry& e : kBitmaps)
    if (e.number == number) return e.make();
  return {};
}

// The span points into the static kNumbers, so it stays valid for the whole run and needs no copy.
std::span<const int> BitmapNumbers() { return kNumbers; }

} // namespace resources
