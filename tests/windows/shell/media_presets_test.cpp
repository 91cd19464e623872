/*
 * Tests how picking a medium in the media type combo sets up the page window. MediaListOrder and
 * SetMediaTypeComboTexts decide which texts the combo lists, and in what order. ApplyMediaType
 * then sets the tray, the mirror and white checks, the threshold controls and the stored margins
 * from the chosen text and printer model. It returns the medium number, and each test traces those
 * effects case by case. State carries over between calls: a later Apply has to undo what an
 * earlier one set, such as black removal or replaced margins.
 */
#include "shell/page_setup/media_presets.h"

#include "page_preview_fixture.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_storage.h"
#include "windows/shell/page_setup/media_presets_apply.h"

namespace pagetest {
namespace {

// The full order has 29 ids, and passing false drops only 199 while every other id keeps its
// place.
TEST(MediaPresetTable, ListOrderWithAndWithoutTheDarkFoil) {
  const std::vector<int> full = {101, 114, 115, 194, 199, 119, 196, 198, 257, 118, 117, 195, 116, 120, 113,
                                 141, 142, 170, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};
  EXPECT_EQ(MediaListOrder(true), full);
  std::vector<int> without = full;
  std::erase(without, 199);
  EXPECT_EQ(MediaListOrder(false), without);
}

class MediaPresets : public PageWindowTest {
protected:
  // Applies the medium whose language text has the given id, on a C711WT unless told otherwise,
  // and returns the number ApplyMediaType reports.
  int Apply(int text, const char* model = "C711WT") { return ApplyMediaType(d, Text(text), model); }
  // The tray combo's selection is 0-based, so this returns 1 for the first of its three items.
  int Tray() { return ui::selection(d, TrayCombo) + 1; }
};

TEST_F(MediaPresets, ComboHoldsTheTextsAndASecondFillChangesNothing) {
  SetMediaTypeComboTexts(d);
  // A second fill must not append again: the count stays 29, not 58.
  SetMediaTypeComboTexts(d);
  ASSERT_EQ(ui::itemCount(d, MediaTypeCombo), 29);
  EXPECT_EQ(ui::itemText(d, MediaTypeCombo, 0), Text(101));
  EXPECT_EQ(ui::itemText(d, MediaTypeCombo, 4), Text(199));
  EXPECT_EQ(ui::itemText(d, MediaTypeCombo, 28), Text(112));

  // Once text 199 reads differently, a fresh fill leaves it out, so item 4 becomes 119, the next
  // id in the order.
  LanguageTexts()[199] = "QLM UK Q Foil";
  ui::clearItems(d, MediaTypeCombo);
  SetMediaTypeComboTexts(d);
  EXPECT_EQ(ui::itemCount(d, MediaTypeCombo), 28);
  EXPECT_EQ(ui::itemText(d, MediaTypeCombo, 4), Text(119));
}

TEST_F(MediaPresets, CommonRowsSetTrayMirrorWhiteAndTip) {
  // Each case gives the expected tray, whether the tray combo is disabled, and the mirror and
  // print white checks.
  struct Case { int text; int tray; bool locked, mirror, white; };
  const Case cases[] = {
      {101, 1, false, false, true}, {102, 1, false, false, false}, {108, 2, true, false, false},
      {114, 2, false, true, false}, {194, 3, false, true, true},   {142, 2, false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Apply(c.text), c.text);
    EXPECT_EQ(Tray(), c.tray) << c.text;
    EXPECT_EQ(!ui::isEnabled(d, TrayCombo), c.locked) << c.text;
    EXPECT_EQ(ui::isChecked(d, MirrorCheck), c.mirror) << c.text;
    EXPECT_EQ(ui::isChecked(d, PrintWhiteCheck), c.white) << c.text;
    EXPECT_EQ(ui::userSlot(d, MediaTypeCombo, MediaTextNumberSlot), c.text);
    // The display white check is enabled exactly when the medium turns print white on, while print
    // white itself stays enabled in every case.
    EXPECT_EQ(ui::isEnabled(d, DisplayWhiteCheck), c.white) << c.text;
    EXPECT_TRUE(ui::isEnabled(d, PrintWhiteCheck)) << c.text;
  }
  // Checked by 142, the last case in the loop; applying 101 afterwards must clear it again.
  EXPECT_TRUE(ui::isChecked(d, BlackRemovalCheck)); // 142
  EXPECT_TRUE(ui::isChecked(d, ThresholdOnCheck));
  Apply(101);
  EXPECT_FALSE(ui::isChecked(d, BlackRemovalCheck));
}

TEST_F(MediaPresets, ThresholdValuesAndFilmFlag) {
  Apply(257);
  EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), "98%");
  EXPECT_EQ(ui::position(d, WhiteThresholdTrackbar), 98);
  EXPECT_EQ(ui::text(d, WhiteDensityValueLabel), "100%");
  // 257 sets the film flag and 194 clears it, so the flag follows each medium rather than
  // sticking.
  EXPECT_EQ(ui::userSlot(d, BackgroundRemovalCheck, FilmMediaFlagSlot), 1);
  Apply(194);
  EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), "60%");
  EXPECT_EQ(ui::userSlot(d, BackgroundRemovalCheck, FilmMediaFlagSlot), 0);
  Apply(118);
  EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), "50%");
  // With 118 on a C711WT the threshold is switched off and its trackbar disabled; compare the
  // Pro8432WT case below.
  EXPECT_FALSE(ui::isEnabled(d, WhiteThresholdTrackbar));
  EXPECT_FALSE(ui::isChecked(d, ThresholdOnCheck));
}

