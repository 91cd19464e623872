// The cost arithmetic: entries read leniently, prices per percent of
// coverage, parts per page, zero yields guarded.
#include "print/statistics/print_cost.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace print {
namespace {

// Splitting keeps empty fields, so ",," gives three empty fields while "" gives none. Each number
// is read from its field's leading digits: "abc" reads 0, " 7.5 %" reads 7.5, and fields missing
// from a short entry read 0.
TEST(PrintCost, EntryFieldsAreReadByTheirLeadingNumber) {
  EXPECT_EQ(SplitEntryFields("CMY,11500,5%,216,A4"), (std::vector<std::string>{"CMY", "11500", "5%", "216", "A4"}));
  EXPECT_EQ(SplitEntryFields(",,"), (std::vector<std::string>{"", "", ""}));
  EXPECT_TRUE(SplitEntryFields("").empty());

  const TonerCostEntry t = ParseTonerCostEntry("CMY,11500,5%,216,A4");
  EXPECT_EQ(t.yield, 11500);
  EXPECT_EQ(t.coverage, 5);
  EXPECT_EQ(t.cost, 216);
  const TonerCostEntry junk = ParseTonerCostEntry("W,abc, 7.5 %,12,5 euro");
  EXPECT_EQ(junk.yield, 0);
  EXPECT_EQ(junk.coverage, 7.5);
  EXPECT_EQ(junk.cost, 12);
  const TonerCostEntry shortEntry = ParseTonerCostEntry("W,100");
  EXPECT_EQ(shortEntry.yield, 100);
  EXPECT_EQ(shortEntry.cost, 0);
  // A comma typed inside a field shifts the fields after it.
  const PartCostEntry shifted = ParsePartCostEntry("Fuser,1,000,150");
  EXPECT_EQ(shifted.yield, 1);
  EXPECT_EQ(shifted.cost, 0);
}

// One row of the table: the coverage per plane, the raster size in points, the statistics entries
// by key, and the total they should give.
struct CostCase {
  const char* name;
  TonerCoverage coverage;
  double widthPt, heightPt;
  std::map<std::string, std::string> stats;
  double expected;
};

TEST(PrintCost, TotalsForATableOfEntries) {
  const std::map<std::string, std::string> cmyOnly = {{"CMYT", "CMY,11500,5%,216,A4"}};
  const std::map<std::string, std::string> all = {{"CMYT", "CMY,11500,5%,216,A4"}, {"WhitT", "W,6000,5%,120,A4"},
                                                  {"IDWH", "Drum,20000,100"},     {"IDCMY", "Drum,30000,90"},
                                                  {"Fuser", "F,60000,120"},      {"Transfer Belt", "B,80000,160"}};
  // The parts' cost per page in every case that uses `all`: three times 90/30000 for IDCMY, plus
  // 120/60000 for the fuser and 160/80000 for the belt. The white drum IDWH is added only in the
  // case with nonzero white coverage.
  const double parts = 3 * 90.0 / 30000 + 120.0 / 60000 + 160.0 / 80000;
  // At 595 x 842 the area factor is 1, so three planes at their rated 5% each cost 216/11500. Half
  // the height halves that. White at 1% against its rated 5% adds 120/6000/5. Zero yields, zero
  // coverage, text and absurd numbers all total 0.
  const CostCase cases[] = {
      {"A4 at the rated coverage", {5, 5, 5, 0}, 595, 842, cmyOnly, 3 * 216.0 / 11500},
      {"half the area", {5, 5, 5, 0}, 595, 421, cmyOnly, 1.5 * 216.0 / 11500},
      {"nothing entered", {50, 50, 50, 50}, 595, 842, {}, 0},
      {"no raster size", {0, 0, 0, 0}, 0, 0, all, parts},
      {"white drum only with white", {5, 5, 5, 1}, 595, 842, all,
       3 * 216.0 / 11500 + 120.0 / 6000 / 5 + 100.0 / 20000 + parts},
      {"no white, no white drum", {5, 5, 5, 0}, 595, 842, all, 3 * 216.0 / 11500 + parts},
      {"zero yield and zero coverage", {5, 5, 5, 5}, 595, 842,
       {{"CMYT", "CMY,0,5%,216,A4"}, {"WhitT", "W,6000,0%,120,A4"}, {"Fuser", "F,0,120"}}, 0},
      {"text where numbers belong", {5, 5, 5, 5}, 595, 842,
       {{"CMYT", "abc,def,ghi,jkl,mno"}, {"IDCMY", "x,y,z"}}, 0},
      {"absurd numbers", {5, 5, 5, 5}, 595, 842, {{"CMYT", "C,1e-320,1e-320,1e308,A4"}}, 0},
  };
  for (const CostCase& c : cases) {
    // Keys absent from the case read as "", so missing entries behave as if nothing were entered.
    const CostSettings costs = ReadCostSettings([&](std::string_view key) {
      const auto it = c.stats.find(std::string(key));
      return it == c.stats.end() ? std::string() : it->second;
    });
    // The total is a float, so it is compared with the double expectation cast to float.
    const float total = TotalPrintCost(c.coverage, c.widthPt, c.heightPt, costs);
    EXPECT_FLOAT_EQ(total, static_cast<float>(c.expected)) << c.name;
  }
}

// 1190 x 842 is twice the A4 area, giving 2. A zero yield or zero coverage gives a price of 0
// rather than a division by zero. PartCostPerPage({200, 100}) gives 100/200 = 0.5.
TEST(PrintCost, AreaFactorAndPrices) {
  EXPECT_DOUBLE_EQ(A4AreaFactor(595, 842), 1.0);
  EXPECT_DOUBLE_EQ(A4AreaFactor(1190, 842), 2.0);
  EXPECT_DOUBLE_EQ(TonerPricePerPercent({11500, 5, 216}, 1.0), 216.0 / 11500 / 5);
  EXPECT_EQ(TonerPricePerPercent({0, 5, 216}, 1.0), 0);
  EXPECT_EQ(TonerPricePerPercent({11500, 0, 216}, 1.0), 0);
  EXPECT_EQ(PartCostPerPage({0, 100}), 0);
  EXPECT_DOUBLE_EQ(PartCostPerPage({200, 100}), 0.5);
}

} // namespace
} // namespace print
