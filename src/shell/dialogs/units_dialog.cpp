/*
 * Builds the modal units dialog from a table of control rows, checks the option whose code matches
 * the stored "Active"/"Unit" setting, then runs it. Each click on an option writes that option's
 * one-letter code to the setting at once, so the choice is stored before OK is pressed; OK and the
 * close box only close the dialog. The focus is remembered when the dialog is deactivated and put
 * back on the next activation.
 */
#include "shell/dialogs/units_dialog.h"

#include <array>
#include <string>

#include "resources/bitmaps.h"
#include "shell/window/close_dialog.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace shell {

namespace {

enum class Kind { CentredLabel, Option, Button };
struct ControlRow {
  Kind kind;
  int id;
  int text;
  ui::Rect r;
};

// Each row's text number is looked up through Text() when the dialog is built, so the labels
// follow the loaded language.
constexpr std::array<ControlRow, 5> kControls = {{
    {Kind::CentredLabel, UnitsPromptLabel, 76, {6, 14, 320, 22}},
    {Kind::Option, UnitsMillimetresOption, 77, {20, 50, 150, 30}},
    {Kind::Option, UnitsCentimetresOption, 78, {20, 80, 150, 30}},
    {Kind::Option, UnitsInchesOption, 79, {20, 110, 150, 30}},
    {Kind::Button, UnitsOkButton, 6, {180, 110, 130, 30}},
}};

struct UnitRow {
  int option;
  std::string_view code;
};
// The codes are the values the "Unit" setting stores; UnitsOptionFor and UnitCodeOf map between
// the two columns.
constexpr std::array<UnitRow, 3> kUnits = {{
    {UnitsMillimetresOption, "M"},
    {UnitsCentimetresOption, "C"},
    {UnitsInchesOption, "I"},
}};

void BuildControls(ui::Dialog d) {
  bool firstOption = true;
  for (const ControlRow& c : kControls) {
    switch (c.kind) {
    case Kind::CentredLabel: ui::addLabel(d, c.id, Text(c.text), c.r, ui::Centre); break;
    case Kind::Option:
      // Only the first option gets GroupStart, so the three options form a single group.
      ui::addOptionButton(d, c.id, Text(c.text), c.r, firstOption ? ui::GroupStart : 0u);
      firstOption = false;
      break;
    case Kind::Button: ui::addButton(d, c.id, Text(c.text), c.r); break;
    }
  }
}

struct DialogState {
  int focus = 0; // the control that had the focus when the dialog was left
};

int UnitsDialogProc(ui::Dialog d, const ui::Message& m, DialogState& s) {
  switch (m.kind) {
  case ui::Msg::Deactivate: s.focus = ui::focusedControl(d); return 0;
  case ui::Msg::Activate:
    // The saved control is restored once and then cleared; 0 means nothing is saved.
    if (s.focus != 0) ui::setFocus(d, s.focus);
    s.focus = 0;
    return 0;
  case ui::Msg::Command: {
    if (m.notify != ui::Notify::Clicked) return 0;
    if (m.id == UnitsOkButton) {
      CloseDialog(d);
      return 1;
    }
    // Clicks on ids outside kUnits give an empty code and are left unhandled.
    const std::string_view code = UnitCodeOf(m.id);
    if (code.empty()) return 0;
    WriteUserSetting("Active", "Unit", code);
    return 1;
  }
  case ui::Msg::Close: CloseDialog(d); return 1;
  default: return 0;
  }
}

} // namespace

int UnitsOptionFor(std::string_view unit) {
  for (const UnitRow& u : kUnits)
    if (unit == u.code) return u.option;
  // An empty or unknown stored code gives 0, and ShowUnitsDialog then checks no option.
  return 0;
}

std::string_view UnitCodeOf(int option) {
  for (const UnitRow& u : kUnits)
    if (option == u.option) return u.code;
  return {};
}

void ShowUnitsDialog(ui::Dialog parent) {
  ui::Dialog d = ui::createDialog(parent, Text(75), {0, 0, 324, 160}, ui::CentreOnOwner);
  if (!d) return;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  BuildControls(d);
  const int marked = UnitsOptionFor(ReadUserSetting("Active", "Unit"));
  if (marked != 0) ui::setChecked(d, marked, true);
  DialogState state;
  // The lambda holds state by reference; state lives on this frame for the whole modal run.
  ui::runModal(d, [&state](ui::Dialog dlg, const ui::Message& m) { return UnitsDialogProc(dlg, m, state); });
}

} // namespace shell
