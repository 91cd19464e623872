/*
 * Runs a modal dialog whose slider sets the black-removal tolerance kept in the user settings. On
 * opening, the stored text is read, written as "5" when empty, and turned into a slider position.
 * Every scroll message except end-scroll writes the tolerance for the new position at once and
 * redraws the parent's page preview. OK and the close box both just close the dialog, so the last
 * value written stays.
 */
#include "windows/image/dialogs/black_removal_dialog.h"

#include <algorithm>
#include <array>

#include "platform/number_forms.h"
#include "resources/bitmaps.h"
#include "windows/shell/window/close_dialog.h"
#include "shell/language/language_texts.h"
#include "windows/shell/page_setup/page_preview.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_table.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace image {

namespace {

constexpr std::string_view kSection = "Active";
constexpr std::string_view kKey = "BLACK Removal Fuzzy";

using ui::ControlKind;

constexpr std::array<ui::ControlRow, 6> kControls = {{
    {ControlKind::Label, BlackRemovalNoteLabel, 268, {10, 5, 380, 70}},
    {ControlKind::Trackbar, BlackRemovalTrackbar, -1, {40, 88, 320, 40}, ui::TicksBelow},
    {ControlKind::Label, BlackRemovalLowLabel, 66, {44, 126, 40, 20}},
    {ControlKind::RightLabel, BlackRemovalHighLabel, 67, {316, 126, 40, 20}},
    {ControlKind::CentreLabel, BlackRemovalCaptionLabel, 267, {87, 133, 228, 20}},
    {ControlKind::Button, BlackRemovalOkButton, 6, {270, 169, 100, 30}},
}};

// Holds the parent so the scroll handler can redraw that window's page preview.
struct DialogState {
  ui::Dialog parent;
};

void SliderMoved(ui::Dialog d, const ui::Message& m, const DialogState& s) {
  // End-scroll is ignored; every other scroll code from the trackbar writes and redraws.
  if (m.id != BlackRemovalTrackbar || m.code == ui::scroll::EndScroll) return;
  const bool dragged = m.code == ui::scroll::ThumbTrack || m.code == ui::scroll::ThumbPosition;
  // Only the drag codes carry the thumb position in the message; other codes, such as keys or page
  // clicks, read the trackbar's own position.
  const int position = dragged ? m.pos : ui::position(d, BlackRemovalTrackbar);
  shell::WriteUserSetting(kSection, kKey, BlackRemovalFuzzyText(position));
  // The preview shows the new tolerance while the slider moves.
  shell::DrawPagePreview(s.parent);
}

int BlackRemovalDialogProc(ui::Dialog d, const ui::Message& m, DialogState& s) {
  switch (m.kind) {
  case ui::Msg::Scroll: SliderMoved(d, m, s); return 1;
  case ui::Msg::Command:
    if (m.notify != ui::Notify::Clicked || m.id != BlackRemovalOkButton) return 0;
    shell::CloseDialog(d);
    return 1;
  case ui::Msg::Close: shell::CloseDialog(d); return 1;
  default: return 0;
  }
}

} // namespace

// Halves the position with a floor of 1: 0 gives 1, 7 gives 3.5, 100 gives 50.
std::string BlackRemovalFuzzyText(int position) {
  return platform::PlainNumber(std::max(1.0f, static_cast<float>(position) * 50.0f / 100.0f));
}

int BlackRemovalSliderPosition(std::string_view stored) {
  const double value = platform::LeadingNumber(stored);
  // Doubles the value, rounds half to even and clamps to 0..100: "5" gives 10, "3.5" gives 7,
  // "0.25" gives 0.5 and rounds to 0.
  return static_cast<int>(std::clamp(platform::RoundHalfEven(value * 100.0 / 50.0), 0.0, 100.0));
}

void ShowBlackRemovalDialog(ui::Dialog parent) {
  ui::Dialog d = ui::createDialog(parent, shell::Text(266), {0, 0, 402, 205}, ui::CentreOnOwner);
  if (!d) return;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  ui::buildControls(d, kControls, [](int n) { return shell::Text(n); });
  std::string stored = shell::ReadUserSetting(kSection, kKey);
  // An empty setting is written as "5" so the preview and later reads see a value; the slider then
  // starts at 10.
  if (stored.empty()) {
    stored = "5";
    shell::WriteUserSetting(kSection, kKey, stored);
  }
  ui::setPosition(d, BlackRemovalTrackbar, BlackRemovalSliderPosition(stored));
  DialogState state{parent};
  // The state is captured by reference and lives until runModal returns.
  ui::runModal(d, [&state](ui::Dialog dlg, const ui::Message& m) { return BlackRemovalDialogProc(dlg, m, state); });
}

} // namespace image
