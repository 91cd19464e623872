// The program on a desktop other than the test machine's default: two
// screens side by side, the main one at 120 pixels per inch, and a German
// user locale. Both are set before the application object exists, so every
// test of this program sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "windows/image/preview/preview_render_window.h"
#include "windows/print/statistics/cost_report_dialog.h"
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_storage.h"
#include "windows/shell/window/main_window_ids.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/test_script.h"

namespace {

// The lambda runs during static initialisation, before main, so both variables are in place before
// any test builds the application; the last argument of setenv overwrites values already set in
// the environment.
const bool kDesktopChosen = [] {
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QLM_FIXTURES "/desktop/two_screens.json", 1);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  return true;
}();

constexpr double kMainScreenDpi = 120;

using shelltest::MainWindowTest;

TEST_F(MainWindowTest, DesktopSpansBothScreens) {
  ASSERT_TRUE(kDesktopChosen);
  // The two screens together span 3200 by 1280 pixels and reach 200 pixels above the main screen's
  // top, while desktopSize reports the main screen alone.
  EXPECT_EQ(ui::virtualDesktop(), (ui::Rect{0, -200, 3200, 1280}));
  EXPECT_EQ(ui::desktopSize(), (ui::Size{1920, 1080}));
  EXPECT_DOUBLE_EQ(ui::screenDpiY(), kMainScreenDpi);
}

TEST_F(MainWindowTest, WindowLeftOnTheSecondScreenOpensThere) {
  shell::WriteDefaultSettings();
  // X 2000 lies past the main screen's 1920-pixel width, so the window stays there only if its
  // placement is checked against the whole virtual desktop.
  for (const auto& [key, value] : {std::pair{"L_Used_X", "2000"}, std::pair{"L_Used_Y", "100"},
                                   std::pair{"L_Used_W", "1100"}, std::pair{"L_Used_H", "600"},
                                   std::pair{"T_Used_W", "393"}})
    shell::WriteUserSetting("Active", key, value);
  ui::Rect outer;
  RunMainWindow([&outer](ui::Dialog d) { outer = ui::outerRect(d); });
  EXPECT_EQ(outer.x, 2000); // the main screen alone would have moved it to 1920 - 1100
  EXPECT_EQ(outer.y, 100);
}

TEST_F(MainWindowTest, PatternPreviewScaleFollowsTheScreenAndThePreviewsInnerWidth) {
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "scale.bmp";
  shelltest::WriteTestBmp(picture, 40, 20, 72);
  double scale = 0;
  ui::Size inner;
  ui::Rect outer;
  RunMainWindow([&](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
    // Swapping in this builder captures the scale the preview passes and returns an empty mask, so
    // nothing else about the drawing matters here.
    image::SetPreviewPatternMaskBuilder([&scale](int, int, double s) {
      scale = s;
      return std::vector<std::uint8_t>();
    });
    ASSERT_TRUE(ui::user::click(d, shell::PatternPreviewCheck));
    inner = ui::clientSize(d, shell::PreviewGraphic);
    outer = ui::rect(d, shell::PreviewGraphic);
  });
  ASSERT_GT(inner.w, 0);
  EXPECT_LT(inner.w, outer.w) << "the border is not part of the client width";
  // 595 points / 72 * 25.4 gives about 209.9 mm of paper width.
  const double paperMm = 595 / 72.0 * 25.4; // A4
  // The client width is turned into millimetres at 120 dpi: for example, 300 pixels is 63.5 mm,
  // and 3.695 * 63.5 / 209.9 gives about 1.118.
  EXPECT_NEAR(scale, 3.695 * (inner.w * 25.4 / kMainScreenDpi) / paperMm, 1e-9);
}

TEST_F(MainWindowTest, ClipboardDateInTheUsersLongDateFormat) {
  const ui::Dialog main = ui::createDialog({}, "Quillmere Pro - photo.png", {0, 0, 300, 200});
  ui::addEdit(main, shell::CopiesEdit, "1", {0, 0, 40, 20});
  ui::addComboBox(main, shell::PaperSizeCombo, {0, 30, 100, 100});
  ui::setSelection(main, shell::PaperSizeCombo, ui::addItem(main, shell::PaperSizeCombo, "A4"));
  shell::WriteUserSetting("Stats", "Currancy", "Euro");
  std::string copied;
  // The handler runs when ShowCostReportDialog opens its modal report; the clipboard is read after
  // Copy and before OK closes the dialog.
  ui::script::onNextModal([&copied](ui::Dialog r) {
    ui::user::click(r, print::CostReportCopyButton);
    copied = ui::clipboardText();
    ui::user::click(r, print::CostReportOkButton);
  });
  const std::time_t now = std::time(nullptr);
  print::ShowCostReportDialog(main, 1.5f, 1);
  ui::closeDialog(main);

  // German: "d. MMMM yyyy" once "dddd, " is taken off the front.
  static const char* const kMonths[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  std::tm local{};
  // localtime_r fills a 0-based tm_mon, which indexes kMonths directly, and a tm_year counted from
  // 1900.
  localtime_r(&now, &local);
  const std::string date = std::to_string(local.tm_mday) + ". " + kMonths[local.tm_mon] + " " +
                           std::to_string(local.tm_year + 1900);
  // An rfind from position 0 matches only at the start, so this checks that the copied text begins
  // with the sentence.
  EXPECT_EQ(copied.rfind("File \"photo.png\" printed at A4 on " + date + " ", 0), 0u) << copied;
  // No weekday name may appear anywhere, so the weekday part of the long format must have been
  // removed.
  for (const char* day : {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"})
    EXPECT_EQ(copied.find(day), std::string::npos) << copied;
}

} // namespace
