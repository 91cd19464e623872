// The Print button of the running main window prints the loaded picture to
// a private CUPS queue; what the queue's printer receives must be the job
// the writer makes from the window's values.
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "cups_window_fixture.h"
#include "image/separation/separation.h"
#include "platform/number_forms.h"
#include "print/job/job_writer.h"
#include "print/statistics/print_cost.h"
#include "print/statistics/toner_coverage.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/print/output/print_from_window.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"

using namespace shell;
using namespace std::chrono_literals;

namespace {

// All tests of this class share one private scheduler and one capturing listener, which
// CupsWindowTest creates once per suite; its SetUp calls Forget on the listener and points the
// printer list at the scheduler before each test.
class PrintFromWindowTest : public printtest::CupsWindowTest<PrintFromWindowTest> {
public:
  // The class declares no kMakeModel, so the fixture starts this queue with the default make and
  // model, and ExpectedRequest below fixes the model as "C711WT".
  static constexpr const char* kQueue = "OKI_C711WT_test";

protected:
  void SetUp() override {
    CupsWindowTest::SetUp();
    // An ASSERT inside the base SetUp returns only from that function, so this check keeps the
    // profiles and picture from being prepared after the scheduler failed to start.
    if (HasFatalFailure()) return;
    shelltest::InstallProfiles(folders.program());
    picture_ = folders.root() / "wide.bmp";
    // A 120 by 80 pixel picture; the statistics test later needs its width, read back through
    // ImageState, to check that three copies across make a wider sheet.
    shelltest::WriteTestBmp(picture_, 120, 80, 72);
  }

  // The job's own creation time, so the expected job is made at the same second.
  static std::tm CreationTimeOf(const std::string& job) {
    // Zero-initialised, so a job without a creation line gives an all-zero time, and any fields
    // sscanf cannot parse stay zero.
    std::tm t{};
    const std::size_t at = job.find("%%CreationDate: ");
    if (at == std::string::npos) return t;
    // 16 is the length of "%%CreationDate: "; the date is read in month-day-year order, with the
    // month counted from 1 and the year written in full.
    std::sscanf(job.c_str() + at + 16, "%d-%d-%d %d:%d:%d", &t.tm_mon, &t.tm_mday, &t.tm_year, &t.tm_hour, &t.tm_min,
                &t.tm_sec);
    // std::tm counts months from 0 and years from 1900, so both fields are shifted to those
    // conventions.
    t.tm_mon -= 1;
    t.tm_year -= 1900;
    return t;
  }

  // The request as the test knows the window: its texts, the page, the model.
  static print::PrintRequest ExpectedRequest(ui::Dialog d, const std::string& received) {
    // Most fields are read from the window's current controls, so the expected job follows what
    // the window shows; only the titles, copies, printer, model, statistics option and time are
    // fixed here.
    print::PrintRequest r;
    r.caption = "Quillmere Pro - wide.bmp";
    r.programTitle = "Quillmere Pro";
    r.xCopiesText = ui::text(d, XCopyEdit);
    r.yCopiesText = ui::text(d, YCopyEdit);
    r.copiesText = "1";
    r.paperText = ui::text(d, PaperSizeCombo);
    r.trayText = ui::text(d, TrayCombo);
    r.mediaText = ui::text(d, MediaTypeCombo);
    r.printerName = kQueue;
    r.printerModel = "C711WT";
    // The window keeps the printer family in a user slot of the Print button.
    r.printerFamily = static_cast<int>(ui::userSlot(d, PrintButton, PrinterFamilySlot));
    r.page = Page();
    // "3" is the Stats Option value that the two picture-printing tests comparing whole jobs write
    // before opening the window.
    r.statsOption = "3";
    // The time is taken from the received job, so the expected job is built for the same second
    // even when the check runs later.
    r.localTime = CreationTimeOf(received);
    r.imageWidthPx = image::ImageState().imageWidthPx;
    r.imageHeightPx = image::ImageState().imageHeightPx;
    return r;
  }

