// The Enter key: copy counts limited to what fits, typed printed sizes.
#include "main_window_fixture.h"

#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/typed_sizes.h"

using namespace shell;
using shelltest::MainWindowTest;

TEST_F(MainWindowTest, EnterInACopyFieldLowersTheCountsToWhatFits) {
  RunMainWindow([](ui::Dialog d) {
    WriteUserSetting("Active", "Unit", "I");
    Page().printableWidthPt = 560;
    ui::setText(d, XSizeEdit, "1.54");
    ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, "9"));
    ASSERT_TRUE(ui::user::pressEnter(d));
    // With inches and 560 points printable, a 1.54-inch copy allows 4 across while 1.5 inches
    // below allows 5, so the typed 9 comes down to 4.
    EXPECT_EQ(ui::text(d, XCopyEdit), "4");
    EXPECT_EQ(ui::text(d, YCopyEdit), "1"); // no height to measure: one copy stays

    ui::setText(d, XSizeEdit, "1.5");
    ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, "9"));
    // Shift+Enter takes the typed count as it is; a later plain Enter applies the limit again.
    ASSERT_TRUE(ui::user::pressEnter(d, true)); // Shift: no limit
    EXPECT_EQ(ui::text(d, XCopyEdit), "9");
    ASSERT_TRUE(ui::user::pressEnter(d));
    EXPECT_EQ(ui::text(d, XCopyEdit), "5");

    // A count of 0 or an empty field is refused: the count before comes back.
    ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, "0"));
    ASSERT_TRUE(ui::user::pressEnter(d));
    // The refused 0 brings back 5, the count left by the previous Enter.
    EXPECT_EQ(ui::text(d, XCopyEdit), "5");
    ASSERT_TRUE(ui::user::typeText(d, YCopyEdit, ""));
    ASSERT_TRUE(ui::user::pressEnter(d));
    EXPECT_EQ(ui::text(d, YCopyEdit), "1");
  });
}

TEST_F(MainWindowTest, EnterInASizeFieldTakesTheSizeOrBringsThePreviousBack) {
  RunMainWindow([](ui::Dialog d) {
    WriteUserSetting("Active", "Unit", "C");
    Page().printWidthPt = 100;
    Page().printHeightPt = 50;
    ASSERT_TRUE(ui::user::typeText(d, XSizeEdit, "12a"));
    ASSERT_TRUE(ui::user::pressEnter(d));
    // "12a" is refused and both fields are filled from the page in centimetres with two decimals:
    // 100 pt is 100 / 72 × 2.54 = 3.53 and 50 pt is 1.76.
    EXPECT_EQ(ui::text(d, XSizeEdit), "3.53");
    EXPECT_EQ(ui::text(d, YSizeEdit), "1.76");

    ASSERT_TRUE(ui::user::typeText(d, XSizeEdit, "5"));
    ASSERT_TRUE(ui::user::pressEnter(d));
    // 5 cm is 5 / 2.54 × 72 = 141.73 pt; the height keeps the 2:1 ratio, so it becomes 70.87 pt,
    // shown as 2.50.
    EXPECT_EQ(ui::text(d, XSizeEdit), "5"); // kept as typed
    EXPECT_EQ(ui::text(d, YSizeEdit), "2.50");
    EXPECT_NEAR(Page().printWidthPt, 141.73, 0.01);

    ASSERT_TRUE(ui::user::typeText(d, YSizeEdit, "50")); // 1417 points: does not fit
    ASSERT_TRUE(ui::user::pressEnter(d));
    // The refused height brings back both sizes, now written with two decimals.
    EXPECT_EQ(ui::text(d, XSizeEdit), "5.00");
    EXPECT_EQ(ui::text(d, YSizeEdit), "2.50");
    EXPECT_NEAR(Page().printHeightPt, 70.87, 0.01);

    ASSERT_TRUE(ui::user::typeText(d, YSizeEdit, "0"));
    ASSERT_TRUE(ui::user::pressEnter(d));
    EXPECT_EQ(ui::text(d, YSizeEdit), "2.50");
  });
}

// With a zero print size there is no ratio to scale by, so the typed width stays as text and the
// height field keeps what it showed before.
TEST_F(MainWindowTest, EnterWithoutAPrintSizeChangesNoSizeField) {
  RunMainWindow([](ui::Dialog d) {
    Page().printWidthPt = 0;
    Page().printHeightPt = 0;
    const std::string height = ui::text(d, YSizeEdit);
    ASSERT_TRUE(ui::user::typeText(d, XSizeEdit, "12"));
    ASSERT_TRUE(ui::user::pressEnter(d));
    EXPECT_EQ(ui::text(d, XSizeEdit), "12");
    EXPECT_EQ(ui::text(d, YSizeEdit), height);
  });
}
