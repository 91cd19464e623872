/*
 * Handles the scroll codes of the four spinners beside the page preview. Copies, across and down
 * read their edit as a whole number, step it through the core step functions and write it back.
 * Across and down also need a loaded image and redraw the preview. The zoom spinner steps the
 * print size by an amount that grows with quick repeated clicks. It then updates the zoom, size
 * and dpi fields and the shared page geometry.
 */
#include "windows/shell/page_setup/copy_spinners.h"

#include "image/grids/image_state.h"
#include "image/loading/size_field_text.h"
#include "platform/number_forms.h"
#include "shell/page_setup/copy_spinners_core.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_in_force.h"
#include "ui/controls.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/page_setup/size_fields.h"
#include "windows/shell/window/main_window_ids.h"

#include <chrono>
#include <string>

namespace shell {
namespace {

// Rounds the edit's leading number half to even; a value outside ±1e15, or NaN, gives 0 so the
// cast cannot overflow. For example, "2.5" gives 2.
long long FieldCount(ui::Dialog d, int id) {
  const double v = platform::RoundHalfEven(platform::LeadingNumber(ui::text(d, id)));
  if (!(v > -1e15 && v < 1e15)) return 0;
  return static_cast<long long>(v);
}

// One acceleration state for the whole program, kept between clicks so that quick repeats can be
// recognised.
ZoomAcceleration& Acceleration() {
  static ZoomAcceleration zoom;
  return zoom;
}

void StepCopyLayout(ui::Dialog d, int code, int countEdit, int sizeEdit, float printablePt) {
  if (!image::ImageState().imageLoaded) return;
  // The size edit is in the unit in force; the factor turns it into points to compare with the
  // printable length.
  const double sizePt = platform::LeadingNumber(ui::text(d, sizeEdit)) * CopyUnitFactor(UnitInForce());
  const long long n = StepCopiesAcross(FieldCount(d, countEdit), code, sizePt, printablePt);
  ui::setText(d, countEdit, std::to_string(n));
  DrawPagePreview(d);
}

} // namespace

void CopiesSpinProc(ui::Dialog mainDialog, int code) {
  // The copy count steps whether or not an image is loaded, and the preview is not redrawn.
  const long long n = StepCopies(FieldCount(mainDialog, CopiesEdit), code);
  ui::setText(mainDialog, CopiesEdit, std::to_string(n));
}

void XCopySpinProc(ui::Dialog mainDialog, int code) {
  StepCopyLayout(mainDialog, code, XCopyEdit, XSizeEdit, Page().printableWidthPt);
}

void YCopySpinProc(ui::Dialog mainDialog, int code) {
  StepCopyLayout(mainDialog, code, YCopyEdit, YSizeEdit, Page().printableHeightPt);
}

void ZoomSpinProc(ui::Dialog mainDialog, int code) {
  ui::Dialog d = mainDialog;
  ZoomInputs in;
  in.code = code;
  in.across = FieldCount(d, XCopyEdit);
  in.down = FieldCount(d, YCopyEdit);
  in.autoTile = ui::isChecked(d, AutoTileCheck);
  const std::string unit = UnitInForce();
  // The step size comes from the time of this click, measured as seconds since midnight.
  in.step = Acceleration().Step(SecondsSinceMidnight(std::chrono::system_clock::now()));
  const image::State& state = image::ImageState();
  // Only the arrow codes 0 and 1 resize; other codes, such as end of scroll, only redraw.
  if ((code == 0 || code == 1) && state.imageLoaded) {
    PageGeometry& page = Page();
    in.printWidthPt = page.printWidthPt;
    in.printHeightPt = page.printHeightPt;
    in.printableWidthPt = page.printableWidthPt;
    in.printableHeightPt = page.printableHeightPt;
    const ZoomResult r = ZoomStep(in);
    // A step that changes nothing leaves the fields and the preview as they were.
    if (!r.changed) return;
    const double w0 = platform::RoundHalfEven(page.printWidthPt);
    // Zoom scales by new width over rounded old width. For example, zoom 1.0, old 288 pt and new
    // 360 pt give 1.25.
    page.zoomFactor = static_cast<float>(page.zoomFactor * r.widthPt / w0);
    ui::setText(d, ZoomEdit, platform::MaskNumber(100.0 * page.zoomFactor, "#.#%"));
    ui::setText(d, XSizeEdit, image::SizeFieldText(static_cast<float>(r.widthPt), unit));
    ui::setText(d, YSizeEdit, image::SizeFieldText(static_cast<float>(r.heightPt), unit));
    // dpi is pixels across divided by inches, with inches as points over 72. For example, 1200 px
    // over 288 pt (4 in) gives 300.
    ui::setText(d, DpiEdit, platform::MaskNumber(state.imageWidthPx / (r.widthPt / 72.0), "#.##"));
    // The new size becomes the page's print size, which the next step and the preview read.
    page.printHeightPt = static_cast<float>(r.heightPt);
    page.printWidthPt = static_cast<float>(r.widthPt);
  }
  DrawPagePreview(d);
}

} // namespace shell