  std::filesystem::path picture_;
};

TEST_F(PrintFromWindowTest, ThePrintButtonSendsTheJobOfTheWindowsValues) {
  WriteUserSetting("Stats", "Option", "3");
  RunMainWindow([this](ui::Dialog d) {
    ASSERT_EQ(ui::text(d, PrinterCombo), kQueue);
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
    RunPrintStateTimer(d);
    ASSERT_TRUE(ui::user::click(d, PrintButton));
    // NextJob waits up to 30 seconds; when nothing arrives, value_or turns the empty result into
    // an empty string, which the next assertion rejects.
    const std::string received = listener_->NextJob(30s).value_or("");
    ASSERT_FALSE(received.empty()) << "nothing arrived";

    // The separations of the window's settings after the build: white and
    // colour on, density 100, threshold 50 and off, no colour change.
    image::SeparationSettings settings;
    settings.whiteDensity = 100;
    settings.whiteThreshold = 50;
    settings.printWhite = true;
    settings.printCmy = true;
    image::PrintRaster raster;
    // An empty pattern mask matches a plain print, with no pattern mode set.
    ASSERT_TRUE(image::BuildPrintPlanes(settings, image::PatternMask{}, raster));
    const print::PrintJob job = print::BuildPrintJob(ExpectedRequest(d, received), raster, [](int n) { return Text(n); });
    ASSERT_EQ(job.status, print::JobStatus::Ready);
    // The received bytes must be the header, the raw raster, the trailer and a final 0x04 byte, in
    // that order.
    const std::string expected = job.header + std::string(raster.begin(), raster.end()) + job.trailer + '\x04';
    // Comparing sizes first gives a readable failure, because the whole-string comparison below
    // reports only true or false.
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected);

    EXPECT_EQ(ReadUserSetting("Active", "Printer"), kQueue);
    EXPECT_EQ(ui::text(d, StatusLabel), Text(41));
    EXPECT_EQ(ui::position(d, ProgressBar), 100);
    // Xpixel is compared with the layout's tiled width, not with the picture's 120 pixels.
    EXPECT_EQ(ReadUserSetting("Stats", "Xpixel"), std::to_string(job.layout.widthPx)); // the tiled width
  });
}

TEST_F(PrintFromWindowTest, ABlankPageGoesToTheChosenPrinter) {
  RunMainWindow([](ui::Dialog d) {
    print::PrintBlankPageFromWindow(d);
    const std::string received = listener_->NextJob(30s).value_or("");
    ASSERT_FALSE(received.empty()) << "nothing arrived";
    print::PrintRequest r = ExpectedRequest(d, received);
    // No picture is loaded here, so the window's actual caption replaces the fixed caption that
    // ExpectedRequest assumes.
    r.caption = ui::caption(d);
    const print::PrintJob job = print::BuildBlankPrintJob(r, [](int n) { return Text(n); });
    const std::vector<std::uint8_t> blank = print::BlankRaster();
    EXPECT_TRUE(received == job.header + std::string(blank.begin(), blank.end()) + job.trailer + '\x04');
  });
}

