/*
 * Runs a modal dialog whose slider sets the JPEG artifact tolerance in the user settings. The
 * slider is placed from the stored value on opening. Only the OK button converts the slider
 * position back to text and writes it. The note label's text is built from two language texts by
 * RowText.
 */
#include "windows/image/dialogs/jpeg_threshold_dialog.h"

#include <algorithm>
#include <array>

#include "platform/number_forms.h"
#include "resources/bitmaps.h"
#include "windows/shell/window/close_dialog.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_table.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace image {

namespace {

using ui::ControlKind;

// A marker in the control table rather than a real text number: RowText replaces it with texts 72
// and 73 joined by a blank line.
constexpr int kExplanation = 0;

constexpr std::array<ui::ControlRow, 6> kControls = {{
    {ControlKind::Label, JpegThresholdNoteLabel, kExplanation, {20, 10, 370, 130}},
    {ControlKind::Trackbar, JpegThresholdTrackbar, -1, {41, 149, 320, 40}, ui::TicksBelow},
    {ControlKind::Label, JpegThresholdLowLabel, 66, {44, 187, 40, 20}},
    {ControlKind::RightLabel, JpegThresholdHighLabel, 67, {316, 187, 40, 20}},
    {ControlKind::CentreLabel, JpegThresholdCaptionLabel, 74, {87, 194, 228, 20}},
    {ControlKind::Button, JpegThresholdOkButton, 6, {270, 230, 100, 30}},
}};

std::string RowText(int text) {
  if (text == kExplanation) return shell::Text(72) + "\r\n\r\n" + shell::Text(73);
  return shell::Text(text);
}

int JpegThresholdDialogProc(ui::Dialog d, const ui::Message& m) {
  switch (m.kind) {
  case ui::Msg::Command:
    if (m.notify != ui::Notify::Clicked || m.id != JpegThresholdOkButton) return 0;
    // The position is read when OK is clicked, not tracked while the slider moves.
    shell::WriteUserSetting("Active", "JPEG Artifact", JpegArtifactText(ui::position(d, JpegThresholdTrackbar)));
    shell::CloseDialog(d);
    return 1;
  case ui::Msg::Close: shell::CloseDialog(d); return 1; // nothing written
  default: return 0;
  }
}

} // namespace

// Divides by 5, adds 1 and rounds: 0 gives 1, 7 gives 2.4 and so 2, 100 gives 21.
std::string JpegArtifactText(int position) {
  return platform::PlainNumber(static_cast<long long>(platform::RoundHalfEven(position / 5.0 + 1.0)));
}

int JpegSliderPosition(std::string_view stored) {
  const double value = platform::LeadingNumber(stored);
  // Inverts JpegArtifactText with half-even rounding and clamps to 0..100: "3" gives 10, "2.5"
  // gives 7.5 and rounds to 8, "0" gives -5 and becomes 0.
  return static_cast<int>(std::clamp(platform::RoundHalfEven(5.0 * (value - 1.0)), 0.0, 100.0));
}

void ShowJpegThresholdDialog(ui::Dialog parent) {
  ui::Dialog d = ui::createDialog(parent, shell::Text(70), {0, 0, 402, 273}, ui::CentreOnOwner);
  if (!d) return;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  ui::buildControls(d, kControls, RowText);
  ui::setPosition(d, JpegThresholdTrackbar, JpegSliderPosition(shell::ReadUserSetting("Active", "JPEG Artifact")));
  ui::runModal(d, JpegThresholdDialogProc);
}

} // namespace image
