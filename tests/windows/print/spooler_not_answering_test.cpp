// A scheduler that is stopped (SIGSTOP) still accepts connections and then
// answers nothing. The printer list must keep the window responsive and a
// print must give up with its message; once the scheduler goes on, both
// work again.
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/spooler.h"
#include "print/output/print_command.h"
#include "print/print_test_support.h"
#include "cups_window_fixture.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"
#include "ui/control_values.h"
#include "ui/controls.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// The window may wait this long for the list (half a second and the test's
// own overhead).
constexpr auto kWindowWait = 600ms;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class SpoolerNotAnswering : public printtest::CupsWindowTest<SpoolerNotAnswering> {
public:
  static constexpr const char* kQueue = "OKI_C711WT_paused";

protected:
  void SetUp() override {
    CupsWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // Whatever a test does, the scheduler goes on again after a while, so
    // that a spooler call without a limit ends (and the test fails) rather
    // than hanging.
    watchdog_ = std::thread([this] {
      for (int i = 0; i < 150 && !stop_; ++i) std::this_thread::sleep_for(100ms);
      cups_->Resume();
    });
  }
  void TearDown() override {
    stop_ = true;
    if (watchdog_.joinable()) watchdog_.join();
    platform::SetSpoolerAnswerTimeout(30s);
    MainWindowTest::TearDown();
  }

  // The list as the window's timer would get it, after the scheduler went on.
  static std::vector<platform::SpoolerPrinter> ListOnceAnswering() {
    std::vector<platform::SpoolerPrinter> printers;
    for (const auto start = Clock::now(); printers.empty() && Clock::now() - start < 20s;) {
      printers = platform::ListPrinters();
      if (printers.empty()) std::this_thread::sleep_for(200ms);
    }
    return printers;
  }

  std::atomic<bool> stop_{false};
  std::thread watchdog_;
};

TEST_F(SpoolerNotAnswering, ThePrinterListNeverHoldsTheCallerLong) {
  ASSERT_EQ(ListOnceAnswering().size(), 1u);
  ASSERT_TRUE(cups_->Pause());
  for (int tick = 0; tick < 3; ++tick) { // three ticks of the window's timer
    const auto start = Clock::now();
    platform::SpoolResult result;
    EXPECT_TRUE(platform::ListPrinters(&result).empty());
    EXPECT_LT(SecondsSince(start), std::chrono::duration<double>(kWindowWait).count()) << "tick " << tick;
    EXPECT_FALSE(result.ok);
  }
  ASSERT_TRUE(cups_->Resume());
  const auto printers = ListOnceAnswering();
  ASSERT_EQ(printers.size(), 1u);
  EXPECT_EQ(printers[0].name, kQueue);
}

// The program starts while the scheduler is stopped and fills its list from
// the timer once it answers; no step of the window holds it longer than the
// list's wait.
TEST_F(SpoolerNotAnswering, TheWindowStartsAndRefillsItsListWithoutFreezing) {
  ASSERT_TRUE(cups_->Pause());
  auto start = Clock::now();
  shell::EstablishPrinterInUse(); // waits longest: the model holds for the run
  EXPECT_LT(SecondsSince(start), 3.0);
  EXPECT_EQ(shell::PrinterModel(), "C711WT");
  start = Clock::now();
  double startUp = 0;
  RunMainWindow([&](ui::Dialog d) {
    startUp = SecondsSince(start);
    EXPECT_EQ(ui::text(d, shell::PrinterCombo), "");
    std::this_thread::sleep_for(1100ms); // the timer asks at most once a second
    auto tick = Clock::now();
    shell::RunPrintStateTimer(d);
    EXPECT_LT(SecondsSince(tick), std::chrono::duration<double>(kWindowWait).count());
    ASSERT_TRUE(cups_->Resume());
    for (const auto resumed = Clock::now(); ui::text(d, shell::PrinterCombo).empty() && Clock::now() - resumed < 20s;) {
      std::this_thread::sleep_for(1100ms);
      tick = Clock::now();
      shell::RunPrintStateTimer(d);
      EXPECT_LT(SecondsSince(tick), std::chrono::duration<double>(kWindowWait).count());
    }
    EXPECT_EQ(ui::text(d, shell::PrinterCombo), kQueue);
  });
  // The list's wait and the building of the window.
  EXPECT_LT(startUp, 2.0);
}

// Job creation and the writes give up after the answer limit with the
// print's own message; after the scheduler goes on, the next print arrives.
TEST_F(SpoolerNotAnswering, APrintGivesUpWithItsMessageAndTheNextOneArrives) {
  ASSERT_EQ(ListOnceAnswering().size(), 1u);
  platform::SetSpoolerAnswerTimeout(1s);
  print::PrintRequest r = print::testing::SmallRequest(600, 400);
  r.printerName = kQueue;
  std::vector<std::string> errors, status;
  print::PrintHooks hooks;
  hooks.showError = [&](std::string_view text) { errors.emplace_back(text); };
  hooks.status = [&](std::string_view text) { status.emplace_back(text); };

  ASSERT_TRUE(cups_->Pause());
  std::vector<std::uint8_t> raster = print::testing::PatternRaster(600, 400);
  const auto start = Clock::now();
  EXPECT_EQ(print::PrintCurrentImage(r, raster, print::testing::BuiltInLookup(), hooks),
            print::PrintOutcome::SpoolerFailed);
  // One second for the job, then up to two for the cancel.
  EXPECT_LT(SecondsSince(start), 6.0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("The print was not sent to the printer.\n", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("did not answer within 1 seconds"), std::string::npos) << errors[0];
  EXPECT_EQ(status.back(), "");
  ASSERT_TRUE(cups_->Resume());

  errors.clear();
  platform::SetSpoolerAnswerTimeout(30s);
  raster = print::testing::PatternRaster(600, 400);
  std::vector<std::uint8_t> expectedRaster = raster;
  const print::PrintJob expected = print::BuildPrintJob(r, expectedRaster, print::testing::BuiltInLookup());
  EXPECT_EQ(print::PrintCurrentImage(r, raster, print::testing::BuiltInLookup(), hooks), print::PrintOutcome::Sent)
      << (errors.empty() ? "" : errors[0]);
  const std::string received = listener_->NextJob(30s).value_or("");
  EXPECT_TRUE(received == expected.header + std::string(expectedRaster.begin(), expectedRaster.end()) +
                              expected.trailer + '\x04')
      << received.size();
}

// A scheduler that stops while it takes the document: the write that can
// no longer go out gives up after the limit.
TEST_F(SpoolerNotAnswering, AWriteThatCannotGoOutGivesUp) {
  ASSERT_EQ(ListOnceAnswering().size(), 1u);
  platform::SetSpoolerAnswerTimeout(1s);
  platform::SpoolResult started;
  std::unique_ptr<platform::RawDocument> document = platform::StartRawDocument(kQueue, "stalled", started);
  ASSERT_NE(document, nullptr) << started.error;
  ASSERT_TRUE(cups_->Pause());
  const std::vector<char> bytes(64 << 20, 'x'); // far more than the connection holds
  const auto start = Clock::now();
  const platform::SpoolResult written = document->Write(bytes.data(), bytes.size());
  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.error.find("did not answer within 1 seconds"), std::string::npos) << written.error;
  document.reset(); // cancels the job, within the limit too
  EXPECT_LT(SecondsSince(start), 6.0);
  ASSERT_TRUE(cups_->Resume());
}

} // namespace
