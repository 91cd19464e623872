// A print with the cost report under an address-space limit (`ulimit -v`):
// a sheet far larger than the memory left still ends with the report, and
// when even the bands cannot be had, with a message; never with an abort.
// Each run is a child process of its own with the limit set.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "print/output/print_command.h"
#include "print_test_support.h"
#include "support/memory_limit.h"

namespace print {
namespace {

using testing::BuiltInLookup;
using testing::PatternRaster;
using testing::SmallRequest;

// A spooler that takes every byte and keeps none of them.
class DroppingDocument : public platform::RawDocument {
 public:
  platform::SpoolResult Write(const void*, std::size_t) override { return {}; }
  platform::SpoolResult Finish() override { return {}; }
};

const char* OutcomeName(PrintOutcome outcome) {
  switch (outcome) {
    case PrintOutcome::Sent: return "sent";
    case PrintOutcome::NotSent: return "not sent";
    case PrintOutcome::StatisticsOnly: return "statistics only";
    case PrintOutcome::SpoolerFailed: return "spooler failed";
  }
  return "?";
}

// Prints `raster` (one copy) and tells what came of it: the outcome, the
// reports shown and the messages.
std::string PrintAndTell(const PrintRequest& request, std::vector<std::uint8_t>& raster) {
  int reports = 0;
  std::string errors;
  PrintHooks hooks;
  hooks.showStatistics = [&reports](const auto&, const auto&) { ++reports; };
  hooks.showError = [&errors](std::string_view message) { errors += std::string(message) + "|"; };
  const DocumentOpener open = [](std::string_view, std::string_view, platform::SpoolResult&) {
    return std::unique_ptr<platform::RawDocument>(new DroppingDocument);
  };
  const PrintOutcome outcome = PrintCurrentImage(request, raster, BuiltInLookup(), hooks, open);
  std::ostringstream told;
  told << OutcomeName(outcome) << "; reports " << reports << "; messages " << errors;
  return told.str();
}

PrintRequest SheetRequest(int w, int h, const char* copiesX, const char* copiesY, const char* option) {
  PrintRequest r = SmallRequest(w, h);
  r.xCopiesText = copiesX;
  r.yCopiesText = copiesY;
  r.page.printableWidthPt = 1e6f; // the copies keep their gaps, nothing is fitted
  r.page.printableHeightPt = 1e6f;
  r.statsOption = option;
  return r;
}

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

TEST(StatisticsUnderMemoryLimit, ALargeSheetEndsWithTheReportOrAMessageNeverAnAbort) {
  if (!testsupport::kMemoryLimitWorks) GTEST_SKIP() << "no address-space limit under the sanitizers";
  // 4 x 6 copies of a 900 x 900 picture make a sheet of about 97 MiB, with
  // 40 MiB left: the bands fit, a second sheet would not. Rows of 238 MiB
  // (a sheet of 954 MiB) with 40 MiB left: not even one band fits. Rows of
  // 107 MiB (a band each, larger than any heap of earlier tests' threads can
  // give) with 160 MiB left: one band fits, the second not, and both must be
  // had before the first band is made.
  const std::vector<std::uint8_t> small = PatternRaster(900, 900);
  const std::vector<std::uint8_t> wide = PatternRaster(2500000, 2);
  const struct {
    const char* name;
    PrintRequest request;
    const std::vector<std::uint8_t>& copy;
    std::uint64_t headroom;
    std::string told;
  } cases[] = {
      {"statistics only", SheetRequest(900, 900, "4", "6", "1"), small, 40 * kMiB,
       "statistics only; reports 1; messages "},
      {"print and statistics", SheetRequest(900, 900, "4", "6", "2"), small, 40 * kMiB, "sent; reports 1; messages "},
      {"statistics only, no room for the bands", SheetRequest(2500000, 2, "20", "1", "1"), wide, 40 * kMiB,
       "not sent; reports 0; messages The cost report was not made.\nThere is not enough memory to measure the sheet "
       "of copies.|"},
      {"print and statistics, no room for the bands", SheetRequest(2500000, 2, "20", "1", "2"), wide, 40 * kMiB,
       "spooler failed; reports 0; messages The print was not sent to the printer.\nThere is not enough memory to "
       "make the sheet of copies.|"},
      {"statistics only, room for one band", SheetRequest(2500000, 2, "9", "1", "1"), wide, 160 * kMiB,
       "not sent; reports 0; messages The cost report was not made.\nThere is not enough memory to measure the sheet "
       "of copies.|"},
      {"print and statistics, room for one band", SheetRequest(2500000, 2, "9", "1", "2"), wide, 160 * kMiB,
       "spooler failed; reports 0; messages The print was not sent to the printer.\nThere is not enough memory to "
       "make the sheet of copies.|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> raster = c.copy; // made before the limit, as the separations are
    const testsupport::MemoryLimitedRun run =
        testsupport::RunUnderMemoryLimit(c.headroom, [&] { return PrintAndTell(c.request, raster); });
    if (!run.why.empty()) GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.exitedCleanly) << "wait status " << run.status;
    EXPECT_EQ(run.output, c.told);
  }
}

} // namespace
} // namespace print
