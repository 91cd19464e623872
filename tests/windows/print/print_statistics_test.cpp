// ComputePrintStatistics over a window with the main window's controls:
// the cost of a counted sheet, [STATS] "TCOST", the report's texts and the summary on
// the clipboard; and the statistics-only print of the real main window.
#include "windows/print/statistics/print_statistics.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"
#include "support/temp_folders.h"
#include "ui/application.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/test_script.h"
#include "windows/print/output/print_from_window.h"
#include "windows/print/statistics/cost_report_dialog.h"
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"
#include "windows/shell/window/main_window_ids.h"
#include "support/refused_writes.h"

namespace print {
namespace {

using shell::ReadUserSetting;
using shell::WriteUserSetting;

// What the report showed.
struct Shown {
  bool ran = false;
  std::string caption, report, paperCost, option, clipboard;
  ui::Size client;
};

class PrintStatistics : public ::testing::Test {
protected:
  void SetUp() override {
    ui::ensureApplication();
    ui::script::reset();
    shell::LoadDefaultTexts();
    shell::CurrentPrinter() = {"C711WT", ""};
    main_ = ui::createDialog({}, "Quillmere Pro - my - photo.png", {0, 0, 300, 200});
    ui::addEdit(main_, shell::CopiesEdit, "1", {0, 0, 40, 20});
    ui::addComboBox(main_, shell::PaperSizeCombo, {0, 30, 100, 100});
    ui::setSelection(main_, shell::PaperSizeCombo, ui::addItem(main_, shell::PaperSizeCombo, " A4 "));
    ui::addProgressBar(main_, shell::ProgressBar, {0, 60, 100, 10});
    WriteUserSetting("Stats", "Currancy", "Euro");
    WriteUserSetting("Stats", "Option", "1");
  }
  void TearDown() override {
    ui::closeDialog(main_);
    ui::script::reset();
  }

  // The raster's size as the job gives it: w x h pixels printed on A4.
  void StoreSize(int w, int h, const char* widthPt = " 595", const char* heightPt = " 842") {
    sheetWidth_ = w, sheetHeight_ = h;
    sheetPt_ = {platform::LeadingNumber(widthPt), platform::LeadingNumber(heightPt)};
    WriteUserSetting("Stats", "Xpixel", " " + std::to_string(w));
    WriteUserSetting("Stats", "Ypixel", " " + std::to_string(h));
    WriteUserSetting("Stats", "Xpoint", widthPt);
    WriteUserSetting("Stats", "Ypoint", heightPt);
  }

  // Counts the raster as a sheet of the stored size, as the print does, and
  // runs the computation; the report is read, optionally copied, and closed.
  Shown Compute(const std::vector<std::uint8_t>& raster, image::TonerOrder order, bool copy = false) {
    Shown shown;
    ui::script::onNextModal([&shown, copy](ui::Dialog r) {
      shown.ran = true;
      shown.caption = ui::caption(r);
      shown.client = ui::clientSize(r);
      shown.report = ui::text(r, CostReportTextLabel);
      shown.paperCost = ui::text(r, CostReportPaperLabel);
      shown.option = ui::text(r, CostReportOptionLabel);
      if (copy) {
        ui::user::click(r, CostReportCopyButton);
        shown.clipboard = ui::clipboardText();
      }
      ui::user::click(r, CostReportOkButton);
    });
    TonerCount sheet(sheetWidth_, sheetHeight_);
    sheet.Add(raster);
    ComputePrintStatistics(main_, sheet, sheetPt_, order);
    return shown;
  }

