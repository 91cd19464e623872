#include "image/curves/tone_curves.h"
#include "image/grids/image_state.h"
#include "platform/number_forms.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "windows/shell/page_setup/size_fields.h"
#include "windows/shell/settings/settings_to_controls.h"
#include "windows/shell/window/main_window_ids.h"

namespace shell {

namespace {

struct UnitShow {
  int text;         // label text number
  double perInch;   // units per inch (points are divided by 72 after)
  const char* mask; // size fields
};

UnitShow UnitShownFor(int unitCode) {
  if (unitCode == 2) return {2, 1, "#.###"};
  if (unitCode == 1) return {3, 2.54, "#.##"};
  return {4, 25.4, "#.#"};
}

// The label shows what the trackbar holds: a stored value beyond the
// slider's range is shown, and printed, at the end of the range.
void SetSlider(ui::Dialog d, int trackbar, int valueLabel, int percent) {
  ui::setPosition(d, trackbar, percent);
  ui::setText(d, valueLabel, platform::PlainNumber(ui::position(d, trackbar)) + "%");
}

} // namespace

void ApplySettingsToControls(ui::Dialog d, const StartupSettings& s) {
  SetSlider(d, WhiteDensityTrackbar, WhiteDensityValueLabel, s.whiteDensityPercent);
  SetSlider(d, WhiteThresholdTrackbar, WhiteThresholdValueLabel, s.whiteThresholdPercent);
  ui::setChecked(d, ThresholdOnCheck, s.thresholdOn != 0);
  ui::setChecked(d, PrintWhiteCheck, s.printWhite != 0);
  ui::setChecked(d, DisplayWhiteCheck, s.displayWhite != 0);
  if (ReadUserSetting("Active", "T_ORDER").empty()) WriteUserSetting("Active", "T_ORDER", "WL");

  const UnitShow unit = UnitShownFor(s.unitCode);
  ui::setText(d, UnitLabel, Text(unit.text));
  ui::setText(d, XSizeEdit, platform::MaskNumber(Page().printWidthPt * unit.perInch / 72, unit.mask));
  ui::setText(d, YSizeEdit, platform::MaskNumber(Page().printHeightPt * unit.perInch / 72, unit.mask));

  if (image::ImageState().imageLoaded) FillGridsFromWindow(d);
  image::BuildCurveTables(image::CurrentToneCurves());
  ui::repaintNow(d);
}

} // namespace shell
