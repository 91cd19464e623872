/*
 * Keeps the Display White, Threshold On, Print White and Print CMY boxes and their two trackbars
 * consistent with each other. Each of the first two boxes is paired with a trackbar that is
 * enabled only while the box is ticked. Clearing Print CMY starts a white-only mode: the threshold
 * label's text is set aside in ParkedThreshold and the threshold is forced to 93%. Ticking CMY
 * again, or clearing Print White while CMY is off, puts the set-aside text back.
 * HandleWhiteControlCommand reads all four boxes, passes the click to its handler, then redraws.
 */
#include "windows/shell/window/white_controls.h"

#include "platform/number_forms.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/page_setup/redraw_from_window.h"
#include "windows/shell/window/main_window_ids.h"

namespace shell {

namespace {

constexpr int kWhiteOnlyThreshold = 93;
constexpr const char* kWhiteOnlyTip =
    "The screen preview in \"Print white\" is simple as white can not be printed to the screen";

// Flag 1 ticks the box and enables its trackbar; any other value clears the box and disables the
// trackbar.
void SetBoxAndTrackbar(ui::Dialog d, int box, int trackbar, int flag) {
  ui::setChecked(d, box, flag == 1);
  ui::enable(d, trackbar, flag == 1);
}

// Puts the set-aside threshold back and forgets it. Nothing set aside (the
// white-only mode came from elsewhere, e.g. a settings file) keeps the
// current threshold rather than blanking it.
void RestoreParkedThreshold(ui::Dialog d) {
  std::string& parked = ParkedThreshold();
  if (parked.empty()) return;
  // The trackbar takes the number at the front of the text ("40%" gives 40), and the label gets
  // the stored text as it was.
  ui::setPosition(d, WhiteThresholdTrackbar, static_cast<int>(platform::LeadingNumber(parked)));
  ui::setText(d, WhiteThresholdValueLabel, parked);
  parked.clear();
}

void ParkThreshold(ui::Dialog d) {
  // The label is read before it is overwritten; parking again without a restore replaces the
  // earlier text.
  ParkedThreshold() = ui::text(d, WhiteThresholdValueLabel);
  ui::setPosition(d, WhiteThresholdTrackbar, kWhiteOnlyThreshold);
  ui::setText(d, WhiteThresholdValueLabel, std::to_string(kWhiteOnlyThreshold) + "%");
}

void DisplayWhiteClicked(ui::Dialog d, bool dw, bool th, bool pw) {
  // With Print White off, neither white box may stay ticked.
  if (!pw) {
    SetDisplayWhite(d, 0);
    SetThresholdOn(d, 0);
  } else if (dw) {
    // The threshold box is enabled but left as it stands, so it can be ticked next.
    SetDisplayWhite(d, 1);
    ui::enable(d, ThresholdOnCheck, true);
  } else {
    SetDisplayWhite(d, 0);
    SetThresholdOn(d, th ? 1 : 0);
    ui::enable(d, WhiteDensityTrackbar, true);
  }
}

void ThresholdOnClicked(ui::Dialog d, bool th, bool pw) {
  if (!pw) {
    SetThresholdOn(d, 0);
    SetDisplayWhite(d, 0);
  } else {
    SetThresholdOn(d, th ? 1 : 0);
  }
}

void PrintWhiteClicked(ui::Dialog d, bool pw, bool cmy) {
  if (pw) {
    for (int id : {DisplayWhiteCheck, ThresholdOnCheck, WhiteDensityTrackbar}) ui::enable(d, id, true);
    return;
  }
  // Without white toner neither white preview nor threshold applies; the
  // boxes are unchecked as well as disabled so nothing reads a hidden state.
  SetDisplayWhite(d, 0);
  SetThresholdOn(d, 0);
  ui::enable(d, ThresholdOnCheck, false);
  if (cmy) {
    ui::enable(d, DisplayWhiteCheck, true);
  } else {
    // Neither print box would stay ticked here, so CMY is ticked again and white-only mode ends
    // with the threshold put back.
    RestoreParkedThreshold(d);
    ui::setChecked(d, PrintCmyCheck, true);
    ui::enable(d, DisplayWhiteCheck, false);
  }
}

void PrintCmyClicked(ui::Dialog d, bool cmy) {
  if (cmy) {
    RestoreParkedThreshold(d);
    SetThresholdOn(d, 0);
    SetDisplayWhite(d, 0);
    return;
  }
  // White-only mode: Print White is forced on, both white boxes are ticked with their trackbars
  // enabled, and the status bar explains the simpler preview.
  ParkThreshold(d);
  ui::setChecked(d, PrintWhiteCheck, true);
  SetThresholdOn(d, 1);
  SetDisplayWhite(d, 1);
  ui::enable(d, DisplayWhiteCheck, true);
  ui::enable(d, ThresholdOnCheck, true);
  ui::setStatusText(d, StatusBar, 0, kWhiteOnlyTip);
}

} // namespace

void SetDisplayWhite(ui::Dialog d, int flag) { SetBoxAndTrackbar(d, DisplayWhiteCheck, WhiteDensityTrackbar, flag); }

void SetThresholdOn(ui::Dialog d, int flag) { SetBoxAndTrackbar(d, ThresholdOnCheck, WhiteThresholdTrackbar, flag); }

bool IsWhiteControl(int id) {
  return id == DisplayWhiteCheck || id == ThresholdOnCheck || id == PrintWhiteCheck || id == PrintCmyCheck;
}

std::string& ParkedThreshold() {
  // A function-local static, so it outlives rebuilds of the window; empty means nothing is set
  // aside.
  static std::string parked;
  return parked;
}

void HandleWhiteControlCommand(ui::Dialog d, int id) {
  // All four states are read once before dispatch, and the handlers work from these values.
  const bool dw = ui::isChecked(d, DisplayWhiteCheck);
  const bool th = ui::isChecked(d, ThresholdOnCheck);
  const bool pw = ui::isChecked(d, PrintWhiteCheck);
  const bool cmy = ui::isChecked(d, PrintCmyCheck);
  switch (id) {
  case DisplayWhiteCheck: DisplayWhiteClicked(d, dw, th, pw); break;
  case ThresholdOnCheck: ThresholdOnClicked(d, th, pw); break;
  case PrintWhiteCheck: PrintWhiteClicked(d, pw, cmy); break;
  case PrintCmyCheck: PrintCmyClicked(d, cmy); break;
  // A control that is not one of the four returns without a redraw.
  default: return;
  }
  RedrawFromWindow(d);
}

void SettleWhiteControlsAfterMedium(ui::Dialog d) {
  if (!ui::isChecked(d, PrintWhiteCheck) && !ui::isChecked(d, PrintCmyCheck)) {
    // The medium's own threshold stands; the one set aside is dropped.
    ParkedThreshold().clear();
    ui::setChecked(d, PrintCmyCheck, true);
  }
  // A box the medium left disabled is unticked, so a disabled box never reads as ticked.
  for (int id : {ThresholdOnCheck, DisplayWhiteCheck}) {
    if (!ui::isEnabled(d, id)) ui::setChecked(d, id, false);
  }
}

} // namespace shell
