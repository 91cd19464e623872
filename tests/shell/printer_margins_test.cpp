// The margins dialog's sums on plain values: the three sets of unit factors,
// the minimums, the written margin texts and the printer's paper table.
#include "shell/page_setup/printer_margins.h"

#include <gtest/gtest.h>

#include "platform/number_forms.h"

using namespace shell;

namespace {

// Stored margins in points, taken as the values the dialog opens with; with the opening factor of
// 0.3528 per point for millimetres, 12.96 gives 4.572 and 13.07 gives 4.611.
const StoredMargins kDefaultMargins{12.96f, 12.96f, 12.96f, 13.07f}; // "1296" x 3, "1307"

TEST(PrinterMargins, OpeningAndEnterOnA4InMillimetres) {
  // Opening uses the rounded factor: the A4 width of 595 points is 209.916 mm, less 2 x 4.572
  // leaves 200.772, shown as "200.77"; 842 points is 297.0576 mm, less 4.572 and 4.611 leaves
  // 287.87.
  const MarginTexts opened = FormatMarginFigures(OpeningFigures(kDefaultMargins, 595, 842, MarginUnit::Millimetres));
  EXPECT_EQ(opened.top, "  4.57");
  EXPECT_EQ(opened.left, "  4.57");
  EXPECT_EQ(opened.right, "  4.57");
  EXPECT_EQ(opened.bottom, "  4.61");
  EXPECT_EQ(opened.printable, "200.77 x 287.87");
  // Enter converts the paper with 25.4 / 72: one hundredth less each way.
  const MarginTexts rechecked =
      FormatMarginFigures(RecheckedFigures({4.57, 4.57, 4.57, 4.61}, 595, 842, MarginUnit::Millimetres));
  // 595 x 25.4 / 72 is 209.903, less 9.14 leaves 200.763; 842 gives 297.039, less 9.18 leaves
  // 287.859.
  EXPECT_EQ(rechecked.printable, "200.76 x 287.86");
  EXPECT_EQ(rechecked.bottom, "  4.61");
}

TEST(PrinterMargins, EnterRaisesTypedMarginsToTheUnitMinimums) {
  struct Case {
    MarginUnit unit;
    const char* side;
    const char* bottom;
  };
  // Each unit has its own minimums, and in millimetres and inches the bottom minimum differs from
  // the other three sides.
  for (const Case& c : {Case{MarginUnit::Millimetres, "  4.57", "  4.61"}, Case{MarginUnit::Centimetres, "  0.46", "  0.46"},
                        Case{MarginUnit::Inches, "  0.18", "  0.19"}}) {
    const MarginTexts t = FormatMarginFigures(RecheckedFigures({0, 0, 0, 0}, 595, 842, c.unit));
    EXPECT_EQ(t.top, c.side);
    EXPECT_EQ(t.left, c.side);
    EXPECT_EQ(t.bottom, c.bottom);
  }
  // Larger margins stay; the printable area may go negative.
  const MarginFigures f = RecheckedFigures({500, 150, 100, 4}, 595, 842, MarginUnit::Millimetres);
  // A typed margin above its minimum is kept as typed, even one larger than the page.
  EXPECT_DOUBLE_EQ(f.top, 500);
  EXPECT_DOUBLE_EQ(f.bottom, 4.61);
  // Width is 595 points (about 210 mm) less 150 and 100 mm, so it comes out near -40.
  EXPECT_LT(f.printableWidth, 0);
}

TEST(PrinterMargins, OkConvertsTypedValuesAndAppliesTheBrandMinimums) {
  // 4.57 mm is about 12.954 points: raised to 12.96 unless the brand is RICOH.
  const StoredMargins plain = ConfirmedMargins({4.57, 4.57, 4.57, 4.61}, MarginUnit::Millimetres, "OKI");
  EXPECT_EQ(plain.top, 12.96f);
  EXPECT_EQ(plain.bottom, 13.08f);
  // The float nearest 12.96, widened and multiplied by 100, is not exactly 1296, and printing it
  // with 15 digits shows that tail.
  EXPECT_EQ(platform::PlainNumber(100.0 * plain.top, 15), " 1296.0000038147");

  const StoredMargins ricoh = ConfirmedMargins({4.57, 0, 0, 0}, MarginUnit::Millimetres, "Ricoh Aficio");
  // With this brand the converted 12.954 points is below none of its minimums and is kept
  // unrounded, while left, right and bottom are raised to their own minimums.
  EXPECT_EQ(ricoh.top, static_cast<float>(4.57 * 2.8346));
  EXPECT_EQ(ricoh.left, 12.84f);
  EXPECT_EQ(ricoh.right, 12.36f);
  EXPECT_EQ(ricoh.bottom, 12.13f);
  // With any other brand name, a zero top comes out as 12 points, so the minimum depends on the
  // brand text.
  EXPECT_EQ(ConfirmedMargins({0, 0, 0, 0}, MarginUnit::Millimetres, "xorva").top, 12.0f);

  // Inches convert at 72 points each: 0.5 gives 36.
  EXPECT_EQ(ConfirmedMargins({0, 0.5, 0, 0}, MarginUnit::Inches, "").left, 36.0f);
  // Centimetres use ten times the millimetre factor, 2.8346.
  EXPECT_EQ(ConfirmedMargins({0, 1, 0, 0}, MarginUnit::Centimetres, "").left, 28.346f);
}

TEST(PrinterMargins, AMarginConfirmedUnchangedCreepsUpward) {
  // 20 points shows as 7.06 mm; OK stores slightly more than 20.01 points.
  const MarginTexts shown = FormatMarginFigures(OpeningFigures({20, 20, 20, 20}, 595, 842, MarginUnit::Millimetres));
  // 20 points x 0.3528 is 7.056, rounded up for display.
  EXPECT_EQ(shown.top, "  7.06");
  const StoredMargins again = ConfirmedMargins({7.06, 0, 0, 0}, MarginUnit::Millimetres, "");
  // 7.06 x 2.8346 is 20.0123, so each OK on an unchanged margin adds about a hundredth of a point.
  EXPECT_GT(again.top, 20.01f);
  EXPECT_LT(again.top, 20.02f);
}

TEST(PrinterMargins, UnitTextsAndFactors) {
  EXPECT_EQ(MarginUnitOf("C"), MarginUnit::Centimetres);
  EXPECT_EQ(MarginUnitOf("I"), MarginUnit::Inches);
  EXPECT_EQ(MarginUnitOf("M"), MarginUnit::Millimetres);
  // Any unknown letter falls back to millimetres.
  EXPECT_EQ(MarginUnitOf("x"), MarginUnit::Millimetres);
  // Each unit maps to its own text number, consecutive in unit order.
  EXPECT_EQ(MarginUnitText(MarginUnit::Millimetres), 77);
  EXPECT_EQ(MarginUnitText(MarginUnit::Centimetres), 78);
  EXPECT_EQ(MarginUnitText(MarginUnit::Inches), 79);
  // The opening factor is rounded: 100 points give exactly 3.528 cm.
  EXPECT_DOUBLE_EQ(OpeningPointsToUnit(100, MarginUnit::Centimetres), 3.528);
  EXPECT_DOUBLE_EQ(OpeningPointsToUnit(144, MarginUnit::Inches), 2);
  // The printer factor is exact, 2.54 / 72 cm per point.
  EXPECT_DOUBLE_EQ(PrinterPointsToUnit(72, MarginUnit::Centimetres), 2.54);
}

TEST(PrinterMargins, PaperTableKeepsSixtyRowsAndFindsA4) {
  std::vector<platform::PrinterPaper> papers;
  // Names carry quotes and a comma so that the test can check how they are stripped.
  for (int i = 1; i <= 70; ++i) papers.push_back({i, "Paper \"" + std::to_string(i) + "\", wide"});
  // Paper 5 is spelled in lower case and paper 7 exactly, so the search goes by exact spelling.
  papers[4].name = "a4";
  papers[6].name = "A4";
  papers[65].name = "A4"; // past row 60: not taken
  PrinterPaperTable table;
  ListPrinterPapers(table, papers);
  // Row 0 holds the count of rows kept, 60 of the 70 papers.
  EXPECT_EQ(table[0][0], " 60");
  EXPECT_EQ(table[1][0], " 1");
  // The quotes and comma are taken out of the stored name.
  EXPECT_EQ(table[1][1], "Paper 1 wide");
  EXPECT_EQ(FindA4PaperNumber(table), 7);

  papers[6].name = "A4 (borderless)";
  ListPrinterPapers(table, papers);
  // With paper 7 renamed and paper 66 past the kept rows, no row matches and the search answers 0.
  EXPECT_EQ(FindA4PaperNumber(table), 0);
}

TEST(PrinterMargins, DevicePixelsToPointsAndUnit) {
  // 100 pixels left and 50 top at 600 dpi: 12 and 6 points.
  StoredMargins points;
  // Fields are x resolution, y resolution, then left, top, right and bottom in device units; 100 /
  // 600 x 72 = 12 and 50 / 600 x 72 = 6.
  ASSERT_TRUE(PrinterMarginsInPoints({600, 600, 100, 50, 100, 50}, points));
  EXPECT_FLOAT_EQ(points.left, 12);
  EXPECT_FLOAT_EQ(points.top, 6);
  const MarginTexts t = FormatMarginFigures(PrinterFigures(points, 595, 842, MarginUnit::Millimetres));
  // 12 x 2.54 / 72 x 10 is 4.233 mm, and 6 points gives 2.117.
  EXPECT_EQ(t.left, "  4.23");
  EXPECT_EQ(t.top, "  2.12");
  // CUPS answers in hundredths of a millimetre: 423 of them are 12 points.
  ASSERT_TRUE(PrinterMarginsInPoints({2540, 2540, 423, 423, 423, 423}, points));
  // 423 / 2540 x 72 is 11.9906.
  EXPECT_NEAR(points.left, 11.99, 0.01);
  // A zero resolution is refused rather than divided by.
  EXPECT_FALSE(PrinterMarginsInPoints({0, 600, 1, 1, 1, 1}, points));
}

TEST(PrinterMargins, AskingUsesTheA4PaperOrTheDefault) {
  int asked = -1;
  SetPrinterMarginsSource({[](const std::string&, platform::SpoolResult&) {
                             return std::vector<platform::PrinterPaper>{{1, "Letter"}, {2, "A4"}};
                           },
                           [&](const std::string&, int number, platform::PrinterPageMargins& m) {
                             asked = number;
                             m = {300, 600, 50, 25, 50, 25};
                             return platform::SpoolResult{};
                           }});
  StoredMargins points;
  EXPECT_TRUE(AskPrinterMargins("P", points).ok);
  // The margins are asked for the number of the paper named A4, here 2.
  EXPECT_EQ(asked, 2);
  // Left is 50 / 300 x 72 = 12 and top 25 / 600 x 72 = 3, so x and y resolution are used
  // separately.
  EXPECT_FLOAT_EQ(points.left, 12);
  EXPECT_FLOAT_EQ(points.top, 3);

  // When the paper list fails, its error is returned and the margin reader, left null here, is not
  // called.
  SetPrinterMarginsSource({[](const std::string&, platform::SpoolResult& r) {
                             r = platform::SpoolResult::Failed("gone");
                             return std::vector<platform::PrinterPaper>{};
                           },
                           nullptr});
  EXPECT_EQ(AskPrinterMargins("P", points).error, "gone");
  // The default source is restored so that later tests do not reach these fakes.
  SetPrinterMarginsSource({});
}

} // namespace
