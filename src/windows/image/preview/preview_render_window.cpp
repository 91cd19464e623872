/*
 * Builds the page-preview picture of the loaded image from the main window's controls and stored
 * settings. For hot-stamp foil media a fixed foil rendering is used. Otherwise the colour settings
 * and tone-curve tables drive the rendering, with an optional pattern mask. A copy of the samples
 * is converted through the input and output profiles for the screen, and both versions go into the
 * picture. A window slot holding a background index, 17 or 6, is kept in step with the Print White
 * box and decides how copies are composited onto the page.
 */
#include "windows/image/preview/preview_render_window.h"

#include "image/curves/tone_curves.h"
#include "image/grids/image_state.h"
#include "image/preview/preview_blend_copies.h"
#include "image/preview/preview_render.h"
#include "image/preview/preview_render_composite.h"
#include "image/preview/preview_render_screen.h"
#include "image/separation/ink_adjust.h"
#include "platform/number_forms.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/page_preview_copies.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_window_ids.h"

namespace image {
namespace {

using namespace shell; // control ids

// Percentage handed to the foil rendering.
constexpr int kFoilPercent = 88;
constexpr int kTextHotStampFoil = 198;

// A function-local static, so the builder exists at first use; it stays empty until
// SetPreviewPatternMaskBuilder installs one.
PreviewPatternMaskBuilder& MaskBuilder() {
  static PreviewPatternMaskBuilder builder;
  return builder;
}

int BackgroundIndex(ui::Dialog d) { return static_cast<int>(ui::windowSlot(d, PreviewBackgroundIndexSlot)); }

PreviewColourSettings ReadColourSettings(ui::Dialog d) {
  PreviewColourSettings s;
  s.blackRemoval = ui::isChecked(d, BlackRemovalCheck);
  s.blackFuzz = platform::LeadingNumber(ReadUserSetting("Active", "BLACK Removal Fuzzy"));
  // The threshold label's text is rounded half to even: "127.5" gives 128.
  s.threshold = static_cast<int>(platform::RoundHalfEven(platform::LeadingNumber(ui::text(d, WhiteThresholdValueLabel))));
  s.density = platform::LeadingNumber(ui::text(d, WhiteDensityValueLabel));
  s.thresholdOn = ui::isChecked(d, ThresholdOnCheck);
  s.printCmy = ui::isChecked(d, PrintCmyCheck);
  s.displayWhite = ui::isChecked(d, DisplayWhiteCheck);
  s.printWhite = ui::isChecked(d, PrintWhiteCheck);
  s.brightnessOffset = PreviewBrightnessOffset(ui::text(d, BrightnessValueLabel));
  s.contrastFactor = PreviewContrastFactor(ui::text(d, ContrastValueLabel));
  return s;
}

std::vector<std::uint8_t> PatternMask(ui::Dialog d, PreviewSize size) {
  // No mask when the pattern box is unchecked or no builder is installed.
  if (!ui::isChecked(d, PatternPreviewCheck) || !MaskBuilder()) return {};
  // The preview's inner width at the screen's own resolution.
  const double clientMm = ui::clientSize(d, PreviewGraphic).w * 25.4 / ui::screenDpiY();
  const double paperMm = Page().paperWidthPt / 72.0 * 25.4;
  // A paper width that is not positive gives no mask, which avoids dividing by zero.
  if (paperMm <= 0) return {};
  return MaskBuilder()(size.width, size.height, 3.695 * clientMm / paperMm);
}

void ShowMessages(const UserMessages& messages) {
  for (const UserMessage& m : messages) {
    // A numbered text that is empty in the language file falls back to the message's own text.
    const std::string text = m.textNumber >= 0 && !Text(m.textNumber).empty() ? Text(m.textNumber) : m.text;
    // Any icon other than error or warning, including none, is shown as information.
    const ui::MsgIcon icon = m.icon == MessageIcon::Error     ? ui::MsgIcon::Error
                             : m.icon == MessageIcon::Warning ? ui::MsgIcon::Warning
                                                              : ui::MsgIcon::Information;
    ui::messageBox(text, m.caption.empty() ? Text(0) : m.caption, icon);
  }
}

} // namespace

void SetPreviewPatternMaskBuilder(PreviewPatternMaskBuilder builder) { MaskBuilder() = std::move(builder); }

raster::BitmapBits RenderPreviewImage(ui::Dialog d, int pageWidthPx, int pageHeightPx) {
  const State& state = ImageState();
  if (!state.imageLoaded) return {};
  const PageGeometry& page = Page();
  // Foil is detected by comparing the combo's text with language text 198, so the test follows the
  // language in use.
  const bool foil = ui::text(d, MediaTypeCombo) == Text(kTextHotStampFoil);
  PreviewColourSettings settings;
  // Foil skips both reading the colour settings and the background sync.
  if (!foil) {
    settings = ReadColourSettings(d);
    // Runs before rendering so the background matches Print White when the page is drawn.
    KeepBackgroundInStepWithWhite(d);
  }
  const PreviewSize size = PreviewImageSize(pageWidthPx, pageHeightPx, page.paperWidthPt, page.paperHeightPt,
                                            page.printWidthPt, page.printHeightPt);
  if (size.Empty()) return {};
  const PreviewSource source{&state.previewGrid, state.imageWidthPx, state.imageHeightPx,
                             ui::isChecked(d, RotateCheck)};
  std::vector<std::uint8_t> samples;
  if (foil) {
    samples = RenderFoilSamples(source, size, kFoilPercent);
  } else {
    const PreviewColourRules rules(settings, CurrentToneCurves().tables);
    samples = RenderColourSamples(source, size, rules, PatternMask(d, size));
  }
  // The unconverted samples are kept; only the copy goes through the profiles, and both are passed
  // to PreviewPictureFrom.
  std::vector<std::uint8_t> converted = samples;
  const ProfileNames profiles{ReadUserSetting("Active", "ICM Profile In"), ReadUserSetting("Active", "ICM Profile Out")};
  const ConversionOutcome outcome = TransformPreviewToScreenCached(converted, size.width, size.height, profiles);
  // Any messages from the profile conversion are shown on each render.
  ShowMessages(outcome.messages);
  return PreviewPictureFrom(samples, converted, size);
}

void TogglePreviewBackground(ui::Dialog d) {
  const int index = BackgroundIndex(d);
  // Only indexes 17 and 6 are swapped; any other index is left alone and no rebuild happens.
  if (index != 17 && index != 6) return;
  ui::setWindowSlot(d, PreviewBackgroundIndexSlot, index == 17 ? 6 : 17);
  RebuildPreviewBackground(d);
}

bool KeepBackgroundInStepWithWhite(ui::Dialog d) {
  const bool white = ui::isChecked(d, PrintWhiteCheck);
  const int index = BackgroundIndex(d);
  // Print White on wants index 17 and off wants 6; a mismatch toggles and returns true, otherwise
  // nothing changes.
  if ((!white && index == 17) || (white && index == 6)) {
    TogglePreviewBackground(d);
    return true;
  }
  return false;
}

void CompositePreviewOnBackground(ui::Dialog d, const raster::BitmapBits& copy, raster::BitmapBits& page,
                                  const shell::CopyLayout& layout) {
  // Any index other than 17 blends the copies; 17 overlays a copy adjusted with the contrast and
  // brightness read from the labels.
  if (BackgroundIndex(d) != 17) {
    BlendCopies(page, copy, layout);
    return;
  }
  CompositeMode mode;
  mode.copy = true;
  mode.contrastFactor = ComputeContrastFactor(ui::text(d, ContrastValueLabel));
  mode.brightnessOffset = ComputeBrightnessOffset(ui::text(d, BrightnessValueLabel));
  OverlayCopies(page, AdjustedForCopyMode(copy, mode), layout);
}

} // namespace image
