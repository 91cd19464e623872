#include "image/curves/tone_curves.h"
#include "platform/number_forms.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/media_presets.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/media_presets_apply.h"
#include "windows/shell/page_setup/size_fields.h"
#include "windows/shell/settings/settings_to_controls.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"

namespace shell {

namespace {

std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

void ResetWhiteControls(ui::Dialog d) {
  ui::setPosition(d, WhiteThresholdTrackbar, 50);
  ui::setText(d, WhiteThresholdValueLabel, "50%");
  ui::setText(d, WhiteDensityValueLabel, "100%");
  ui::setPosition(d, WhiteDensityTrackbar, 100);
  ui::setText(d, CopiesEdit, "1");
  ui::setChecked(d, DisplayWhiteCheck, false);
  ui::setChecked(d, PrintWhiteCheck, false);
  ui::setChecked(d, ThresholdOnCheck, false);
  ui::setChecked(d, PrintCmyCheck, true);
}

void WriteDefaultPageSettings() {
  WriteUserSetting("Active", "Top Margin", "1296");
  WriteUserSetting("Active", "Left Margin", "1296");
  WriteUserSetting("Active", "Right Margin", "1296");
  WriteUserSetting("Active", "Bottom Margin", "1307");
  WriteUserSetting("Active", "Zup I Sheet", "0");
  WriteUserSetting("Others", "RightHand", "1");
  WriteUserSetting("Others", "LeftHand", "0");
}

} // namespace

void LoadDefaultSettings(ui::Dialog d) {
  WriteUserSetting("Active", "T_ORDER", "WL");
  ui::setImage(d, LogoImage, resources::Bitmap(103));
  image::ParseCurvesHex(image::CurrentToneCurves(), image::kWhiteLastCurvesText);
  ResetWhiteControls(d);
  // With an image loaded its rotation stays.
  if (ui::caption(d).find(" - " + Text(1)) != std::string::npos) ui::setChecked(d, RotateCheck, false);
  WriteDefaultPageSettings();
  // The defaults stand in for the margins a foil's preset backed up, so
  // those are not brought back when the foil is left; a foil shown backs
  // up the defaults instead.
  ui::setUserSlot(d, StatusBar, MarginsReplacedFlagSlot, 0);
  const int tray = ui::findItem(d, TrayCombo, Trimmed(Text(122)));
  ui::setSelection(d, TrayCombo, tray >= 0 ? tray : 0);
  ApplyMediaType(d, ui::text(d, MediaTypeCombo), PrinterModel());
  // The margins are the defaults, or the preset's when it replaced them.
  FollowStoredMargins(d);
  WriteDefaultSettings();
  // The defaults store millimetres; what is shown and typed follows.
  ShowDisplayUnit(d);
  // The grids and the preview follow at the end of the command that reset
  // (RedrawFromWindow): a reset after a failed load runs while the box that
  // asked for the load may still show the click that failed.
}

} // namespace shell
