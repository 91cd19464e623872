/*
 * Checks how ReadSeparationSettings turns dialog control texts and stored user settings into
 * SeparationSettings. Slider labels are read by their leading number. The black fuzz is read only
 * with black removal on. White-first order needs both a matching model and exact order text.
 * Medium class and pattern mode come from the media texts and mode flags. Each test builds a
 * TempFolders before any setting is read or written.
 */
#include "image/separation/separation_settings.h"

#include <gtest/gtest.h>

#include "shell/settings/settings_storage.h"
#include "support/temp_folders.h"

namespace image {
namespace {

SeparationControls Controls() {
  SeparationControls c;
  c.whiteDensityLabel = "97%";
  c.whiteThresholdLabel = "60%";
  c.brightnessLabel = "-20%";
  // A label with no leading number reads as 0, which the contrast check below expects.
  c.contrastLabel = "no number";
  c.mediaTypeText = "Transfer paper";
  c.foilMediaText = "Hot stamp foil";
  // Under this model a stored "WF" order is not honoured, as the toner-order test shows.
  c.printerModel = "C711WT";
  return c;
}

TEST(SeparationSettings, LabelsReadByTheirLeadingNumber) {
  testsupport::TempFolders folders;
  const SeparationSettings s = ReadSeparationSettings(Controls());
  EXPECT_EQ(s.whiteDensity, 97);
  EXPECT_EQ(s.whiteThreshold, 60);
  EXPECT_EQ(s.brightness, -20);
  EXPECT_EQ(s.contrast, 0);
  EXPECT_EQ(s.medium, MediumClass::Other);
  EXPECT_EQ(s.tonerOrder, TonerOrder::WhiteLast);
  EXPECT_FALSE(s.patternMode);
  EXPECT_EQ(s.foilPercent, 88);
}

TEST(SeparationSettings, FuzzIsReadOnlyWithBlackRemoval) {
  testsupport::TempFolders folders;
  // The stored tolerance of 5 stays unread, and blackFuzz stays 0, until blackRemoval is set.
  shell::WriteUserSetting("Active", "BLACK Removal Fuzzy", "5");
  SeparationControls c = Controls();
  EXPECT_EQ(ReadSeparationSettings(c).blackFuzz, 0);
  c.blackRemoval = true;
  EXPECT_EQ(ReadSeparationSettings(c).blackFuzz, 5);
}

TEST(SeparationSettings, WhiteFirstNeedsTheModelAndTheExactOrderText) {
  testsupport::TempFolders folders;
  SeparationControls c = Controls();
  shell::WriteUserSetting("Active", "T_ORDER", "WF");
  EXPECT_EQ(ReadSeparationSettings(c).tonerOrder, TonerOrder::WhiteLast); // C711WT
  // Only after the model changes does "WF" give WhiteFirst; lower-case "wf" then falls back to
  // WhiteLast.
  c.printerModel = "Pro8432WT";
  EXPECT_EQ(ReadSeparationSettings(c).tonerOrder, TonerOrder::WhiteFirst);
  shell::WriteUserSetting("Active", "T_ORDER", "wf");
  EXPECT_EQ(ReadSeparationSettings(c).tonerOrder, TonerOrder::WhiteLast);
}

TEST(SeparationSettings, MediumClassAndPatternMode) {
  testsupport::TempFolders folders;
  SeparationControls c = Controls();
  c.filmMediaFlag = 1;
  EXPECT_EQ(ReadSeparationSettings(c).medium, MediumClass::Film);
  c.mediaTypeText = "Hot stamp foil";
  // The foil text gives Foil even while the film flag is still 1.
  EXPECT_EQ(ReadSeparationSettings(c).medium, MediumClass::Foil); // foil wins
  c.mediaTypeText = "Hot stamp foil ";
  c.filmMediaFlag = 0;
  EXPECT_EQ(ReadSeparationSettings(c).medium, MediumClass::Other); // exact match only
  // Only the value 1 turns pattern mode on; 2 leaves it off.
  c.patternPrintMode = 1;
  EXPECT_TRUE(ReadSeparationSettings(c).patternMode);
  c.patternPrintMode = 2;
  EXPECT_FALSE(ReadSeparationSettings(c).patternMode);
}

} // namespace
} // namespace image
