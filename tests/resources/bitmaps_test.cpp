/*
 * Tests the numbered resource bitmaps and the program icon. Each number in kExpected must give a
 * picture of that size whose alpha bytes are all zero. BitmapNumbers must list exactly those
 * numbers in ascending order, and any other number gives an empty picture. Individual bitmaps are
 * then checked: the two uniform shades, sample colours of the swatches, pairs that must differ,
 * and the icon's transparent corners.
 */
#include <gtest/gtest.h>

#include <map>

#include "resources/bitmaps.h"

using raster::BitmapBits;
using raster::Rgb;

namespace {

// The width and height a bitmap number must have.
struct Size {
  int w, h;
};

// Every bitmap the windows ask for, with the size its control expects.
const std::map<int, Size> kExpected = {
    {102, {294, 416}}, {139, {444, 628}}, {104, {594, 840}}, {105, {794, 1123}},
    {103, {222, 56}},  {106, {222, 56}},  {122, {20, 50}},   {123, {20, 20}},
    {124, {20, 20}},   {125, {20, 20}},   {126, {20, 20}},   {127, {20, 20}},
    {128, {20, 20}},   {129, {20, 20}},   {130, {20, 20}},   {131, {20, 20}},
    {132, {20, 20}},   {133, {20, 20}},   {134, {20, 20}},   {135, {20, 20}},
    {136, {20, 20}},   {137, {20, 20}},   {138, {20, 20}},   {140, {104, 104}},
    {141, {104, 104}}, {146, {170, 50}},  {147, {170, 50}},  {148, {170, 50}},
    {149, {170, 50}},  {160, {16, 16}},   {161, {16, 16}},   {200, {16, 16}},
    {201, {16, 16}},
};

TEST(ResourceBitmaps, EveryNumberedBitmapHasItsSizeAndNoOpacity) {
  for (const auto& [number, size] : kExpected) {
    const BitmapBits b = resources::Bitmap(number);
    EXPECT_EQ(b.Width(), size.w) << "#" << number;
    EXPECT_EQ(b.Height(), size.h) << "#" << number;
    bool allZeroA = true;
    // In BGRA order alpha is byte 3 of each 4-byte pixel, so stepping by 4 from index 3 visits
    // every alpha byte up to PixelBytes.
    for (std::size_t i = 3; i < b.PixelBytes(); i += 4) allZeroA &= b.Data()[i] == 0;
    EXPECT_TRUE(allZeroA) << "#" << number;
  }
}

TEST(ResourceBitmaps, NumberListMatchesAndUnknownNumbersAreEmpty) {
  // kExpected is a std::map, so expected comes out in ascending number order. The listed numbers
  // must match it in both content and order.
  std::vector<int> listed(resources::BitmapNumbers().begin(), resources::BitmapNumbers().end());
  std::vector<int> expected;
  for (const auto& [number, size] : kExpected) expected.push_back(number);
  EXPECT_EQ(listed, expected);
  // Numbers next to listed ones, zero, a negative number and the icon number must all give an
  // empty picture.
  for (int n : {0, -1, 101, 107, 142, 150, 202, 310}) EXPECT_TRUE(resources::Bitmap(n).Empty()) << n;
}

TEST(ResourceBitmaps, GuardShadesAreUniformGrey) {
  for (int n : {140, 141}) {
    // The whole bitmap must equal a uniform 104 x 104 picture of this grey, with alpha 0 as the
    // default of Rgb.
    EXPECT_EQ(resources::Bitmap(n), BitmapBits(104, 104, Rgb(170, 169, 169))) << n;
  }
}

TEST(ResourceBitmaps, SwatchesShowTheirPageColour) {
  const std::map<int, raster::Bgra> colours = {
      {138, Rgb(166, 32, 85)},   {137, Rgb(103, 49, 43)},   {136, Rgb(255, 222, 0)},
      {135, Rgb(245, 130, 32)},  {134, Rgb(237, 28, 36)},   {133, Rgb(140, 198, 63)},
      {132, Rgb(0, 142, 72)},    {131, Rgb(200, 233, 240)}, {130, Rgb(0, 174, 239)},
      {129, Rgb(0, 67, 129)},    {128, Rgb(251, 211, 210)}, {127, Rgb(156, 63, 151)},
      {126, Rgb(255, 255, 255)}, {125, Rgb(209, 210, 212)}, {124, Rgb(147, 149, 152)},
      {123, Rgb(0, 0, 0)},
  };
  for (const auto& [number, colour] : colours) {
    const BitmapBits b = resources::Bitmap(number);
    // Each 20 x 20 swatch is sampled at its middle and near its lower-left corner; both points
    // must show the listed colour.
    EXPECT_EQ(b.Pixel(10, 10), colour) << "#" << number;
    EXPECT_EQ(b.Pixel(1, 18), colour) << "#" << number;
  }
  const BitmapBits checker = resources::Bitmap(122);
  // Bitmap 122 is expected to be a checker rather than one colour, so pixels 5 columns apart must
  // differ.
  EXPECT_NE(checker.Pixel(2, 2), checker.Pixel(7, 2)); // squares alternate
}

TEST(ResourceBitmaps, PairsThatShowAStateDiffer) {
  EXPECT_NE(resources::Bitmap(103), resources::Bitmap(106));
  EXPECT_NE(resources::Bitmap(146), resources::Bitmap(148));
  EXPECT_NE(resources::Bitmap(147), resources::Bitmap(149));
  EXPECT_NE(resources::Bitmap(160), resources::Bitmap(161));
  EXPECT_NE(resources::Bitmap(200), resources::Bitmap(201));
  // Drawing the same number twice must give equal pictures.
  EXPECT_EQ(resources::Bitmap(146), resources::Bitmap(146)); // drawn the same every time
}

TEST(ProgramIcon, TransparentCornersOpaqueInside) {
  EXPECT_EQ(resources::kProgramIconNumber, 310);
  // Each accepted size must have alpha 0 at the two opposite corners and alpha 255 at the centre.
  // With no argument the size is 32; sizes 4 and 1000 give an empty picture.
  for (int size : {16, 32, 48, 256}) {
    const BitmapBits icon = resources::ProgramIcon(size);
    ASSERT_EQ(icon.Width(), size);
    ASSERT_EQ(icon.Height(), size);
    EXPECT_EQ(icon.Pixel(0, 0).a, 0) << size;
    EXPECT_EQ(icon.Pixel(size - 1, size - 1).a, 0) << size;
    EXPECT_EQ(icon.Pixel(size / 2, size / 2).a, 255) << size;
  }
  EXPECT_EQ(resources::ProgramIcon().Width(), 32);
  EXPECT_TRUE(resources::ProgramIcon(4).Empty());
  EXPECT_TRUE(resources::ProgramIcon(1000).Empty());
}

} // namespace
