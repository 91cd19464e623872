/*
 * Runs the modal Units dialog. kUnits pairs each option button with its stored code.
 * UnitsOptionFor and UnitCodeOf look a pair up in either direction. The first marks the unit in
 * force when the dialog opens; the second turns a click into the code written at once to [Active]
 * "Unit". OK and the close box only close.
 */
#include "windows/shell/dialogs/units_dialog.h"

#include <array>
#include <string>

#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_table.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "windows/shell/window/close_dialog.h"

namespace shell {

namespace {

using ui::ControlKind;

constexpr std::array<ui::ControlRow, 5> kControls = {{
    {ControlKind::CentreLabel, UnitsPromptLabel, 76, {6, 14, 320, 22}},
    {ControlKind::OptionButton, UnitsMillimetresOption, 77, {20, 50, 150, 30}, ui::GroupStart},
    {ControlKind::OptionButton, UnitsCentimetresOption, 78, {20, 80, 150, 30}},
    {ControlKind::OptionButton, UnitsInchesOption, 79, {20, 110, 150, 30}},
    {ControlKind::Button, UnitsOkButton, 6, {180, 110, 130, 30}},
}};

// One unit: its option button id and the one-letter code it stores.
struct UnitRow {
  int option;
  std::string_view code;
};
constexpr std::array<UnitRow, 3> kUnits = {{
    {UnitsMillimetresOption, "M"},
    {UnitsCentimetresOption, "C"},
    {UnitsInchesOption, "I"},
}};

int UnitsDialogProc(ui::Dialog d, const ui::Message& m) {
  switch (m.kind) {
  case ui::Msg::Command: {
    if (m.notify != ui::Notify::Clicked) return 0;
    if (m.id == UnitsOkButton) {
      CloseDialog(d);
      return 1;
    }
    // A clicked id that is no option gives an empty code and is left unhandled with 0.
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
  // 0 matches no option id, since the options are numbered 2 to 4.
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
  ui::buildControls(d, kControls, [](int n) { return Text(n); });
  const int marked = UnitsOptionFor(UnitInForce());
  // If the unit in force is unknown, no option is checked, and nothing is stored until one is
  // clicked.
  if (marked != 0) ui::setChecked(d, marked, true);
  ui::runModal(d, UnitsDialogProc);
}

} // namespace shell
