/*
 * Builds a modal dialog from a fixed table of controls and lets the user pick a trackbar position
 * that is stored as the "JPEG Artifact" user setting. JpegArtifactText and JpegSliderPosition
 * convert between the position and the stored number; opening reads the setting through one, and
 * OK writes it through the other. Closing the window writes nothing. A small per-run DialogState
 * carries the focused control across deactivation, so the dialog procedure keeps it between
 * messages.
 */
#include "image/dialogs/jpeg_threshold_dialog.h"

#include <algorithm>
#include <array>

#include "platform/number_forms.h"
#include "resources/bitmaps.h"
#include "shell/window/close_dialog.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace image {

namespace {

enum class Kind { Label, RightLabel, CentredLabel, Trackbar, Button };
struct ControlRow {
  Kind kind;
  int id;
  int text; // language text, -1 none; 0 for the explanation
  ui::Rect r;
};

// A text of 0 does not pick one language text: RowText joins texts 72 and 73 with a blank line
// between them.
constexpr int kExplanation = 0;

constexpr std::array<ControlRow, 6> kControls = {{
    {Kind::Label, JpegThresholdNoteLabel, kExplanation, {20, 10, 370, 130}},
    {Kind::Trackbar, JpegThresholdTrackbar, -1, {41, 149, 320, 40}},
    {Kind::Label, JpegThresholdLowLabel, 66, {44, 187, 40, 20}},
    {Kind::RightLabel, JpegThresholdHighLabel, 67, {316, 187, 40, 20}},
    {Kind::CentredLabel, JpegThresholdCaptionLabel, 74, {87, 194, 228, 20}},
    {Kind::Button, JpegThresholdOkButton, 6, {270, 230, 100, 30}},
}};

// Three cases: 0 gives the joined explanation, a positive id gives that language text, and
// anything else gives an empty string, as the trackbar row uses.
std::string RowText(const ControlRow& c) {
  if (c.text == kExplanation) return shell::Text(72) + "\r\n\r\n" + shell::Text(73);
  return c.text > 0 ? shell::Text(c.text) : std::string();
}

void BuildControls(ui::Dialog d) {
  for (const ControlRow& c : kControls) {
    const std::string text = RowText(c);
    switch (c.kind) {
    case Kind::Label: ui::addLabel(d, c.id, text, c.r); break;
    case Kind::RightLabel: ui::addLabel(d, c.id, text, c.r, ui::Right); break;
    case Kind::CentredLabel: ui::addLabel(d, c.id, text, c.r, ui::Centre); break;
    case Kind::Trackbar: ui::addTrackbar(d, c.id, c.r); break;
    case Kind::Button: ui::addButton(d, c.id, text, c.r); break;
    }
  }
}

struct DialogState {
  int focus = 0; // the control that had the focus when the dialog was left
};

int JpegThresholdDialogProc(ui::Dialog d, const ui::Message& m, DialogState& s) {
  switch (m.kind) {
  // On deactivation the focused control is remembered; on activation it gets the focus back and
  // the record is cleared, so a second activation without a deactivation leaves the focus alone.
  case ui::Msg::Deactivate: s.focus = ui::focusedControl(d); return 0;
  case ui::Msg::Activate:
    if (s.focus != 0) ui::setFocus(d, s.focus);
    s.focus = 0;
    return 0;
  case ui::Msg::Command:
    // Only a click on OK is handled here; any other command returns 0.
    if (m.notify != ui::Notify::Clicked || m.id != JpegThresholdOkButton) return 0;
    shell::WriteUserSetting("Active", "JPEG Artifact", JpegArtifactText(ui::position(d, JpegThresholdTrackbar)));
    shell::CloseDialog(d);
    return 1;
  case ui::Msg::Close: shell::CloseDialog(d); return 1; // nothing written
  default: return 0;
  }
}

} // namespace

// The position is divided by 5 and offset by 1, for example 50 gives 11 and 12 gives 3.4, rounded
// to 3.
std::string JpegArtifactText(int position) {
  return platform::PlainNumber(static_cast<long long>(platform::RoundHalfEven(position / 5.0 + 1.0)));
}

// This is the inverse of JpegArtifactText, clamped to 0..100: "11" gives 50, "2.3" gives 6.5 and
// rounds half to even to 6, and "30" gives 145, clamped to 100.
int JpegSliderPosition(std::string_view stored) {
  const double value = platform::LeadingNumber(stored);
  return static_cast<int>(std::clamp(platform::RoundHalfEven(5.0 * (value - 1.0)), 0.0, 100.0));
}

void ShowJpegThresholdDialog(ui::Dialog parent) {
  // When the dialog cannot be created, the function returns without showing anything.
  ui::Dialog d = ui::createDialog(parent, shell::Text(70), {0, 0, 402, 273}, ui::CentreOnOwner);
  if (!d) return;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  BuildControls(d);
  // The stored setting positions the trackbar before the modal run, so the dialog opens at the
  // saved value.
  ui::setPosition(d, JpegThresholdTrackbar, JpegSliderPosition(shell::ReadUserSetting("Active", "JPEG Artifact")));
  // The procedure captures state by reference, so state must outlive the modal run.
  DialogState state;
  ui::runModal(d, [&state](ui::Dialog dlg, const ui::Message& m) { return JpegThresholdDialogProc(dlg, m, state); });
}

} // namespace image