// A custom paper deleted and saved again under its name while the page shows
// it: the page and the job take the size (and the margins) of the new record,
// the one the list's name now stands for.
TEST_F(PrintFromWindowTest, ACustomPaperSavedAgainUnderItsNamePrintsItsNewSize) {
  // Ids of the custom paper dialog's controls, counted in creation order from 1.
  enum { WidthEdit = 1, HeightEdit = 4, NameEdit = 6, DeleteButton = 7, PaperList = 8, SaveButton = 10, ExitButton = 11 };
  WriteUserSetting("Active", "Unit", "M");
  WriteUserSetting("Papers", "Number", "1");
  // Width 283.5 and height 567 points are 100 by 200 mm at 2.835 points per mm, so the page first
  // shows 284 points wide.
  WriteUserSetting("Papers", "Custom1", "Label^283.50000^567.00000^0^   0.00000^   0.00000^   0.00000^   0.00000");
  RunMainWindow([](ui::Dialog d) {
    ui::setSelection(d, PaperSizeCombo, ui::findItemExact(d, PaperSizeCombo, "Label"));
    ApplyPaperSize(d);
    ASSERT_EQ(Page().paperWidthPt, 284);
    // The margins are set before the dialog runs so the resaved record takes them, and they are
    // reset afterwards so the later checks see only the record's own margins.
    CustomPaperMargins() = {20, 20, 20, 20}; // as a margins run measured them
    ui::script::onNextModal([](ui::Dialog dlg) {
      ui::user::selectItem(dlg, PaperList, 0);
      ui::user::click(dlg, DeleteButton);
      ui::user::typeText(dlg, WidthEdit, "150");
      ui::user::typeText(dlg, HeightEdit, "250");
      ui::user::typeText(dlg, NameEdit, "Label");
      ui::user::click(dlg, SaveButton);
      ui::user::click(dlg, ExitButton);
    });
    HandleMenuCommand(d, CmdCustomPaperSize);
    CustomPaperMargins() = {};
    EXPECT_EQ(ui::text(d, PaperSizeCombo), "Label");
    // 150 mm × 2.835 = 425.25, which rounds to 425; 250 mm × 2.835 = 708.75, which rounds to 709.
    EXPECT_EQ(Page().paperWidthPt, 425); // 150 x 250 mm
    EXPECT_EQ(Page().paperHeightPt, 709);
    // Margins of 20 on each side take 40 from each dimension of the printable area.
    EXPECT_FLOAT_EQ(Page().printableWidthPt, 425 - 40);
    EXPECT_FLOAT_EQ(Page().printableHeightPt, 709 - 40);

    print::PrintBlankPageFromWindow(d);
    const std::string received = listener_->NextJob(30s).value_or("");
    ASSERT_FALSE(received.empty()) << "nothing arrived";
    EXPECT_NE(received.find("%%BeginFeature: *CustomPageSize\r\n\r\n425 709 0 0 1\r\n"), std::string::npos);
    // The old record's 284 by 567 size must appear nowhere in the job.
    EXPECT_EQ(received.find("284 567"), std::string::npos);
  });
}