  testsupport::TempFolders folders;
  ui::Dialog main_;
  int sheetWidth_ = 0, sheetHeight_ = 0;
  SheetSizePt sheetPt_;
};

// Rows of five planes; plane `full` of every row 255, the rest 0.
std::vector<std::uint8_t> OnePlaneRaster(int w, int h, int full) {
  std::vector<std::uint8_t> r(static_cast<std::size_t>(w) * h * 5, 0);
  for (int j = 0; j < h; ++j) std::fill_n(r.begin() + (static_cast<std::ptrdiff_t>(j) * 5 + full) * w, w, 255);
  return r;
}

TEST_F(PrintStatistics, TheReportShowsTheCostOfTheRatedPage) {
  // 5% of cyan, magenta and yellow each on an A4 page: three rated pages.
  WriteUserSetting("Stats", "CMYT", "CMY,11500,5%,216,A4");
  StoreSize(20, 20);
  std::vector<std::uint8_t> raster(20 * 20 * 5, 0);
  for (int plane = 0; plane < 3; ++plane) std::fill_n(raster.begin() + plane * 20, 20, 255); // 20 of 400 pixels
  const Shown shown = Compute(raster, image::TonerOrder::WhiteLast);
  ASSERT_TRUE(shown.ran);
  EXPECT_EQ(shown.caption, "Print Statistics Setup");
  EXPECT_EQ(shown.client, (ui::Size{302, 197}));
  EXPECT_EQ(shown.report, "The approximate cost of printing the image on the C711WT at A4 is  0.06   Euro per copy.");
  EXPECT_EQ(shown.paperCost, shell::Text(289));
  EXPECT_EQ(shown.option, "The Current setting is Statistics only");
  EXPECT_FLOAT_EQ(static_cast<float>(platform::LeadingNumber(ReadUserSetting("STATS", "TCOST"))), 3 * 216.0f / 11500);
}

TEST_F(PrintStatistics, TheSeparationsOrderNamesThePlanes) {
  // Only the first plane is covered: cyan white-last, white white-first.
  WriteUserSetting("Stats", "CMYT", "CMY,1000,10%,100,A4");
  WriteUserSetting("Stats", "WhitT", "W,1000,10%,300,A4");
  StoreSize(4, 2);
  const std::vector<std::uint8_t> raster = OnePlaneRaster(4, 2, 0);
  Compute(raster, image::TonerOrder::WhiteLast);
  EXPECT_EQ(ReadUserSetting("Stats", "TCOST"), "1"); // 100% x 100 / 1000 / 10
  Compute(raster, image::TonerOrder::WhiteFirst);
  EXPECT_EQ(ReadUserSetting("Stats", "TCOST"), "3");
}

TEST_F(PrintStatistics, CopiesAddALineAndTheClipboardGetsTheSummary) {
  WriteUserSetting("Stats", "Fuser", "F,100,25");
  WriteUserSetting("Stats", "Option", "2");
  ui::setText(main_, shell::CopiesEdit, "3");
  StoreSize(0, 0, "", ""); // no raster size: only the parts count
  const Shown shown = Compute({}, image::TonerOrder::WhiteLast, true);
  EXPECT_EQ(shown.report, "The approximate cost of printing the image on the C711WT at A4 is  0.25   Euro per copy.\r\n"
                          "For  3 copies the overall cost is  0.75 Euro.");
  EXPECT_EQ(shown.option, "The Current setting is Print && Statistics");
  const std::string& c = shown.clipboard;
  EXPECT_EQ(c.rfind("File \"photo.png\" printed at A4 on ", 0), 0u) << c;
  EXPECT_NE(c.find(" would cost approximately 0.25 Euro per print.\r\nFor 3 copies the overall cost is  0.75 Euro plus "
                   "the transfer paper."),
            std::string::npos)
      << c;
}

TEST_F(PrintStatistics, NothingEnteredCostsNothing) {
  WriteUserSetting("Stats", "Option", "");
  ui::setText(main_, shell::CopiesEdit, "abc");
  StoreSize(4, 2);
  const Shown shown = Compute(OnePlaneRaster(4, 2, 1), image::TonerOrder::WhiteLast, true);
  EXPECT_EQ(ReadUserSetting("Stats", "TCOST"), "0");
  EXPECT_EQ(shown.option, "");
  EXPECT_NE(shown.report.find(" is  0.00   Euro per copy."), std::string::npos);
  EXPECT_EQ(shown.report.find("\r\n"), std::string::npos);
  EXPECT_NE(shown.clipboard.find("approximately 0.00 Euro per print plus the transfer paper."), std::string::npos);
}

// The real main window: a statistics-only print shows the report for the
// loaded picture and sends nothing.
class StatisticsFromTheMainWindow : public shelltest::MainWindowTest {};

TEST_F(StatisticsFromTheMainWindow, AStatisticsOnlyPrintShowsTheReport) {
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "wide.bmp";
  shelltest::WriteTestBmp(picture, 120, 80, 72);
  WriteUserSetting("Stats", "Option", "1");
  WriteUserSetting("Stats", "CMYT", "CMY,11500,5%,216,A4");
  std::string report, tcost;
  RunMainWindow([&](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
    ui::script::onNextModal([&report](ui::Dialog r) {
      report = ui::text(r, CostReportTextLabel);
      ui::user::click(r, CostReportOkButton);
    });
    PrintCurrentImageFromWindow(d);
    // The bar followed the counting of the sheet.
    EXPECT_EQ(ui::position(d, shell::ProgressBar), 100);
  });
  EXPECT_EQ(report.rfind("The approximate cost of printing the image on the C711WT at A4", 0), 0u) << report;
  EXPECT_NE(ReadUserSetting("Stats", "TCOST"), "");
}

// A settings file that takes no writes: the printed size the job stores in
// [Stats] and the cost in [STATS] are not there to read back, yet the report
// and its summary price the same sheet as where they could be written.
TEST_F(StatisticsFromTheMainWindow, AReportPricesTheSheetWhereStatsCannotBeWritten) {
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "wide.bmp";
  shelltest::WriteTestBmp(picture, 120, 80, 72);
  WriteUserSetting("Stats", "Option", "1");
  WriteUserSetting("Stats", "CMYT", "CMY,11500,5%,216,A4");
  WriteUserSetting("Stats", "WhitT", "W,1000,10%,300,A4");
  std::vector<std::string> reports, summaries;
  RunMainWindow([&](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
    for (const bool writable : {true, false}) {
      WriteUserSetting("Stats", "Xpoint", "");
      WriteUserSetting("Stats", "Ypoint", "");
      WriteUserSetting("STATS", "TCOST", "");
      if (!writable) testsupport::RefuseAllWrites();
      ui::script::onNextModal([&](ui::Dialog r) {
        reports.push_back(ui::text(r, CostReportTextLabel));
        ui::user::click(r, CostReportCopyButton);
        summaries.push_back(ui::clipboardText());
        ui::user::click(r, CostReportOkButton);
      });
      PrintCurrentImageFromWindow(d);
      testsupport::AllowWrites();
    }
  });
  ASSERT_EQ(reports.size(), 2u);
  // The second print's size was kept for the run and stored with the first
  // write that succeeded afterwards.
  EXPECT_EQ(ReadUserSetting("Stats", "Xpoint"), "119.985");
  EXPECT_EQ(reports[1], reports[0]);
  EXPECT_EQ(reports[0].find(" is  0.00 "), std::string::npos) << reports[0];
  // The summary on the clipboard names the cost the report shows.
  ASSERT_EQ(summaries.size(), 2u);
  const auto withoutTime = [](std::string s) { return s.substr(s.find(" would cost")); };
  EXPECT_EQ(withoutTime(summaries[1]), withoutTime(summaries[0]));
  EXPECT_EQ(summaries[0].find("approximately 0.00 "), std::string::npos) << summaries[0];
}

} // namespace
} // namespace print
