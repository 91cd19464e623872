// A stand-in for the main window in the page-setup tests: the controls the
// page setup reads and writes, at the main window's ids, in a hidden dialog.
#pragma once

#include "image/grids/image_state.h"
#include "shell/language/language_texts.h"
#include "windows/shell/window/main_window_ids.h"
#include "shell/page_setup/page_geometry.h"
#include "windows/shell/page_setup/page_preview.h"
#include "support/temp_folders.h"
#include "ui/application.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/test_script.h"

#include <gtest/gtest.h>

namespace pagetest {

using namespace shell;

// The three combos share one rectangle, since only their contents matter to the tests.
inline ui::Dialog BuildPageWindow() {
  ui::Dialog d = ui::createDialog({}, "Quillmere Pro - No File", {0, 0, 1017, 511});
  for (int id : {MediaTypeCombo, PaperSizeCombo, TrayCombo}) ui::addComboBox(d, id, {8, 177, 222, 200});
  // The tray gets texts 121 to 123 with the first selected, so a fresh window's tray reads as 1.
  for (int t : {121, 122, 123}) ui::addItem(d, TrayCombo, Text(t));
  ui::setSelection(d, TrayCombo, 0);
  // The copy count edits start at "1", the value DrawPagePreview leaves alone when no image is
  // loaded.
  for (int id : {CopiesEdit, XCopyEdit, YCopyEdit, TotalCopiesEdit}) ui::addEdit(d, id, "1", {8, 325, 35, 20});
  for (int id : {XSizeEdit, YSizeEdit, DpiEdit}) ui::addEdit(d, id, "0", {256, 347, 60, 23});
  ui::addEdit(d, ZoomEdit, "100.0%", {408, 401, 50, 23});
  for (int id : {DisplayWhiteCheck, ThresholdOnCheck, PrintWhiteCheck, PrintCmyCheck, MirrorCheck, RotateCheck,
                 FlipCheck, GuardAreaCheck, BackgroundRemovalCheck, BlackRemovalCheck, PatternPreviewCheck,
                 AutoTileCheck, OptimalLayoutCheck}) {
    ui::addCheckBox(d, id, "", {256, 24, 140, 20});
  }
  // Print CMY starts checked, so a test can see a foil medium disable it and the next medium
  // enable it again.
  ui::setChecked(d, PrintCmyCheck, true);
  for (int id : {WhiteDensityTrackbar, WhiteThresholdTrackbar}) ui::addTrackbar(d, id, {400, 32, 232, 23});
  ui::addLabel(d, WhiteThresholdValueLabel, "60%", {631, 80, 37, 20});
  ui::addLabel(d, WhiteDensityValueLabel, "100%", {632, 35, 37, 20});
  ui::addLabel(d, BrightnessValueLabel, "0%", {634, 175, 35, 20});
  ui::addLabel(d, ContrastValueLabel, "0%", {634, 225, 35, 20});
  ui::addOptionButton(d, AlignCentreOption, "", {620, 327, 20, 20}, ui::GroupStart);
  for (int id : {CopiesSpinner, XCopySpinner, YCopySpinner, ZoomSpinner}) ui::addSpinner(d, id, {44, 325, 15, 20});
  ui::addButton(d, PrintButton, "Print", {8, 358, 222, 40});
  ui::addProgressBar(d, ProgressBar, {8, 80, 222, 20});
  ui::addButton(d, SwatchButton(15), "", {672, 67, 20, 20});
  ui::addDrawing(d, PreviewGraphic, {698, 2, 310, 438}, ui::Sunken);
  ui::addStatusBar(d, StatusBar);
  ui::setStatusParts(d, StatusBar, {900, -1});
  // The preview background index starts at 17, the index the preview keeps while print white is
  // checked.
  ui::setWindowSlot(d, PreviewBackgroundIndexSlot, 17);
  return d;
}

class PageWindowTest : public ::testing::Test {
protected:
  // The order matters: language texts must exist before the window takes item texts from them. The
  // image state and page are cleared before the window is built, and the preview background is
  // rebuilt last because it needs the window.
  void SetUp() override {
    ui::ensureApplication();
    ui::script::reset();
    CreateLanguageTexts();
    LoadDefaultTexts();
    image::ImageState() = image::State{};
    Page() = PageGeometry{};
    d = BuildPageWindow();
    RebuildPreviewBackground(d);
  }
  // Processing events after closing lets the closed dialog's pending messages run now rather than
  // in the next test. The global image, page and background are then cleared so that no state
  // carries into the next test.
  void TearDown() override {
    ui::closeDialog(d);
    ui::script::reset();
    ui::processEvents();
    image::ImageState() = image::State{};
    Page() = PageGeometry{};
    PreviewBackgroundBits() = {};
  }

  // A loaded image of w x h pixels at 300 dpi, every cell opaque mid grey.
  static void LoadFlatImage(int w, int h, std::uint8_t ink = 100) {
    // Sizes are converted at 300 dpi, so 600 pixels become 600 x 72 / 300 = 144 points. The print
    // size is set to that natural size, which the preview shows as 100.0%.
    image::State& s = image::ImageState();
    s.previewGrid.Allocate(w, h);
    for (auto& cell : s.previewGrid.cells) cell = {ink, ink, ink, 255};
    s.loadedWidthPx = s.imageWidthPx = w;
    s.loadedHeightPx = s.imageHeightPx = h;
    s.naturalWidthPt = w * 72.0f / 300.0f;
    s.naturalHeightPt = h * 72.0f / 300.0f;
    s.imageLoaded = true;
    Page().printWidthPt = s.naturalWidthPt;
    Page().printHeightPt = s.naturalHeightPt;
  }

  testsupport::TempFolders folders;
  ui::Dialog d;
};

} // namespace pagetest
