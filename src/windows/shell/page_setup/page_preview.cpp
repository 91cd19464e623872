#include "windows/shell/page_setup/page_preview.h"

#include "image/grids/image_state.h"
#include "image/preview/preview_render.h"
#include "platform/number_forms.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/page_preview_compose.h"
#include "shell/page_setup/page_preview_copies.h"
#include "shell/page_setup/page_preview_layout.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/page_setup/typed_sizes.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "windows/image/preview/preview_render_window.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/window/main_window_ids.h"

#include <string>

namespace shell {
namespace {

// The media whose preview shows the image through the page colour.
bool BlendsWithPage(int mediaTextNumber) {
  switch (mediaTextNumber) {
    case 114: case 115: case 194: case 196: case 116: case 120: return true;
    default: return false;
  }
}

void ShowResolutionAndZoom(ui::Dialog d) {
  const image::State& state = image::ImageState();
  PageGeometry& page = Page();
  const double dpi = page.printWidthPt > 0 ? state.imageWidthPx / (page.printWidthPt / 72.0) : 0;
  ui::setText(d, DpiEdit, platform::MaskNumber(dpi, "#.##"));
  ui::setTextColour(d, DpiEdit, dpi < 50 ? ui::rgb(255, 0, 0) : ui::rgb(0, 0, 0));
  ui::setStatusText(d, StatusBar, 1, "");
  const float across = ui::isChecked(d, RotateCheck) ? page.printHeightPt : page.printWidthPt;
  if (state.naturalWidthPt > 0) page.zoomFactor = across / state.naturalWidthPt;
  ui::setText(d, ZoomEdit, platform::MaskNumber(100.0 * page.zoomFactor, "#.#%"));
}

LayoutInputs ReadLayoutInputs(ui::Dialog d, PagePixels pagePx, image::PreviewSize copy) {
  const StoredMargins m = ReadStoredMargins();
  LayoutInputs in;
  in.paperWidthPt = Page().paperWidthPt;
  in.paperHeightPt = Page().paperHeightPt;
  in.pageWidthPx = pagePx.width;
  in.pageHeightPx = pagePx.height;
  in.topPt = m.top, in.leftPt = m.left, in.rightPt = m.right, in.bottomPt = m.bottom;
  in.copyWidthPx = copy.width;
  in.copyHeightPx = copy.height;
  in.autoTile = ui::isChecked(d, AutoTileCheck);
  in.optimalLayout = ui::isChecked(d, OptimalLayoutCheck);
  in.xCopies = platform::LeadingNumber(ui::text(d, XCopyEdit));
  in.yCopies = platform::LeadingNumber(ui::text(d, YCopyEdit));
  in.alignmentCode = static_cast<int>(ui::userSlot(d, AlignCentreOption, AlignmentCodeSlot));
  return in;
}

// A redraw shows the count it laid out but takes nothing from the user: a
// count typed and not entered stays typed, for Enter or the print to settle;
// any other count it lays out is the one in force. A typed text that Enter
// would refuse (emptied, 0) stays as it is, so Enter or the print still
// gives back the count in force rather than the one copy laid out for it.
void ShowCopyCount(ui::Dialog d, int countEdit, int count) {
  const bool typed = ui::isEdited(d, countEdit);
  if (typed && !TypedCopyCount(ui::text(d, countEdit))) return;
  ui::setEditedText(d, countEdit, platform::PlainNumber(count), typed);
  if (!typed) ui::setUserSlot(d, countEdit, AppliedCountSlot, count);
}

void Publish(ui::Dialog d, const CopyLayout& o) {
  ShowCopyCount(d, XCopyEdit, o.across);
  ShowCopyCount(d, YCopyEdit, o.down);
  ui::setText(d, TotalCopiesEdit, platform::PlainNumber(static_cast<long long>(o.across) * o.down));
  ui::setWindowSlot(d, TileGapXPtSlot, o.tileGapXPt);
  ui::setWindowSlot(d, TileGapYPtSlot, o.tileGapYPt);
  ui::setWindowSlot(d, ImageOffsetXPtSlot, o.imageOffsetXPt);
  ui::setWindowSlot(d, ImageOffsetYPtSlot, o.imageOffsetYPt);
  PageGeometry& page = Page();
  page.tileGapXPt = static_cast<float>(o.tileGapXPt);
  page.tileGapYPt = static_cast<float>(o.tileGapYPt);
  page.imageOffsetXPt = static_cast<float>(o.imageOffsetXPt);
  page.imageOffsetYPt = static_cast<float>(o.imageOffsetYPt);
}

// The copies onto a copy of the page picture.
raster::BitmapBits Compose(ui::Dialog d, const CopyLayout& o, const raster::BitmapBits& copy) {
  raster::BitmapBits page = PreviewBackgroundBits();
  if (BlendsWithPage(static_cast<int>(ui::userSlot(d, MediaTypeCombo, MediaTextNumberSlot)))) {
    image::CompositePreviewOnBackground(d, copy, page, o);
  } else {
    OverlayCopies(page, copy, o);
  }
  return page;
}

} // namespace

raster::BitmapBits& PreviewBackgroundBits() {
  static raster::BitmapBits bits;
  return bits;
}

void FillBackgroundCheckerboard() { FillBackgroundCheckerboard(PreviewBackgroundBits()); }

void RebuildPreviewBackground(ui::Dialog mainDialog) {
  const ui::Size size = PreviewPageSize(Page().paperWidthPt, Page().paperHeightPt, ui::rect(mainDialog, PreviewGraphic).w);
  PreviewBackgroundBits() =
      BuildPreviewBackground(size, static_cast<int>(ui::windowSlot(mainDialog, PreviewBackgroundIndexSlot)));
}

void DrawPagePreview(ui::Dialog mainDialog) {
  ui::Dialog d = mainDialog;
  image::KeepBackgroundInStepWithWhite(d);
  if (!image::ImageState().imageLoaded) return;
  const raster::BitmapBits& background = PreviewBackgroundBits();
  const PagePixels pagePx =
      PagePixelSize(background.Width(), background.Height(), Page().paperWidthPt, Page().paperHeightPt);
  if (pagePx.width <= 0 || pagePx.height <= 0) return; // no page to draw on
  const raster::BitmapBits copy = image::RenderPreviewImage(d, pagePx.width, pagePx.height);
  ShowResolutionAndZoom(d);
  image::PreviewSize copySize{copy.Width(), copy.Height()};
  if (copy.Empty()) {
    // A picture under one preview pixel is laid out at its truncated size
    // and not drawn, so neither the last picture nor its layout stays.
    const auto tiny = image::PreviewCopySize(pagePx.width, pagePx.height, Page().paperWidthPt, Page().paperHeightPt,
                                             Page().printWidthPt, Page().printHeightPt);
    if (!tiny || !tiny->Empty()) return; // no picture for another reason: nothing changes
    copySize = *tiny;
  }
  const CopyLayout layout = LayOutCopies(ReadLayoutInputs(d, pagePx, copySize));
  if (!layout.valid) return;
  Publish(d, layout);

  const raster::BitmapBits composed = Compose(d, layout, copy);
  const ui::Rect control = ui::rect(d, PreviewGraphic);
  raster::BitmapBits screen = ScreenPicture(composed, pagePx.width, pagePx.height, control.w, control.h);
  if (ui::isChecked(d, GuardAreaCheck)) {
    DrawGuardAreas(screen, layout, pagePx.width, pagePx.height, Page().paperWidthPt, Page().paperHeightPt);
  }
  DrawPageFrames(screen, layout, pagePx.width, pagePx.height);
  if (!screen.Empty()) ui::setPicture(d, PreviewGraphic, ui::PictureRef(screen.Width(), screen.Height(), screen.Data()));
}

void RefitSingleCopy(ui::Dialog mainDialog) {
  const double across = platform::RoundHalfEven(platform::LeadingNumber(ui::text(mainDialog, XCopyEdit)));
  const double down = platform::RoundHalfEven(platform::LeadingNumber(ui::text(mainDialog, YCopyEdit)));
  if (across + down != 2) return;
  if (Page().printableHeightPt < Page().printHeightPt) FitImageToPage(mainDialog);
  if (Page().printableWidthPt < Page().printWidthPt) FitImageToPage(mainDialog);
}

} // namespace shell
