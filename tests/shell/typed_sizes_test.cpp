// Copy counts and sizes typed into the main window's fields, on plain values.
#include "shell/page_setup/typed_sizes.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(TypedSizesTest, CopyCountLimit) {
  struct Case {
    long long typed;
    double size;
    const char* unit;
    float printable;
    long long expected;
  } cases[] = {
      {9, 1.54, "I", 560, 4},  // 5 copies would need 566 points
      {9, 1.5, "I", 560, 5},   // 551 points fit
      {3, 1.5, "I", 560, 3},   // lowered, never raised
      {2, 100, "M", 569, 1},   // 2 x 283.5 + 2.835 rounds to 570
      {2, 9, "C", 569, 2},
      {5, 0, "M", 560, 1},     // no image: still one copy, never 0
      {5, 100, "X", 560, 1},   // an unknown unit measures nothing
      {4, 900, "M", 560, 1},   // one copy larger than the page
      {20, 3.5, "M", 100, 8},  // 10 fit without gaps; 9 with theirs still need 112 points
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.typed) + " x " + std::to_string(c.size) + c.unit);
    EXPECT_EQ(LimitCopyCount(c.typed, c.size, c.unit, c.printable), c.expected);
  }
}

TEST(TypedSizesTest, OnlyPlainPositiveNumbersCount) {
  EXPECT_EQ(TypedCopyCount("3"), 3);
  EXPECT_EQ(TypedCopyCount(" 12"), 12);
  for (const char* refused : {"0", "", " ", "-2", "2a", "1.5", "0000"}) {
    EXPECT_FALSE(TypedCopyCount(refused).has_value()) << '"' << refused << '"';
  }
  EXPECT_EQ(TypedSize("12.5"), 12.5);
  EXPECT_EQ(TypedSize(".5"), 0.5);
  for (const char* refused : {"12a", "0", "", ".", "0.0", "1.2.3", "-3", "1e3", "1,5"}) {
    EXPECT_FALSE(TypedSize(refused).has_value()) << '"' << refused << '"';
  }
}

TEST(TypedSizesTest, TypedWidthKeepsTheAspectOrIsRefused) {
  PageGeometry page;
  page.printableWidthPt = 569;
  page.printableHeightPt = 816;
  page.printWidthPt = 100;
  page.printHeightPt = 50;
  TypedSizeResult r = ApplyTypedSize(SizeAxis::Width, "5", "C", page, 1, 1);
  EXPECT_FALSE(r.rewriteBoth);
  EXPECT_FLOAT_EQ(r.printWidthPt, static_cast<float>(5 * 72 / 2.54));
  EXPECT_FLOAT_EQ(r.printHeightPt, static_cast<float>(5 * 72 / 2.54 / 2));

  r = ApplyTypedSize(SizeAxis::Height, "2", "I", page, 1, 1);
  EXPECT_FLOAT_EQ(r.printHeightPt, 144);
  EXPECT_FLOAT_EQ(r.printWidthPt, 288);

  // Three copies of 200 mm do not fit across 569 points.
  r = ApplyTypedSize(SizeAxis::Width, "200", "M", page, 3, 1);
  EXPECT_TRUE(r.rewriteBoth);
  EXPECT_EQ(r.printWidthPt, 100);
  EXPECT_EQ(r.printHeightPt, 50);
  r = ApplyTypedSize(SizeAxis::Width, "12a", "M", page, 1, 1);
  EXPECT_TRUE(r.rewriteBoth);
  EXPECT_EQ(r.printWidthPt, 100);
}
