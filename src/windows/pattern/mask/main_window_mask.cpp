/*
 * Builds the pattern masks of the main window's picture. The main window's Mirror, Rotate and Flip
 * checks, a size and a scale go to BuildPatternMaskFromSettings, and progress shows on the main
 * window's bar. The print mask uses the loaded image's pixel size and the print scale. The preview
 * mask uses the caller's size and scale, and both pass PrintScale as the paper scale.
 */
#include "windows/pattern/mask/main_window_mask.h"

#include <cmath>

#include "image/grids/image_state.h"
#include "shell/page_setup/page_geometry.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/window/main_window.h"
#include "windows/shell/window/main_window_ids.h"

namespace pattern {
namespace {

// Image pixels per millimetre on paper.
float PrintScale() {
  // Image pixels over the page's print width in millimetres (points / 72 × 25.4). For example,
  // 2000 px on 720 pt gives 2000 × 72 / 720 / 25.4 ≈ 7.87. A zero print width gives a non-finite
  // result, which becomes 0.
  const float s = static_cast<float>(image::ImageState().imageWidthPx) * 72.0f / shell::Page().printWidthPt / 25.4f;
  return std::isfinite(s) ? s : 0;
}

image::PatternMask BuildMaskForMainWindow(int width, int height, float s, bool preview) {
  const ui::Dialog main = shell::MainDialog();
  const auto progress = [main](int percent) { ui::setProgress(main, shell::ProgressBar, percent); };
  // The bar shows 20 before building starts; later percents come through the same callback.
  progress(20);
  const MaskOrientation o{ui::isChecked(main, shell::MirrorCheck), ui::isChecked(main, shell::RotateCheck),
                          ui::isChecked(main, shell::FlipCheck)};
  return BuildPatternMaskFromSettings(width, height, s, PrintScale(), preview, o, progress);
}

} // namespace

image::PatternMask BuildPrintPatternMask() {
  const image::State& state = image::ImageState();
  return BuildMaskForMainWindow(state.imageWidthPx, state.imageHeightPx, PrintScale(), false);
}

image::PatternMask BuildPreviewPatternMask(int width, int height, float scale) {
  return BuildMaskForMainWindow(width, height, scale, true);
}

} // namespace pattern
