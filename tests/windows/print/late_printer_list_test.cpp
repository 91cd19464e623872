// A scheduler that is stopped while the program starts gives no list to
// choose the printer model from; the first list it gives once it goes on
// chooses the model, and the window's lists follow. The queue (the name
// decides its model) is of a model other than the one the program falls back
// to, so that a model fixed at start-up shows.
#include "windows/shell/main_window_fixture.h"

#include <chrono>
#include <thread>

#include "cups_window_fixture.h"
#include "print/output/print_command.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/print/output/print_from_window.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"

using namespace std::chrono_literals;
using namespace shell;

namespace {

class LatePrinterList : public printtest::CupsWindowTest<LatePrinterList> {
public:
  static constexpr const char* kQueue = "OKI_Pro9420WT_late";

protected:
  void TearDown() override {
    cups_->Resume();
    MainWindowTest::TearDown();
  }
};

TEST_F(LatePrinterList, TheFirstListAfterTheSchedulerGoesOnChoosesTheModel) {
  ASSERT_TRUE(cups_->Pause());
  EstablishPrinterInUse();
  EXPECT_EQ(PrinterModel(), "C711WT"); // nothing to choose from yet
  RunMainWindow([](ui::Dialog d) {
    EXPECT_EQ(ui::text(d, PrinterCombo), "");
    EXPECT_FALSE(ui::exists(d, FaceUpExitCheck));
    ASSERT_TRUE(cups_->Resume());
    for (const auto resumed = std::chrono::steady_clock::now();
         ui::text(d, PrinterCombo).empty() && std::chrono::steady_clock::now() - resumed < 20s;) {
      std::this_thread::sleep_for(1100ms); // the timer asks at most once a second
      RunPrintStateTimer(d);
    }
    ASSERT_EQ(ui::text(d, PrinterCombo), kQueue);
    EXPECT_EQ(PrinterModel(), "Pro9420WT");
    EXPECT_EQ(ui::userSlot(d, PrintButton, PrinterFamilySlot), 2);
    EXPECT_TRUE(ui::exists(d, FaceUpExitCheck));
    EXPECT_EQ(ui::itemText(d, PaperSizeCombo, 0), "A3"); // the large-format list
    EXPECT_EQ(ui::text(d, PaperSizeCombo), "A4");

    print::PrintBlankPageFromWindow(d);
    EXPECT_TRUE(listener_->NextJob(30s).has_value()) << "the print reached no printer";
  });
}

} // namespace