// Option "1" is statistics only: the cost report is shown and closed, and no job reaches the queue
// within half a second.
TEST_F(PrintFromWindowTest, StatisticsOnlySendsNothing) {
  WriteUserSetting("Stats", "Option", "1");
  RunMainWindow([this](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
    bool reported = false;
    ui::script::onNextModal([&reported](ui::Dialog report) { // the cost report
      reported = true;
      ui::closeDialog(report);
    });
    print::PrintCurrentImageFromWindow(d);
    EXPECT_TRUE(reported);
    EXPECT_FALSE(listener_->NextJob(500ms).has_value());
    // A filled Ypixel shows that the job was built before sending was stopped.
    EXPECT_FALSE(ReadUserSetting("Stats", "Ypixel").empty()); // the job was made, then stopped
  });
}
// Print and statistics: the report prices the sheet the queue received,
// measured whole after the print, copies and gaps included.
TEST_F(PrintFromWindowTest, PrintAndStatisticsPricesTheSheetThatWasSent) {
  // Option "2" prints and also reports; CMYT and WhitT give the rates for the colour toners and
  // the white toner.
  WriteUserSetting("Stats", "Option", "2");
  WriteUserSetting("Stats", "CMYT", "CMY,11500,5%,216,A4");
  WriteUserSetting("Stats", "WhitT", "W,1000,10%,300,A4");
  RunMainWindow([this](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
    // Enter after each count makes the window take the value, so the sheet holds 3 copies across
    // and 2 down.
    ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, "3"));
    ASSERT_TRUE(ui::user::pressEnter(d));
    ASSERT_TRUE(ui::user::typeText(d, YCopyEdit, "2"));
    ASSERT_TRUE(ui::user::pressEnter(d));
    bool reported = false;
    ui::script::onNextModal([&reported](ui::Dialog report) {
      reported = true;
      ui::closeDialog(report);
    });
    print::PrintCurrentImageFromWindow(d);
    const std::string received = listener_->NextJob(30s).value_or("");
    ASSERT_FALSE(received.empty()) << "nothing arrived";
    EXPECT_TRUE(reported);

    const auto stat = [](std::string_view key) { return ReadUserSetting("Stats", key); };
    // Xpixel and Ypixel hold the whole sheet's size, copies and gaps included, not the picture's
    // size.
    const std::int64_t columns = std::llround(platform::LeadingNumber(stat("Xpixel")));
    const std::int64_t rows = std::llround(platform::LeadingNumber(stat("Ypixel")));
    ASSERT_GT(columns, 3 * image::ImageState().imageWidthPx); // three copies and their gaps
    const std::string begin = "beginimage\r\n";
    // The raster starts just after the "beginimage" line.
    const std::size_t start = received.find(begin) + begin.size();
    // Each row holds five planes of `columns` bytes, so the sheet is columns × rows × 5 bytes.
    const std::size_t bytes = static_cast<std::size_t>(columns * rows * 5);
    // This guard keeps the span below inside the received data when the marker or the size is
    // wrong.
    ASSERT_LE(start + bytes, received.size());
    const std::span<const std::uint8_t> sheet(reinterpret_cast<const std::uint8_t*>(received.data()) + start, bytes);
    const print::TonerCoverage coverage = print::MeasureTonerCoverage(sheet, columns, rows, false);
    EXPECT_GT(coverage.white, 0);
    // The expected cost uses the stored sheet size in points and the cost settings, read through
    // the same Stats lookup.
    const float total = print::TotalPrintCost(coverage, platform::LeadingNumber(stat("Xpoint")),
                                              platform::LeadingNumber(stat("Ypoint")), print::ReadCostSettings(stat));
    std::string expected = platform::PlainNumber(total);
    expected.erase(0, expected.find_first_not_of(' ')); // the settings file keeps no leading blanks
    EXPECT_EQ(ReadUserSetting("STATS", "TCOST"), expected);
  });
}

TEST_F(PrintFromWindowTest, AWhiteOnlyPrintCarriesTheWindowsWhiteSettings) {
  WriteUserSetting("Stats", "Option", "3");
  RunMainWindow([this](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
    ASSERT_TRUE(ui::user::click(d, PrintCmyCheck)); // white only: threshold 93 and on
    // A trackbar position of 60 is expected to reach the separations as brightness 20.
    ASSERT_TRUE(ui::user::moveTrackbar(d, BrightnessTrackbar, 60));
    print::PrintCurrentImageFromWindow(d);
    const std::string received = listener_->NextJob(30s).value_or("");
    ASSERT_FALSE(received.empty()) << "nothing arrived";

    image::SeparationSettings settings;
    settings.whiteDensity = 100;
    // Turning colour off leaves printCmy false and turns the threshold on at 93, as the comment at
    // the click says.
    settings.whiteThreshold = 93;
    settings.brightness = 20;
    settings.thresholdOn = true;
    settings.printWhite = true;
    image::PrintRaster raster;
    ASSERT_TRUE(image::BuildPrintPlanes(settings, image::PatternMask{}, raster));
    const print::PrintJob job = print::BuildPrintJob(ExpectedRequest(d, received), raster, [](int n) { return Text(n); });
    EXPECT_TRUE(received == job.header + std::string(raster.begin(), raster.end()) + job.trailer + '\x04');
  });
}

} // namespace