TEST_F(MediaPresets, FoilDisablesColourAndWhiteControls) {
  Apply(198);
  EXPECT_FALSE(ui::isEnabled(d, PrintCmyCheck));
  EXPECT_FALSE(ui::isChecked(d, PrintWhiteCheck));
  EXPECT_TRUE(ui::isEnabled(d, PrintWhiteCheck));
  EXPECT_FALSE(ui::isEnabled(d, WhiteDensityTrackbar));
  EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), "59%");
  Apply(101);
  EXPECT_TRUE(ui::isEnabled(d, PrintCmyCheck));
}

// The same medium, 106, leaves the tray free on a Pro8432WT but locks it on a C711WT.
TEST_F(MediaPresets, TrayLockDependsOnThe8432WT) {
  Apply(106, "Pro8432WT");
  EXPECT_TRUE(ui::isEnabled(d, TrayCombo));
  Apply(106, "C711WT");
  EXPECT_FALSE(ui::isEnabled(d, TrayCombo));
}

TEST_F(MediaPresets, WhiteFirstModeComesFromTheAllUsersFile) {
  Apply(102, "Pro8432WT");
  EXPECT_FALSE(ui::isChecked(d, PrintWhiteCheck));
  // A T_ORDER of WF in the all-users settings turns print white on for 102; WL turns it off again.
  WriteCommonSetting("Active", "T_ORDER", "WF");
  Apply(102, "Pro8432WT");
  EXPECT_TRUE(ui::isChecked(d, PrintWhiteCheck));
  Apply(198, "Pro8432WT"); // the hot-stamp foil never prints white
  EXPECT_FALSE(ui::isChecked(d, PrintWhiteCheck));
  Apply(118, "Pro8432WT");
  EXPECT_TRUE(ui::isEnabled(d, WhiteThresholdTrackbar));
  WriteCommonSetting("Active", "T_ORDER", "WL");
  Apply(102, "Pro8432WT");
  EXPECT_FALSE(ui::isChecked(d, PrintWhiteCheck));
}

