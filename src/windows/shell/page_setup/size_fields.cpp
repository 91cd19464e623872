/*
 * Keeps the print size fields and the image grids in step with the window. WriteSizeFields and
 * ShowDisplayUnit format the page's print width and height in a unit. FillGridsFromWindow rebuilds
 * the grids from the Mirror and Rotate boxes and the page's printable area. RefreshSizeFields and
 * FollowOrientationBoxes combine the two. Page() is the state they share: the grid fill may change
 * its print size, and each caller either keeps that size or writes its own back before the fields
 * are filled.
 */
#include "windows/shell/page_setup/size_fields.h"

#include "image/grids/image_grids.h"
#include "image/grids/image_state.h"
#include "image/loading/size_field_text.h"
#include "platform/number_forms.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/window/main_window_ids.h"

namespace shell {

void WriteSizeFields(ui::Dialog mainDialog) {
  const std::string unit = UnitInForce();
  ui::setText(mainDialog, XSizeEdit, image::SizeFieldText(Page().printWidthPt, unit));
  ui::setText(mainDialog, YSizeEdit, image::SizeFieldText(Page().printHeightPt, unit));
}

void ShowDisplayUnit(ui::Dialog mainDialog) {
  const std::string unit = UnitInForce();
  // Text numbers 2, 3 and 4 are the same unit labels the startup settings show for inches,
  // centimetres and millimetres.
  const int label = unit == "I" ? 2 : unit == "C" ? 3 : 4;
  // Only exactly "I" and "C" choose those units; anything else is mm.
  const std::string shown = label == 2 ? "I" : label == 3 ? "C" : "M";
  ui::setText(mainDialog, UnitLabel, Text(label));
  ui::setText(mainDialog, XSizeEdit, image::SizeFieldText(Page().printWidthPt, shown));
  ui::setText(mainDialog, YSizeEdit, image::SizeFieldText(Page().printHeightPt, shown));
}

void FillGridsFromWindow(ui::Dialog mainDialog) {
  PageGeometry& page = Page();
  image::GridFillInputs in;
  in.mirror = ui::isChecked(mainDialog, MirrorCheck);
  in.flip = image::ImageState().loadedFlipped;
  in.rotate = ui::isChecked(mainDialog, RotateCheck);
  in.printableWidthPt = page.printableWidthPt;
  in.printableHeightPt = page.printableHeightPt;
  // mainDialog is captured by value, so both callbacks stay valid for the whole fill.
  in.fitImageToPage = [mainDialog] { FitImageToPage(mainDialog); };
  in.progress = [mainDialog](int percent) { ui::setProgress(mainDialog, ProgressBar, percent); };
  image::FillImageGrids(image::ImageState(), page, in);
}

void RefreshSizeFields(ui::Dialog mainDialog) {
  PageGeometry& page = Page();
  // Taken before the fill, which may change the print size, and written back after it in whole
  // points: 287.5 pt rounds half to even to 288, and 288.5 pt also gives 288.
  const float width = static_cast<float>(platform::RoundHalfEven(page.printWidthPt));
  const float height = static_cast<float>(platform::RoundHalfEven(page.printHeightPt));
  FillGridsFromWindow(mainDialog);
  page.printHeightPt = height;
  page.printWidthPt = width;
  WriteSizeFields(mainDialog);
}

bool FollowOrientationBoxes(ui::Dialog mainDialog) {
  const image::State& state = image::ImageState();
  // With no picture there are no grids to refill, so nothing changes and false is returned.
  if (!state.imageLoaded) return false;
  const bool mirror = ui::isChecked(mainDialog, MirrorCheck);
  const bool rotate = ui::isChecked(mainDialog, RotateCheck);
  if (mirror == state.gridsMirrored && rotate == state.gridsRotated) return false;
  // A turn swaps the print size, so it is not kept as Mirror keeps it.
  if (rotate != state.gridsRotated) {
    FillGridsFromWindow(mainDialog);
    WriteSizeFields(mainDialog);
  } else {
    // Only Mirror changed, so the size from before the refill is kept.
    RefreshSizeFields(mainDialog);
  }
  return true;
}

} // namespace shell
