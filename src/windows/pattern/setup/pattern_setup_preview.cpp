// DrawPatternPreview: the shape grid of the Pattern Print Setup dialog, at
// real size on the screen.
#include "pattern/library/shape_record.h"
#include "pattern/mask/pattern_mask.h"
#include "pattern/setup/pattern_setup_values.h"
#include "platform/number_forms.h"
#include "raster/bitmap_bits.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "windows/pattern/setup/pattern_setup_dialog.h"

#include <memory>
#include <string>

namespace pattern {
namespace {

// The sunken frame of the graphic takes one pixel on every side.
constexpr int kFrameWidth = 1;

// Values pass through their written form once, as when they are stored.
float ThroughPlainForm(float value) {
  return static_cast<float>(platform::LeadingNumber(platform::PlainNumber(value)));
}

float BoxMillimetres(ui::Dialog d, int id, float unitFactor) {
  return unitFactor * static_cast<float>(platform::LeadingNumber(ui::text(d, id)));
}

struct PreviewInputs {
  float w = 0, h = 0, g = 0;
  std::string shape; // lower-cased, at most 40 characters
  std::string screen;
};

PreviewInputs InputsFrom(ui::Dialog d, float unitFactor, const PatternSettings& stored, bool fromSettings) {
  PreviewInputs in;
  if (fromSettings) {
    in = {stored.sizeX, stored.sizeY, stored.gap, stored.shape, stored.screen};
  } else {
    in.w = BoxMillimetres(d, PatternWidthEdit, unitFactor);
    in.h = BoxMillimetres(d, PatternHeightEdit, unitFactor);
    in.g = BoxMillimetres(d, PatternGapEdit, unitFactor);
    in.shape = FirstCharacters(LowerShapeText(ui::text(d, PatternShapeCombo)), kShapeNameUnits);
    in.screen = ui::text(d, PatternScreenCombo);
  }
  in.w = ThroughPlainForm(in.w);
  in.h = ThroughPlainForm(in.h);
  in.g = ThroughPlainForm(in.g);
  return in;
}

} // namespace

void DrawPatternPreview(ui::Dialog d, float unitFactor, int fromSettings) {
  const ui::Rect area = ui::rect(d, PatternSetupGraphic);
  const int width = area.w - 2 * kFrameWidth, height = area.h - 2 * kFrameWidth;
  if (width <= 0 || height <= 0) return;
  const PatternSettings stored = ReadPatternSettings();
  const PreviewInputs in = InputsFrom(d, unitFactor, stored, fromSettings == 1);

  // The record is large; it lives on the heap for the one drawing.
  auto record = std::make_unique<ShapeRecord>();
  PatternGridSpec spec;
  spec.kind = ResolvePatternShape(in.shape, *record);
  spec.s = ScreenPixelsPerMm(ui::screenDpiY());
  spec.w = in.w;
  spec.h = in.h;
  spec.g = in.g;
  spec.screen45 = ScreenIs45(in.screen);
  spec.invert = stored.mask != 0;
  spec.shape = record.get();

  raster::BitmapBits picture(width, height);
  DrawPatternGrid(picture, spec);
  ui::setPicture(d, PatternSetupGraphic, picture);
  if (fromSettings == 0) ui::setText(d, PatternSavedGlyph, kPatternChangedText);
}

} // namespace pattern
