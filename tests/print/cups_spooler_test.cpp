// A private CUPS scheduler on loopback receives our raw documents. Its one
// raw queue sends each job through the socket backend to a listener of the
// test, whose bytes must equal the job we built.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/spooler.h"
#include "platform/thread_start.h"
#include "print/output/print_command.h"
#include "print_test_support.h"
#include "private_cups.h"

namespace print {
namespace {

using namespace std::chrono_literals;

constexpr const char* kQueue = "qlmraw";

class CupsSpoolerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    listener_ = std::make_unique<printtest::CaptureListener>();
    cups_ = std::make_unique<printtest::PrivateCups>();
    if (!listener_->Start()) {
      startError_ = "no loopback port for the listener";
      return;
    }
    startError_ = cups_->Start(kQueue, listener_->port());
  }

  static void TearDownTestSuite() {
    cups_.reset();     // the scheduler first: it may still be sending
    listener_.reset();
  }

  void SetUp() override {
    ASSERT_EQ(startError_, "");
    listener_->Forget();
  }

  static std::string ReceivedJob() { return listener_->NextJob(30s).value_or("(nothing arrived)"); }

  static inline std::unique_ptr<printtest::CaptureListener> listener_;
  static inline std::unique_ptr<printtest::PrivateCups> cups_;
  static inline std::string startError_;
};

TEST_F(CupsSpoolerTest, AnImageJobArrivesByteForByte) {
  PrintRequest r = testing::SmallRequest(600, 400);
  r.printerName = kQueue;
  r.xCopiesText = "2";
  r.page.printableWidthPt = 500;
  std::vector<std::uint8_t> raster = testing::PatternRaster(600, 400);
  std::vector<std::uint8_t> expectedRaster = raster;
  const PrintJob expected = BuildPrintJob(r, expectedRaster, testing::BuiltInLookup());
  const std::string document =
      expected.header + std::string(expectedRaster.begin(), expectedRaster.end()) + expected.trailer + '\x04';
  ASSERT_GT(document.size(), 2u << 20); // more than one write chunk

  std::vector<std::string> errors;
  PrintHooks hooks;
  hooks.showError = [&](std::string_view text) { errors.emplace_back(text); };
  ASSERT_EQ(PrintCurrentImage(r, raster, testing::BuiltInLookup(), hooks), PrintOutcome::Sent)
      << (errors.empty() ? "" : errors[0]);
  const std::string received = ReceivedJob();
  ASSERT_EQ(received.size(), document.size());
  EXPECT_TRUE(received == document);
  EXPECT_EQ(received.back(), '\x04');
}

TEST_F(CupsSpoolerTest, BlankPageAndPrinterCommandArrive) {
  PrintRequest r = testing::SmallRequest(10, 10);
  r.printerName = kQueue;
  ASSERT_EQ(PrintBlankPage(r, testing::BuiltInLookup(), {}), PrintOutcome::Sent);
  const PrintJob blank = BuildBlankPrintJob(r, testing::BuiltInLookup());
  const std::string document = blank.header + std::string(2000, '\0') + blank.trailer + '\x04';
  EXPECT_TRUE(ReceivedJob() == document);

  std::string command = "\x1b%-12345X@PJL\r\n@PJL SET OKICMYKCONVERSION=ON\r\n\x1b%-12345X";
  const std::string sent = command + '\x04';
  EXPECT_TRUE(SendRawPrinterJob(kQueue, command).ok);
  EXPECT_TRUE(command.empty());
  EXPECT_EQ(ReceivedJob(), sent);
}

// The scheduler keeps the document name the print gave: a long file name
// whole, and a name too long for the spooler cut at a whole character.
TEST_F(CupsSpoolerTest, TheSchedulerKeepsTheDocumentName) {
  std::string accents;
  for (int i = 0; i < 230; ++i) accents += "\xc3\xa9";
  const struct {
    std::string file;
    std::string name;
  } cases[] = {
      {std::string(240, 'n') + ".png", std::string(240, 'n') + ".png 1 x1"},
      {accents + ".png", accents.substr(0, 254)}, // 255 bytes would split an "\xc3\xa9"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    PrintRequest r = testing::SmallRequest(10, 10);
    r.printerName = kQueue;
    r.caption = "Quillmere Pro - " + c.file;
    std::vector<std::uint8_t> raster = testing::PatternRaster(10, 10);
    std::vector<std::string> errors;
    PrintHooks hooks;
    hooks.showError = [&](std::string_view text) { errors.emplace_back(text); };
    EXPECT_EQ(PrintCurrentImage(r, raster, testing::BuiltInLookup(), hooks), PrintOutcome::Sent)
        << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(ReceivedJob(), "(nothing arrived)");
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
    std::string title = "(no job)";
    for (int i = 0; i < count; ++i) {
      if (i == 0 || jobs[i].id > jobs[0].id) title = jobs[i].title ? jobs[i].title : "";
    }
    cupsFreeJobs(count, jobs);
    EXPECT_EQ(title, c.name);
  }
}

TEST_F(CupsSpoolerTest, ListsTheQueueAndReportsAMissingPrinter) {
  platform::SpoolResult result;
  const std::vector<platform::SpoolerPrinter> printers = platform::ListPrinters(&result);
  EXPECT_TRUE(result.ok) << result.error;
  ASSERT_EQ(printers.size(), 1u);
  EXPECT_EQ(printers[0].name, kQueue);
  EXPECT_FALSE(printers[0].makeAndModel.empty()); // CUPS names raw queues itself

  EXPECT_EQ(platform::StartRawDocument("no-such-queue", "x", result), nullptr);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no-such-queue"), std::string::npos) << result.error;

  std::vector<std::string> errors, status;
  PrintHooks hooks;
  hooks.showError = [&](std::string_view text) { errors.emplace_back(text); };
  hooks.status = [&](std::string_view text) { status.emplace_back(text); };
  PrintRequest r = testing::SmallRequest(10, 10);
  r.printerName = "no-such-queue";
  EXPECT_EQ(PrintBlankPage(r, testing::BuiltInLookup(), hooks), PrintOutcome::SpoolerFailed);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(status.back(), "");
  EXPECT_FALSE(listener_->NextJob(200ms).has_value()); // nothing went out
}

// The list is asked for on a thread of its own. When none can start, the
// call fails at once, and the next call, with threads again, lists the queue
// rather than waiting for a listing that never began.
TEST_F(CupsSpoolerTest, AListingWithoutAThreadFailsAndTheNextOneWorks) {
  platform::SpoolResult result;
  {
    const platform::ScopedThreadStartFailure refuse;
    EXPECT_TRUE(platform::ListPrinters(&result).empty());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(refuse.refused(), 1);
  }
  const std::vector<platform::SpoolerPrinter> printers = platform::ListPrinters(&result, 10s);
  EXPECT_TRUE(result.ok) << result.error;
  ASSERT_EQ(printers.size(), 1u);
  EXPECT_EQ(printers[0].name, kQueue);
}

} // namespace
} // namespace print