TEST_F(MediaPresets, DarkFoilReplacesMarginsAndTheNextMediumRestoresThem) {
  // The default margins are 1296 top, left and right and 1307 bottom, in hundredths of a point, as
  // the printable size checks below confirm.
  WriteDefaultMargins();
  ui::addItem(d, PaperSizeCombo, "A3");
  ui::setSelection(d, PaperSizeCombo, 0);
  Apply(199);
  // The replacement margins depend on the paper: A3 gets 3912 and 3855, while A4 below gets 3855
  // and 2834. The old margins go to the Backup keys.
  EXPECT_EQ(ui::userSlot(d, StatusBar, MarginsReplacedFlagSlot), 1);
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "3912");
  EXPECT_EQ(ReadUserSetting("Active", "Left Margin"), "3855");
  EXPECT_EQ(ReadUserSetting("Active", "Right Margin"), "3855");
  EXPECT_EQ(ReadUserSetting("Active", "Bottom Margin"), "3912");
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin Backup"), "1296");
  EXPECT_EQ(ReadUserSetting("Active", "Bottom Margin Backup"), "1307");

  // A second 199 first restores the backup and then backs up again, so the backup still holds the
  // first margins, with the extra digits the restore writes.
  Apply(199); // again: restores first, so the backup keeps the first margins
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin Backup"), "1296.0000038147");

  Apply(101);
  EXPECT_EQ(ui::userSlot(d, StatusBar, MarginsReplacedFlagSlot), 0);
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "1296.0000038147");
  // Restored, the printable width is 595 - 2 x 12.96 and the height 842 - 12.96 - 13.07.
  EXPECT_NEAR(Page().printableWidthPt, 595 - 2 * 12.96, 1e-3);
  EXPECT_NEAR(Page().printableHeightPt, 842 - 12.96 - 13.07, 1e-3);

  ui::clearItems(d, PaperSizeCombo);
  ui::addItem(d, PaperSizeCombo, "A4");
  ui::setSelection(d, PaperSizeCombo, 0);
  Apply(199);
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "3855");
  EXPECT_EQ(ReadUserSetting("Active", "Left Margin"), "2834");
}

// A backup that a damaged or hand-edited settings file left unusable gives
// the default margins back, or none on a paper too small for those: the
// printable area afterwards always lies within the paper and is above 0.
TEST_F(MediaPresets, AnUnusableBackupGivesUsableMargins) {
  // Each case gives a paper size, the four backup texts to write, and the margins that must be
  // stored after the restore.
  struct Case {
    const char* name;
    int paperWidth, paperHeight;
    std::array<const char*, 4> backup; // top, left, right, bottom
    std::array<const char*, 4> margins;
  };
  // On 595 x 842 every unusable backup falls back to these defaults. On 20 x 20 they do not fit,
  // so all margins become 0.
  const std::array<const char*, 4> defaults{"1296", "1296", "1296", "1307"};
  const Case cases[] = {
      {"negative", 595, 842, {"-5000", "1296", "1296", "1307"}, defaults},
      {"not finite", 595, 842, {"1296", "1e39", "1296", "1307"}, defaults},
      {"wider than the paper", 595, 842, {"1296", "30000", "30000", "1307"}, defaults},
      {"taller than the paper", 595, 842, {"42100", "1296", "1296", "42100"}, defaults},
      {"missing", 595, 842, {"", "", "", ""}, defaults},
      {"one side missing", 595, 842, {"1500", "", "1500", "1500"}, defaults},
      {"paper too small for the defaults", 20, 20, {"-100", "0", "0", "0"}, {"0", "0", "0", "0"}},
  };
  const char* sides[] = {"Top Margin", "Left Margin", "Right Margin", "Bottom Margin"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page().paperWidthPt = c.paperWidth;
    Page().paperHeightPt = c.paperHeight;
    // Marks the margins as replaced, so that applying 101 restores them from the backup keys.
    ui::setUserSlot(d, StatusBar, MarginsReplacedFlagSlot, 1);
    // An empty text writes an empty value, which the missing cases rely on.
    for (int i = 0; i < 4; ++i) WriteUserSetting("Active", std::string(sides[i]) + " Backup", c.backup[i]);
    Apply(101);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadUserSetting("Active", sides[i]), c.margins[i]) << sides[i];
    EXPECT_GT(Page().printableWidthPt, 0);
    EXPECT_LE(Page().printableWidthPt, c.paperWidth);
    EXPECT_GT(Page().printableHeightPt, 0);
    EXPECT_LE(Page().printableHeightPt, c.paperHeight);
  }
}

// An unknown text returns 0 and keeps 114 in the number slot, but the tray ends enabled and the
// mirror check, which 114 had set, unchecked.
TEST_F(MediaPresets, UnknownTextKeepsTheMediumNumber) {
  Apply(114);
  EXPECT_EQ(ApplyMediaType(d, "no such medium", "C711WT"), 0);
  EXPECT_EQ(ui::userSlot(d, MediaTypeCombo, MediaTextNumberSlot), 114);
  EXPECT_TRUE(ui::isEnabled(d, TrayCombo));
  EXPECT_FALSE(ui::isChecked(d, MirrorCheck));
}

} // namespace
} // namespace pagetest
