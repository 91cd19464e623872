// The pattern parameters as the renderers read them, and the choice of the
// shape kind from a shape name.
#include <cmath>
#include <memory>
#include <optional>

#include "pattern/mask/pattern_mask.h"
#include "pattern/library/shape_library.h"
#include "platform/number_forms.h"
#include "platform/text_encoding.h"
#include "shell/settings/settings_storage.h"

namespace pattern {

namespace {

// Section that every key below is read from and that MissingPatternShape rereads for the raw shape
// text.
constexpr std::string_view kSection = "RIP Patten Setup";

// Cuts after converting to UTF-16, so count is in UTF-16 code units rather than bytes, and a
// multi-byte character is not split at a byte boundary.
std::string FirstChars(const std::string& utf8, std::size_t count) {
  const std::u16string units = platform::Utf8ToUtf16(utf8);
  return platform::Utf16ToUtf8(std::u16string_view(units).substr(0, count));
}

// A setting's leading number, narrowed to float to match the float fields of PatternSettings.
float Number(std::string_view key) {
  return static_cast<float>(platform::LeadingNumber(shell::ReadUserSetting(kSection, key)));
}

} // namespace

PatternSettings ReadPatternSettings() {
  PatternSettings s;
  s.gap = Number("Gap");
  // Lower-cased before the cut, so the substring tests in ResolvePatternShape see the same text
  // the library lookup gets.
  s.shape = FirstChars(LowerShapeText(shell::ReadUserSetting(kSection, "Shape")), kShapeNameUnits);
  s.screen = shell::ReadUserSetting(kSection, "Screen");
  s.sizeX = Number("SizeX");
  s.sizeY = Number("SizeY");
  // Rounded half-even, then reduced to its sign: a stored 0.4 or 0.5 gives 0 (normal), 0.6 gives
  // 1, and -2 gives -1.
  const double mask = platform::RoundHalfEven(platform::LeadingNumber(shell::ReadUserSetting(kSection, "Mask")));
  s.mask = mask == 0 ? 0 : (mask > 0 ? 1 : -1); // only zero or not matters
  return s;
}

bool ScreenIs45(std::string_view screenText) { return platform::LeadingNumber(screenText) == 45; }

std::string_view ScreenSettingText(bool screen45) { return screen45 ? "45" : "0"; }

// The tests run in order, so a name holding both "ellipse" and "rectangle" resolves to the
// ellipse.
PatternKind ResolvePatternShape(std::string_view lowerName, ShapeRecord& shape, bool* missing) {
  if (missing) *missing = false;
  if (lowerName.find("ellipse") != std::string_view::npos) return PatternKind::kEllipse;
  if (lowerName.find("rectangle") != std::string_view::npos) return PatternKind::kRectangle;
  if (lowerName.find("vertical line") != std::string_view::npos) return PatternKind::kVerticalBands;
  if (lowerName.find("horizontal line") != std::string_view::npos) return PatternKind::kHorizontalBands;
  std::string name(lowerName);
  if (FindShapeRecord(ShapeLibraryPath(), shape, name) == LibraryStatus::kNoSuchShape) {
    // Never another shape in its place: a shape without polygons draws
    // nothing, and the print refuses it (MissingPatternShape).
    shape.polygonCount = 0;
    if (missing) *missing = true;
    return PatternKind::kLibraryShape;
  }
  // Any other lookup status keeps the record the lookup filled, except that an empty name falls
  // back to the ellipse.
  return name.empty() ? PatternKind::kEllipse : PatternKind::kLibraryShape;
}

// Returns the stored text as written, not the lower-cased, shortened name used for the lookup.
std::optional<std::string> MissingPatternShape() {
  const PatternSettings settings = ReadPatternSettings();
  auto shape = std::make_unique<ShapeRecord>();
  bool missing = false;
  ResolvePatternShape(settings.shape, *shape, &missing);
  if (!missing) return std::nullopt;
  return shell::ReadUserSetting(kSection, "Shape");
}

} // namespace pattern
