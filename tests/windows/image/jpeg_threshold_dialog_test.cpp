// The JPEG-threshold dialog: the tolerance written on OK only.
#include "windows/image/dialogs/jpeg_threshold_dialog.h"

#include "windows/shell/main_window_fixture.h"

#include <fstream>

#include "platform/ini_file.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "support/stored_text.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/window/main_menu_ids.h"

namespace image {
namespace {

using shelltest::MainWindowTest;

// Name of the user setting, in the "Active" section, that holds the stored tolerance.
constexpr const char* kKey = "JPEG Artifact";

std::string StoredText() { return testsupport::StoredUserText(kKey); }

TEST(JpegThresholdValues, StoredFormAndSliderPosition) {
  // The stored text is the slider position divided by 5, rounded, plus 1, with a leading blank:
  // 12/5 = 2.4 rounds to 2, giving " 3", and 13/5 = 2.6 rounds to 3, giving " 4".
  const std::pair<int, const char*> written[] = {{0, " 1"},  {2, " 1"},  {3, " 2"},   {7, " 2"},
                                                 {12, " 3"}, {13, " 4"}, {99, " 21"}, {100, " 21"}};
  for (const auto& [position, text] : written) EXPECT_EQ(JpegArtifactText(position), text) << position;

  // The reverse is (value − 1) × 5, clamped to 0..100: "3.4" gives 12, "0" gives −5 and so 0, and
  // "50" gives 245 and so 100.
  const std::pair<const char*, int> shown[] = {{" 5", 20}, {"1", 0},   {" 21", 100}, {"3.4", 12},
                                               {"", 0},    {"0", 0},   {"50", 100}};
  for (const auto& [text, position] : shown) EXPECT_EQ(JpegSliderPosition(text), position) << text;
}

TEST_F(MainWindowTest, JpegThresholdDialogControlsAndFirstState) {
  struct Row {
    int id;
    std::string text;
    ui::Rect r;
  };
  const Row rows[] = {
      {JpegThresholdNoteLabel, shell::Text(72) + "\r\n\r\n" + shell::Text(73), {20, 10, 370, 130}},
      {JpegThresholdTrackbar, "", {41, 149, 320, 40}},
      {JpegThresholdLowLabel, shell::Text(66), {44, 187, 40, 20}},
      {JpegThresholdHighLabel, shell::Text(67), {316, 187, 40, 20}},
      {JpegThresholdCaptionLabel, "Background Removal Threshold", {87, 194, 228, 20}},
      {JpegThresholdOkButton, "OK", {270, 230, 100, 30}},
  };
  // " 5" maps back to slider position 20, which is checked below.
  shell::WriteUserSetting("Active", kKey, " 5");
  // The handler is registered first because it runs on the dialog that ShowJpegThresholdDialog
  // opens at the end of the test.
  OnNextMainWindow([&](ui::Dialog d) {
    EXPECT_EQ(ui::caption(d), "Jpg Background Removal");
    EXPECT_EQ(ui::clientSize(d), (ui::Size{402, 273}));
    for (const Row& r : rows) {
      EXPECT_EQ(ui::text(d, r.id), r.text) << r.id;
      EXPECT_EQ(ui::rect(d, r.id), r.r) << r.id;
    }
    EXPECT_EQ(ui::position(d, JpegThresholdTrackbar), 20);
    EXPECT_EQ(ui::script::look(d, JpegThresholdTrackbar).ticks, ui::TicksBelow); // automatic ticks
    // Clicking OK closes the dialog, so the show call returns.
    ui::user::click(d, JpegThresholdOkButton);
  });
  ShowJpegThresholdDialog({});
}

TEST_F(MainWindowTest, JpegThresholdWrittenOnOkOnly) {
  // Moving the slider writes nothing; the close box writes nothing.
  OnNextMainWindow([](ui::Dialog d) {
    // With nothing stored, the slider starts at 0.
    EXPECT_EQ(ui::position(d, JpegThresholdTrackbar), 0); // no value stored
    ui::user::moveTrackbar(d, JpegThresholdTrackbar, 60);
    EXPECT_FALSE(platform::IniReadValue(shell::UserIniFile(), "Active", kKey).found);
    ui::user::closeBox(d);
  });
  ShowJpegThresholdDialog({});
  EXPECT_FALSE(platform::IniReadValue(shell::UserIniFile(), "Active", kKey).found);

  // OK stores the position of the moment, from the menu command too.
  RunMainWindow([](ui::Dialog main) {
    OnNextMainWindow([](ui::Dialog d) {
      // Position 12 is expected to be stored as " 3", per the table in the first test.
      ui::user::moveTrackbar(d, JpegThresholdTrackbar, 12);
      ui::user::click(d, JpegThresholdOkButton);
    });
    // Here the menu command opens the dialog, so the inner handler must already be registered.
    ASSERT_TRUE(ui::user::menuCommand(main, shell::CmdJpegSettings));
  });
  EXPECT_EQ(StoredText(), " 3");
}

} // namespace
} // namespace image
