// The spinners' arithmetic and fit to page on plain values.
#include "shell/page_setup/copy_spinners_core.h"
#include "shell/page_setup/fit_print_size.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace shell {
namespace {

TEST(CopySteps, CopiesStayBetweenOneAndNinetyNine) {
  struct Case { long long n; int code; long long want; };
  const Case cases[] = {{99, 0, 99}, {98, 0, 99}, {1, 1, 1}, {2, 1, 1}, {0, 0, 1}, {5, 8, 5}, {0, 8, 0}};
  for (const Case& c : cases) EXPECT_EQ(StepCopies(c.n, c.code), c.want) << c.n << " " << c.code;
}

TEST(CopySteps, AcrossCountGoesBackWhenTheCopiesDoNotFit) {
  // 100 mm = 283.5 points: two copies and a millimetre round to 570 > 569.
  EXPECT_EQ(StepCopiesAcross(1, 0, 283.5, 569), 1);
  EXPECT_EQ(StepCopiesAcross(1, 0, 283.5, 570), 2);
  EXPECT_EQ(StepCopiesAcross(3, 1, 100, 569), 2);
  EXPECT_EQ(StepCopiesAcross(1, 0, 100, -5), 1); // no printable area: never below one
}

TEST(ZoomAcceleration, QuickClicksGrowTheStepAndAPauseResetsIt) {
  ZoomAcceleration z;
  // Notifications within one second: the first restarts the count at 1
  // (step 1), each further one (end-of-scroll notifications included) counts.
  const int want[] = {1, 3, 4, 4, 4, 4, 4, 8, 8, 8, 8, 16, 16, 16, 32, 32, 64, 64};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(z.Step(1000), want[i]) << "click " << i + 1;
  EXPECT_EQ(z.Step(1001), 1); // a second later: start again
  EXPECT_EQ(z.clicks(), 1);
  EXPECT_EQ(z.Step(1001), 3);
}

// The zoom clock rounds to the nearest second (halves to even), so a click
// at .6 s counts in the next second.
TEST(ZoomAcceleration, ClockRoundsToWholeSeconds) {
  const char* savedZone = std::getenv("TZ");
  const std::string saved = savedZone ? savedZone : "";
  setenv("TZ", "UTC", 1);
  tzset();
  using namespace std::chrono;
  const sys_days day = year{2024} / 3 / 5;
  struct Case { milliseconds sinceMidnight; double want; };
  const Case cases[] = {
      {hours{14} + minutes{7} + seconds{9}, 50829},          {hours{14} + minutes{7} + milliseconds{9400}, 50829},
      {hours{14} + minutes{7} + milliseconds{9600}, 50830},  {hours{14} + minutes{7} + milliseconds{9500}, 50830},
      {hours{14} + minutes{7} + milliseconds{10500}, 50830}, {hours{23} + minutes{59} + milliseconds{59700}, 86400},
      {milliseconds{200}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SecondsSinceMidnight(system_clock::time_point(day + c.sinceMidnight)), c.want) << c.sinceMidnight.count();
  if (savedZone) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(ZoomStep, KeepsTheAspectAndTheLimits) {
  ZoomInputs in;
  in.printWidthPt = 100, in.printHeightPt = 150;
  in.printableWidthPt = 569, in.printableHeightPt = 816;
  in.code = 0;
  ZoomResult r = ZoomStep(in);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(r.widthPt, 101);
  EXPECT_EQ(r.heightPt, 152); // round(151.5) to even

  in.printWidthPt = 540, in.printHeightPt = 810, in.step = 8; // 548 x 822: too tall
  EXPECT_FALSE(ZoomStep(in).changed);

  in.code = 1, in.printWidthPt = 15, in.printHeightPt = 15, in.step = 4;
  EXPECT_FALSE(ZoomStep(in).changed); // 14 x 14 is the floor
  in.printWidthPt = 20, in.printHeightPt = 40;
  r = ZoomStep(in);
  EXPECT_EQ(r.widthPt, 16);
  EXPECT_EQ(r.heightPt, 32);

  // Two copies by hand that would no longer fit: back to the previous size.
  in.code = 0, in.step = 64, in.printWidthPt = 250, in.printHeightPt = 100, in.across = 2;
  r = ZoomStep(in);
  EXPECT_EQ(r.widthPt, 250);
  in.autoTile = true;
  EXPECT_EQ(ZoomStep(in).widthPt, 314);

  in.printWidthPt = 0; // no image size: nothing to scale
  EXPECT_FALSE(ZoomStep(in).changed);
}

TEST(FitPrintSize, FillsTheAreaThenGoesBackToTheNaturalSize) {
  PageGeometry page;
  page.printableWidthPt = 595 - 12.96f - 12.96f;
  page.printableHeightPt = 842 - 12.96f - 13.07f;
  page.printWidthPt = 200, page.printHeightPt = 300;
  ASSERT_TRUE(FitPrintSize(page, 200, 300, false));
  EXPECT_NEAR(page.printWidthPt, 543.98, 0.005);
  EXPECT_NEAR(page.printHeightPt, 815.97, 0.005);
  ASSERT_TRUE(FitPrintSize(page, 200, 300, false));
  EXPECT_FLOAT_EQ(page.printWidthPt, 200);
  EXPECT_FLOAT_EQ(page.printHeightPt, 300);

  // Rotated: the natural sizes are taken crosswise.
  page.printWidthPt = 300, page.printHeightPt = 200;
  FitPrintSize(page, 200, 300, true);
  EXPECT_NEAR(page.printWidthPt, 569.08, 0.005);
  FitPrintSize(page, 200, 300, true);
  EXPECT_FLOAT_EQ(page.printWidthPt, 300);

  PageGeometry none;
  EXPECT_FALSE(FitPrintSize(none, 200, 300, false)); // no printed size
  none.printWidthPt = 10, none.printHeightPt = 10, none.printableWidthPt = -3, none.printableHeightPt = 100;
  EXPECT_FALSE(FitPrintSize(none, 10, 10, false));
  EXPECT_FLOAT_EQ(none.printWidthPt, 10);
}

} // namespace
} // namespace shell
