/*
 * Turns the printer model in use into main-window controls by testing whether the model text
 * contains a given part. Models containing "920" or "9420" get a ticked FaceUp Exit check box.
 * Models containing "8432" get the toner-order curves, logo and menu command. FollowPrinterModel
 * runs these steps, together with the family slot, the paper list and the shown medium, for a
 * model chosen after the window is built.
 */
#include "windows/shell/window/printer_model_controls.h"

#include <string>
#include <string_view>

#include "image/curves/tone_curves.h"
#include "print/printer/printer_model.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"
#include "windows/shell/window/main_control_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"

namespace shell {

namespace {

bool ModelHas(std::string_view part) { return PrinterModel().find(part) != std::string::npos; }

} // namespace

void AddFaceUpExitCheck(ui::Dialog d) {
  // The exists test lets FollowPrinterModel call this again after start-up without adding a second
  // box.
  if (!(ModelHas("920") || ModelHas("9420")) || ui::exists(d, FaceUpExitCheck)) return;
  ui::addCheckBox(d, FaceUpExitCheck, Text(154), {140, 327, 100, 20});
  ui::setChecked(d, FaceUpExitCheck, true);
}

bool ApplyTonerOrderOfModel(ui::Dialog d) {
  if (!ModelHas("8432")) return false;
  // Only a stored value of exactly "WF" gives white-first; a missing or other value gives the
  // white-last curves and bitmap 103.
  const bool whiteFirst = ReadUserSetting("Active", "T_ORDER") == "WF";
  image::ParseCurvesHex(image::CurrentToneCurves(), whiteFirst ? image::kWhiteFirstCurvesText : image::kWhiteLastCurvesText);
  const raster::BitmapBits logo = resources::Bitmap(whiteFirst ? 106 : 103);
  ui::setImage(d, LogoImage, logo);
  ui::setMenuItemEnabled(d, CmdTonerOrder, true);
  return true;
}

void FollowPrinterModel(ui::Dialog d) {
  ui::setUserSlot(d, PrintButton, PrinterFamilySlot, print::PrinterFamilyOf(PrinterModel()));
  AddFaceUpExitCheck(d);
  ApplyTonerOrderOfModel(d);
  // The paper list is refilled for the new model before the shown medium is applied to it.
  RefreshPaperSizeList(d, PrinterModel(), ShownCustomPaper(d));
  ApplyShownMedium(d);
}

} // namespace shell
