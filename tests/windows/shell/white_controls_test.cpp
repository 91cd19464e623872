// The white check boxes of the running main window, clicked as a user
// would, and the trackbar value labels.
#include "main_window_fixture.h"

#include "shell/language/language_texts.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/slider_labels.h"
#include "windows/shell/window/white_controls.h"
#include "ui/control_values.h"
#include "ui/controls.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

// Print White off and on again makes the white boxes usable (they start
// disabled); then Threshold on gives the threshold trackbar.
void OpenWhiteControls(ui::Dialog d) {
  ASSERT_TRUE(ui::user::click(d, PrintWhiteCheck));
  ASSERT_TRUE(ui::user::click(d, PrintWhiteCheck));
  // The two clicks must leave Print White checked; otherwise the steps after this would act on a
  // disabled group.
  ASSERT_TRUE(ui::isChecked(d, PrintWhiteCheck));
  ASSERT_TRUE(ui::user::click(d, ThresholdOnCheck));
  ASSERT_TRUE(ui::isEnabled(d, WhiteThresholdTrackbar));
}

void SelectMedium(ui::Dialog d, int textNumber) {
  // The medium is found by the exact language text, and the ASSERT stops before selectItem could
  // be called with -1 when the text is missing.
  const int item = ui::findItemExact(d, MediaTypeCombo, Text(textNumber));
  ASSERT_GE(item, 0);
  ASSERT_TRUE(ui::user::selectItem(d, MediaTypeCombo, item));
}

} // namespace

TEST_F(MainWindowTest, PrintCmyOffParksTheThresholdAndOnBringsItBack) {
  // The parked value is cleared so that no threshold from an earlier test comes back when Print
  // CMY is switched on again.
  ParkedThreshold().clear();
  RunMainWindow([](ui::Dialog d) {
    OpenWhiteControls(d);
    ASSERT_TRUE(ui::user::moveTrackbar(d, WhiteThresholdTrackbar, 60));
    ASSERT_EQ(ui::text(d, WhiteThresholdValueLabel), " 60%");

    ASSERT_TRUE(ui::user::click(d, PrintCmyCheck)); // white only
    // White-only printing moves the threshold to 93, and its label reads "93%" with no leading
    // space, unlike the " 60%" that moving the slider gave.
    EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), "93%");
    EXPECT_EQ(ui::position(d, WhiteThresholdTrackbar), 93);
    EXPECT_TRUE(ui::isChecked(d, PrintWhiteCheck));
    EXPECT_TRUE(ui::isChecked(d, ThresholdOnCheck));
    EXPECT_TRUE(ui::isChecked(d, DisplayWhiteCheck));
    EXPECT_TRUE(ui::isEnabled(d, WhiteDensityTrackbar));
    EXPECT_NE(ui::statusText(d, StatusBar, 0).find("can not be printed to the screen"), std::string::npos);

    // Print CMY on again restores the parked 60 and turns off Threshold and Display White.
    ASSERT_TRUE(ui::user::click(d, PrintCmyCheck));
    EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), " 60%");
    EXPECT_EQ(ui::position(d, WhiteThresholdTrackbar), 60);
    EXPECT_FALSE(ui::isChecked(d, ThresholdOnCheck));
    EXPECT_FALSE(ui::isChecked(d, DisplayWhiteCheck));
    EXPECT_FALSE(ui::isEnabled(d, WhiteThresholdTrackbar));
    // The tip stays until something else replaces it.
    EXPECT_NE(ui::statusText(d, StatusBar, 0).find("can not be printed"), std::string::npos);
  });
}

TEST_F(MainWindowTest, PrintWhiteOffLeavesNoCheckedBoxBehindADisabledOne) {
  ParkedThreshold().clear();
  RunMainWindow([](ui::Dialog d) {
    OpenWhiteControls(d);
    ASSERT_TRUE(ui::user::moveTrackbar(d, WhiteThresholdTrackbar, 40));
    ASSERT_TRUE(ui::user::click(d, PrintCmyCheck)); // white only: both boxes checked
    ASSERT_TRUE(ui::user::click(d, PrintWhiteCheck)); // white off ends white-only mode

    // With white off, Print CMY is checked again, so the colour part is still printed.
    EXPECT_TRUE(ui::isChecked(d, PrintCmyCheck));
    EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), " 40%");
    for (int id : {ThresholdOnCheck, DisplayWhiteCheck}) {
      SCOPED_TRACE(id);
      EXPECT_FALSE(ui::isEnabled(d, id));
      EXPECT_FALSE(ui::isChecked(d, id));
    }
    EXPECT_FALSE(ui::isEnabled(d, WhiteThresholdTrackbar));
    EXPECT_FALSE(ui::isEnabled(d, WhiteDensityTrackbar));
  });
}

