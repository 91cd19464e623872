#include "windows/shell/window/main_window_geometry.h"

#include <algorithm>

#include "platform/number_forms.h"
#include "platform/text_encoding.h"
#include "shell/settings/settings_storage.h"

namespace shell {

namespace {

constexpr int kHeadingSpan = 412;
constexpr int kCharWidth = 7;
// The place of a window whose geometry is not stored is worked out as if
// the window were this big.
constexpr int kCentringWidth = 1005;
constexpr int kCentringHeight = 485;
// The frame the client area is cut from: sizing border and caption height.
constexpr int kSizingBorder = 4;
constexpr int kCaptionHeight = 23;
// A stored height below this means no geometry is stored.
constexpr int kLowestStoredHeight = 438;
// Sizes a window can reach by resizing; anything outside came from a broken
// or foreign INI file. The smallest preview is the one of a 511-pixel window.
constexpr int kSmallestPreviewWidth = 306;
constexpr int kLargestPreviewWidth = 8000;
constexpr int kSmallestWidth = kSmallestPreviewWidth + 707;
constexpr int kLargestSide = 16000;

int RoundedNumber(std::string_view text) {
  const double v = platform::RoundHalfEven(platform::LeadingNumber(text));
  return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

} // namespace

HeadingRule ComputeHeadingRule(std::string_view text) {
  HeadingRule h;
  h.labelWidth = kCharWidth * static_cast<int>(platform::Utf8ToUtf16(text).size());
  // A heading wider than the span gets no lines rather than negative ones.
  h.sideWidth = std::max(0, static_cast<int>(platform::RoundHalfEven((kHeadingSpan - h.labelWidth) / 2.0)));
  h.labelX = kHeadingLeft + h.sideWidth;
  h.rightLineX = h.labelX + h.labelWidth;
  return h;
}

StoredGeometry ReadStoredGeometry() {
  return {ReadUserSetting("Active", "L_Used_X"), ReadUserSetting("Active", "L_Used_Y"),
          ReadUserSetting("Active", "L_Used_W"), ReadUserSetting("Active", "L_Used_H"),
          ReadUserSetting("Active", "T_Used_W")};
}

WindowPlace ApplyStoredGeometry(const StoredGeometry& stored, ui::Size desktop, MainWindowLayout& layout) {
  return ApplyStoredGeometry(stored, desktop, {0, 0, desktop.w, desktop.h}, layout);
}

WindowPlace ApplyStoredGeometry(const StoredGeometry& stored, ui::Size desktop, ui::Rect wholeDesktop,
                                MainWindowLayout& layout) {
  WindowPlace place;
  place.x = static_cast<int>(platform::RoundHalfEven((desktop.w - kCentringWidth) / 2.0));
  place.y = static_cast<int>(platform::RoundHalfEven((desktop.h - kCentringHeight) / 2.0));
  const int x = RoundedNumber(stored.x);
  const int y = RoundedNumber(stored.y);
  if (x < 0 || y < 0 || platform::LeadingNumber(stored.height) < kLowestStoredHeight) return place;

  layout.mainDialogHeight = std::clamp(RoundedNumber(stored.height), kLowestStoredHeight, kLargestSide);
  layout.mainDialogWidth = std::clamp(RoundedNumber(stored.width), kSmallestWidth, kLargestSide);
  layout.previewWidth = std::clamp(RoundedNumber(stored.previewWidth), kSmallestPreviewWidth, kLargestPreviewWidth);
  layout.savedPreviewWidth = layout.previewWidth;
  layout.previewHeight = PreviewHeightFor(layout.previewWidth);
  // Keep the whole window on the desktop where it fits.
  const ui::Rect whole = wholeDesktop.w > 0 && wholeDesktop.h > 0 ? wholeDesktop : ui::Rect{0, 0, desktop.w, desktop.h};
  place.x = std::min(x, std::max(std::max(0, whole.x), whole.x + whole.w - layout.mainDialogWidth));
  place.y = std::min(y, std::max(std::max(0, whole.y), whole.y + whole.h - layout.mainDialogHeight));
  place.stored = true;
  return place;
}

ui::Size MainWindowClientSize(const MainWindowLayout& layout) {
  return {layout.mainDialogWidth + 12 - 2 * kSizingBorder,
          layout.mainDialogHeight + 10 - kCaptionHeight - 2 * kSizingBorder};
}

int PagePictureNumber(int previewWidth) {
  if (previewWidth < 300) return 102;
  if (previewWidth < 450) return 139;
  if (previewWidth < 600) return 104;
  return 105;
}

int PreviewHeightFor(int previewWidth) {
  return static_cast<int>(platform::RoundHalfEven(1.414 * previewWidth));
}

ui::Size PagePictureSize(int previewWidth) {
  const int w = previewWidth - 6;
  return {w, PreviewHeightFor(w)};
}

} // namespace shell
