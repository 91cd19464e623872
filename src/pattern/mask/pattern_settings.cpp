// The pattern parameters as the renderers read them, and the choice of the
// shape kind from a shape name.
#include <cmath>

#include "pattern/mask/pattern_mask.h"
#include "pattern/library/shape_library.h"
#include "platform/number_forms.h"
#include "platform/text_encoding.h"
#include "shell/settings/settings_storage.h"

namespace pattern {

namespace {

constexpr std::string_view kSection = "RIP Patten Setup";
constexpr std::size_t kShapeNameChars = 24;

std::string FirstChars(const std::string& utf8, std::size_t count) {
  const std::u16string units = platform::Utf8ToUtf16(utf8);
  return platform::Utf16ToUtf8(std::u16string_view(units).substr(0, count));
}

float Number(std::string_view key) {
  return static_cast<float>(platform::LeadingNumber(shell::ReadUserSetting(kSection, key)));
}

} // namespace

PatternSettings ReadPatternSettings() {
  PatternSettings s;
  s.gap = Number("Gap");
  s.shape = FirstChars(LowerShapeText(shell::ReadUserSetting(kSection, "Shape")), kShapeNameChars);
  s.screen = shell::ReadUserSetting(kSection, "Screen");
  s.sizeX = Number("SizeX");
  s.sizeY = Number("SizeY");
  const double mask = platform::RoundHalfEven(platform::LeadingNumber(shell::ReadUserSetting(kSection, "Mask")));
  s.mask = mask == 0 ? 0 : (mask > 0 ? 1 : -1); // only zero or not matters
  return s;
}

bool DialogScreenIs45(std::string_view screenText) { return screenText.find('0') == std::string_view::npos; }

bool MaskScreenIs45(std::string_view screenText) { return platform::LeadingNumber(screenText) == 45; }

PatternKind ResolvePatternShape(std::string_view lowerName, ShapeRecord& shape) {
  if (lowerName.find("ellipse") != std::string_view::npos) return PatternKind::kEllipse;
  if (lowerName.find("rectangle") != std::string_view::npos) return PatternKind::kRectangle;
  if (lowerName.find("vertical line") != std::string_view::npos) return PatternKind::kVerticalBands;
  if (lowerName.find("horizontal line") != std::string_view::npos) return PatternKind::kHorizontalBands;
  std::string name(lowerName);
  FindShapeRecord(ShapeLibraryPath(), shape, name);
  return name.empty() ? PatternKind::kEllipse : PatternKind::kLibraryShape;
}

} // namespace pattern