TEST_F(MainWindowTest, DisplayWhiteAndThresholdFollowPrintWhite) {
  RunMainWindow([](ui::Dialog d) {
    OpenWhiteControls(d);
    ASSERT_TRUE(ui::user::click(d, DisplayWhiteCheck));
    EXPECT_TRUE(ui::isEnabled(d, WhiteDensityTrackbar));
    // Display White is clicked on and then off; only its first click is needed to enable the
    // density slider.
    ASSERT_TRUE(ui::user::click(d, DisplayWhiteCheck)); // off again: the density slider stays usable
    EXPECT_FALSE(ui::isChecked(d, DisplayWhiteCheck));
    EXPECT_TRUE(ui::isEnabled(d, WhiteDensityTrackbar));
    EXPECT_TRUE(ui::isChecked(d, ThresholdOnCheck)); // threshold kept as it was

    ASSERT_TRUE(ui::user::click(d, PrintWhiteCheck)); // white off with colour on
    EXPECT_FALSE(ui::isChecked(d, ThresholdOnCheck));
    EXPECT_FALSE(ui::isEnabled(d, ThresholdOnCheck));
    EXPECT_TRUE(ui::isEnabled(d, DisplayWhiteCheck));
    // The click is refused in effect: the box ends unchecked and the density slider disabled.
    ASSERT_TRUE(ui::user::click(d, DisplayWhiteCheck)); // without white toner it cannot stay on
    EXPECT_FALSE(ui::isChecked(d, DisplayWhiteCheck));
    EXPECT_FALSE(ui::isEnabled(d, WhiteDensityTrackbar));
  });
}

TEST_F(MainWindowTest, AMediumWithoutWhiteEndsWhiteOnlyPrinting) {
  ParkedThreshold().clear();
  RunMainWindow([](ui::Dialog d) {
    OpenWhiteControls(d);
    ASSERT_TRUE(ui::user::click(d, PrintCmyCheck));
    SelectMedium(d, 102); // no white toner on this paper

    // The medium without white clears Print White and loads its own threshold of 50, replacing the
    // threshold that white-only mode had set.
    EXPECT_FALSE(ui::isChecked(d, PrintWhiteCheck));
    EXPECT_TRUE(ui::isChecked(d, PrintCmyCheck)); // otherwise nothing would print
    EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), "50%"); // the medium's threshold
    for (int id : {ThresholdOnCheck, DisplayWhiteCheck}) EXPECT_FALSE(ui::isChecked(d, id)) << id;

    // A medium that uses white and Threshold sets both boxes again and its own 70.
    SelectMedium(d, 119); // white with Threshold on
    EXPECT_TRUE(ui::isChecked(d, ThresholdOnCheck));
    EXPECT_TRUE(ui::isEnabled(d, ThresholdOnCheck));
    EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), "70%");
  });
}

TEST(SliderLabelTextTest, PositionOrCentredPercent) {
  // Threshold and density show the position itself with a leading space; brightness and contrast
  // are centred, and the tested pairs fit (position - 50) × 2, so 40 gives -20, 100 gives " 100"
  // and 0 gives -100.
  EXPECT_EQ(SliderLabelText(WhiteThresholdTrackbar, 60), " 60%");
  EXPECT_EQ(SliderLabelText(WhiteDensityTrackbar, 0), " 0%");
  EXPECT_EQ(SliderLabelText(BrightnessTrackbar, 40), "-20%");
  EXPECT_EQ(SliderLabelText(ContrastTrackbar, 100), " 100%");
  EXPECT_EQ(SliderLabelText(ContrastTrackbar, 0), "-100%");
}

TEST_F(MainWindowTest, TrackbarLabelsFollowDragsStepsAndResets) {
  RunMainWindow([](ui::Dialog d) {
    ASSERT_TRUE(ui::user::moveTrackbar(d, BrightnessTrackbar, 40));
    EXPECT_EQ(ui::text(d, BrightnessValueLabel), "-20%");
    ASSERT_TRUE(ui::user::scroll(d, ContrastTrackbar, ui::scroll::PageUp)); // page size 5
    // Contrast starts at 50; PageUp moves it by the page size of 5 to 45, which is (45 - 50) × 2 =
    // -10.
    EXPECT_EQ(ui::text(d, ContrastValueLabel), "-10%");
    ASSERT_TRUE(ui::user::scroll(d, ContrastTrackbar, ui::scroll::Bottom));
    EXPECT_EQ(ui::text(d, ContrastValueLabel), " 100%");
    ASSERT_TRUE(ui::user::scroll(d, BrightnessTrackbar, ui::scroll::LineDown));
    // LineDown moves brightness from 40 to 41, which is (41 - 50) × 2 = -18.
    EXPECT_EQ(ui::text(d, BrightnessValueLabel), "-18%");

    ASSERT_TRUE(ui::user::click(d, ContrastResetButton));
    // A reset puts the slider back at 50 and writes "0%" with no leading space.
    EXPECT_EQ(ui::text(d, ContrastValueLabel), "0%");
    EXPECT_EQ(ui::position(d, ContrastTrackbar), 50);
    ASSERT_TRUE(ui::user::click(d, BrightnessResetButton));
    EXPECT_EQ(ui::text(d, BrightnessValueLabel), "0%");

    // Print White off and on again enables the white sliders, so that the density slider can be
    // moved.
    ASSERT_TRUE(ui::user::click(d, PrintWhiteCheck));
    ASSERT_TRUE(ui::user::click(d, PrintWhiteCheck));
    ASSERT_TRUE(ui::user::moveTrackbar(d, WhiteDensityTrackbar, 97));
    EXPECT_EQ(ui::text(d, WhiteDensityValueLabel), " 97%");
  });
}
