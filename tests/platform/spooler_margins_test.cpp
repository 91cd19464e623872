// Papers and margins from a real CUPS scheduler of the test's own: an
// unknown printer is an error value, a raw queue (which describes no media
// of its own) answers without crashing and in the documented units.
#include "platform/spooler_margins.h"

#include <gtest/gtest.h>

#include "print/private_cups.h"

namespace {

TEST(SpoolerMargins, PrivateSchedulerAnswersInHundredthsOfAMillimetre) {
  printtest::CaptureListener printer;
  ASSERT_TRUE(printer.Start());
  printtest::PrivateCups cups;
  const std::string why = cups.Start("MarginsQueue", printer.port());
  if (!why.empty()) GTEST_SKIP() << why;

  platform::SpoolResult listed;
  EXPECT_TRUE(platform::ListPrinterPaperNames("No such queue", &listed).empty());
  EXPECT_FALSE(listed.ok);
  EXPECT_FALSE(listed.error.empty());
  platform::PrinterPageMargins m{1, 1, 1, 1, 1, 1};
  EXPECT_FALSE(platform::GetPrinterPageMargins("No such queue", 0, m).ok);
  EXPECT_EQ(m.unitsPerInchX, 0);
  EXPECT_FALSE(platform::GetPrinterPageMargins("", 0, m).ok);

  const auto papers = platform::ListPrinterPaperNames("MarginsQueue", &listed);
  for (std::size_t i = 0; i < papers.size(); ++i) EXPECT_EQ(papers[i].number, static_cast<int>(i + 1));
  const platform::SpoolResult asked = platform::GetPrinterPageMargins("MarginsQueue", 1, m);
  if (asked.ok) {
    EXPECT_EQ(m.unitsPerInchX, 2540);
    EXPECT_EQ(m.unitsPerInchY, 2540);
    EXPECT_GE(m.left, 0);
  } else {
    EXPECT_NE(asked.error.find("MarginsQueue"), std::string::npos);
    EXPECT_EQ(m.unitsPerInchX, 0);
  }
}

} // namespace
