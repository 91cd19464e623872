// Prints the window refuses before anything reaches the spooler: each says
// so once and leaves the progress bar at its start.
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"

#include "pattern/library/shape_library.h"
#include "pattern/shape_fixtures.h"
#include "windows/print/output/print_from_window.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "windows/shell/window/main_window_ids.h"
#include "ui/control_values.h"
#include "ui/controls.h"

using namespace shell;

namespace {

class PrintRefusalsTest : public shelltest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    shelltest::InstallProfiles(folders.program());
    picture_ = folders.root() / "picture.bmp";
    shelltest::WriteTestBmp(picture_, 40, 30, 72);
  }

  // Prints and returns the one message shown.
  static std::string PrintAndTakeTheMessage(ui::Dialog d) {
    ui::setProgress(d, ProgressBar, 37);
    ui::setText(d, StatusLabel, "before");
    print::PrintCurrentImageFromWindow(d);
    const auto& shown = ui::script::shownMessages();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(ui::position(d, ProgressBar), 0);
    EXPECT_NE(ui::text(d, StatusLabel), Text(41));
    return shown.empty() ? std::string() : shown.back().text;
  }

  std::filesystem::path picture_;
};

// A grid that does not cover the printed size (or a raster that cannot be
// allocated) gives no separations: today's print said nothing.
TEST_F(PrintRefusalsTest, ARefusedSeparationSaysSo) {
  RunMainWindow([this](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
    image::ImageState().pixelGrid.Allocate(2, 2); // smaller than the printed 40 x 30
    ui::script::reset();
    const std::string message = PrintAndTakeTheMessage(d);
    EXPECT_NE(message.find("could not be made"), std::string::npos) << message;
  });
}

// A pattern print whose stored shape is not in the library is refused,
// never printed with another shape.
TEST_F(PrintRefusalsTest, APatternShapeMissingFromTheLibraryIsNamed) {
  const auto lib = folders.root() / "shape.lib";
  patterntest::WriteLibrary(lib, {patterntest::MakeShape("Dot", {{{0, 0}, {1, 0}, {0.5f, 1}}})});
  WriteUserSetting("Active", "Shape Library", lib.string());
  WriteUserSetting("RIP Patten Setup", "Shape", "Butterfly_outline_large_v2");
  WriteUserSetting("RIP Patten Setup", "SizeX", "2"); // kept by the start-up
  RunMainWindow([this](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
    ui::setUserSlot(d, PatternPrintButton, PatternPrintModeSlot, 1);
    ui::script::reset();
    const std::string message = PrintAndTakeTheMessage(d);
    EXPECT_EQ(message, "Shape \"Butterfly_outline_large_v2\" is not in the shape library.\nUnable to print the pattern");
    ui::setUserSlot(d, PatternPrintButton, PatternPrintModeSlot, 0);
  });
}

} // namespace
