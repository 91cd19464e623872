/*
 * Runs the modal custom-paper dialog and holds the size rules it checks. The typed width and
 * height are turned into points with the factor of the unit in force. They are checked against
 * limits that depend on the printer class, and the range labels show those limits in the user's
 * unit. Save adds the checked size, a trimmed name and the last measured margins to the custom
 * paper list. Print Margins runs the margins dialog on the typed size and keeps what it measures,
 * and Delete removes the chosen entry. DialogState holds the printer model and family for these
 * checks.
 */
#include "windows/shell/page_setup/custom_paper_dialog.h"

#include "platform/number_forms.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_table.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"

#include <array>
#include <string>

namespace shell {
namespace {

enum CustomPaperControl : int {
  CustomWidthEdit = 1,
  WidthRangeLabel,
  CustomUnitLabel,
  CustomHeightEdit,
  HeightRangeLabel,
  CustomNameEdit,
  CustomDeleteButton,
  CustomPaperList,
  CustomPrintMarginsButton,
  CustomSaveButton,
  CustomExitButton,
};

using ui::ControlKind;

// The dialog's controls in creation order.
constexpr std::array<ui::ControlRow, 17> kControls = {{
    {ControlKind::Label, ui::NoId, 148, {48, 4, 320, 54}},
    {ControlKind::RightLabel, ui::NoId, 149, {20, 64, 92, 22}},
    {ControlKind::Edit, CustomWidthEdit, -1, {124, 62, 126, 24}},
    {ControlKind::Label, WidthRangeLabel, -1, {254, 64, 95, 22}},
    {ControlKind::Label, CustomUnitLabel, -1, {355, 64, 50, 20}},
    {ControlKind::RightLabel, ui::NoId, 150, {20, 90, 92, 22}},
    {ControlKind::Edit, CustomHeightEdit, -1, {124, 88, 126, 24}},
    {ControlKind::Label, HeightRangeLabel, -1, {254, 94, 95, 22}},
    {ControlKind::RightLabel, ui::NoId, 153, {22, 116, 90, 22}},
    {ControlKind::Edit, CustomNameEdit, -1, {124, 118, 198, 24}},
    {ControlKind::Frame, ui::NoId, -1, {10, 150, 230, 160}},
    {ControlKind::Button, CustomDeleteButton, 151, {30, 162, 140, 30}},
    {ControlKind::ComboBox, CustomPaperList, -1, {30, 200, 160, 90}},
    {ControlKind::Label, ui::NoId, 152, {28, 230, 210, 70}},
    {ControlKind::Button, CustomPrintMarginsButton, 137, {290, 164, 140, 30}},
    {ControlKind::Button, CustomSaveButton, 9, {290, 210, 140, 30}},
    {ControlKind::Button, CustomExitButton, 7, {290, 250, 140, 30}},
}};

// Range texts for one unit, as width and height per column; the column is chosen in
// CustomPaperRangeTexts.
struct RangeRow {
  const char* unit;
  int unitText;
  const char* texts[3][2]; // class 0/1; class 2+ with "8432"; class 2+ other
};
constexpr std::array<RangeRow, 3> kRangeTexts = {{
    {"M", 4, {{"(63...215.9)", "(127..1320.8)"}, {"(63.86...297.03)", "(89.61..1320.8)"}, {"(76.2...328.08)", "(89.96..1200.15)"}}},
    {"C", 3, {{"(6.3...21.59)", "(12.7..132.08)"}, {"(6.38...29.70)", "(8.96..132.08)"}, {"(7.62...32.808)", "(8.996..120.015)"}}},
    {"I", 2, {{"(2.52...8.50)", "(5.00...52.0)"}, {"(2.52...11.69)", "(3.53...52.00)"}, {"(3.00...12.91)", "(3.55...47.25)"}}},
}};

struct DialogState {
  std::string printerModel;
  int printerFamily = 0;
};

// Empty until SetCustomPaperMarginsRunner is called; RunMargins does nothing while it is empty.
std::function<void(ui::Dialog)>& MarginsRunner() {
  static std::function<void(ui::Dialog)> runner;
  return runner;
}

// Trims spaces only; an all-space name becomes empty, and Save stops on it.
std::string Trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Rebuilds the list from storage for the printer model and selects the first item.
void RefillList(ui::Dialog d, const DialogState& s) {
  ui::clearItems(d, CustomPaperList);
  int position = 1;
  FillCustomPaperList(d, CustomPaperList, position, s.printerModel);
  ui::setSelection(d, CustomPaperList, 0);
}

// Steps shared by Save and the margins run: the typed size in points, or
// nothing (with "----" in each edit whose size is out of range).
struct CheckedSize {
  bool ok = false;
  double widthPt = 0, heightPt = 0;
};
// Both edits are checked before returning, so each edit out of range shows "----" until it is
// typed again. The forMarginsRun flag changes only the class 3 height top, 3744.0 against 3744.4.
CheckedSize CheckTypedSize(ui::Dialog d, const DialogState& s, bool forMarginsRun) {
  const double factor = CustomPaperUnitFactor(UnitInForce());
  CheckedSize out;
  out.widthPt = platform::LeadingNumber(ui::text(d, CustomWidthEdit)) * factor;
  out.heightPt = platform::LeadingNumber(ui::text(d, CustomHeightEdit)) * factor;
  const CustomSizeLimits lim = CustomPaperLimits(CustomPaperClass(s.printerFamily, s.printerModel), forMarginsRun);
  // For example, 210 mm at 2.835 gives 595.35 pt, inside the class 0/1 width range 178.06 to
  // 612.29.
  const bool widthOk = out.widthPt >= lim.widthFrom && out.widthPt <= lim.widthTo;
  const bool heightOk = out.heightPt >= lim.heightFrom && out.heightPt <= lim.heightTo;
  if (!widthOk) ui::setText(d, CustomWidthEdit, "----");
  if (!heightOk) ui::setText(d, CustomHeightEdit, "----");
  out.ok = widthOk && heightOk;
  return out;
}

void Save(ui::Dialog d, const DialogState& s) {
  // Save checks against the save limits, not the margins-run limits.
  const CheckedSize size = CheckTypedSize(d, s, false);
  if (!size.ok) return;
  const std::string name = Trimmed(ui::text(d, CustomNameEdit));
  if (name.empty()) return;
  if (!IsValidCustomPaperName(name)) {
    // The record keeps its fields apart with "^" and the INI file its lines.
    ui::messageBox("A paper name cannot contain \"^\" or a line break.", Text(0), ui::MsgIcon::Warning);
    return;
  }
  if (IsBuiltInPaperName(name)) {
    ui::messageBox(BuiltInPaperNameText(name), Text(0), ui::MsgIcon::Warning);
    return;
  }
  // These are the margins the last RunMargins kept; if none ran, they are whatever
  // CustomPaperMargins holds.
  const CustomMargins& m = CustomPaperMargins();
  CustomPaperRecord r;
  r.name = name;
  r.widthPt = size.widthPt;
  r.heightPt = size.heightPt;
  // The class code comes from the width in points only.
  r.classCode = PaperClassCode(size.widthPt);
  r.top = m.top, r.left = m.left, r.right = m.right, r.bottom = m.bottom;
  if (!CustomPaperNameFits(r)) {
    // A longer record would be cut when read back and lose its sizes.
    ui::messageBox("The paper name is too long: it can have at most " +
                       std::to_string(LongestCustomPaperName(r)) + " characters.",
                   Text(0), ui::MsgIcon::Warning);
    return;
  }
  if (!SaveCustomPaper(r)) {
    ui::messageBox(CustomPaperListFullText(), Text(0), ui::MsgIcon::Warning);
    return;
  }
  // A name already listed was saved over: it stays one item.
  int index = FindPaperItem(d, CustomPaperList, name);
  // A new name is appended at the end of the list.
  if (index < 0) index = ui::insertItem(d, CustomPaperList, -1, name);
  ui::setSelection(d, CustomPaperList, index);
}

void RunMargins(ui::Dialog d, const DialogState& s) {
  if (!MarginsRunner()) return; // the margins dialog is not there yet
  const CheckedSize size = CheckTypedSize(d, s, true);
  if (!size.ok) return;
  PageGeometry& page = Page();
  // The page's paper size is swapped for the typed size, rounded to whole points, so the margins
  // dialog works on the custom size; the old size is restored afterwards.
  const int paperWidth = page.paperWidthPt, paperHeight = page.paperHeightPt;
  page.paperWidthPt = static_cast<int>(platform::RoundHalfEven(size.widthPt));
  page.paperHeightPt = static_cast<int>(platform::RoundHalfEven(size.heightPt));
  const StoredMargins before = ReadStoredMargins();
  // The stored margins are saved and reset to defaults for the run. The result is then read back
  // as the measured margins and the saved ones are rewritten, so the run leaves the stored margins
  // as they were.
  WriteDefaultMargins();
  MarginsRunner()(d);
  const StoredMargins measured = ReadStoredMargins();
  // Kept in memory for the next Save.
  CustomPaperMargins() = {measured.top, measured.left, measured.right, measured.bottom};
  WriteStoredMargins(before);
  page.paperWidthPt = paperWidth;
  page.paperHeightPt = paperHeight;
  // The dialog's OK set the printable area of the custom size; the page is
  // the earlier paper again, and Fit to Page and the print read this area.
  SetPrintableArea(before);
}

void Delete(ui::Dialog d, const DialogState& s) {
  // Deletes the entry named by the combo's text, then rebuilds the list from storage.
  DeleteCustomPaper(ui::text(d, CustomPaperList));
  RefillList(d, s);
}

int CustomPaperDialogProc(ui::Dialog d, const ui::Message& m, DialogState& s) {
  switch (m.kind) {
    case ui::Msg::Command:
      // Double clicks are handled the same as clicks.
      if (m.notify != ui::Notify::Clicked && m.notify != ui::Notify::DoubleClick) return 0;
      switch (m.id) {
        case CustomSaveButton: Save(d, s); return 1;
        case CustomPrintMarginsButton: RunMargins(d, s); return 1;
        case CustomDeleteButton: Delete(d, s); return 1;
        // The 0 passed here becomes the runModal result that ShowCustomPaperDialog returns.
        case CustomExitButton: ui::closeDialog(d, 0); return 1;
        default: return 0;
      }
    case ui::Msg::Close: ui::closeDialog(d, 0); return 1;
    default: return 0;
  }
}

} // namespace

int CustomPaperClass(int printerFamily, std::string_view printerModel) {
  // Any model containing that digit string is class 3 whatever its family; for example, family 1
  // with such a model gives 3.
  return printerModel.find("8432") != std::string_view::npos ? 3 : printerFamily;
}

CustomSizeLimits CustomPaperLimits(int printerClass, bool forMarginsRun) {
  // Limits in points: width from, width to, height from, height to. Classes 0, 1 and any negative
  // class share the first set; class 2 has its own, and every class above 2 uses the last.
  if (printerClass <= 1) return {178.06, 612.29, 360, 3744.4};
  if (printerClass == 2) return {216, 929.99, 255, 3402.2};
  return {181, 842, 254, forMarginsRun ? 3744.0 : 3744.4};
}

double CustomPaperUnitFactor(std::string_view unit) {
  // Points per unit: 2.835 per mm, 28.35 per cm, 72 per inch. An unknown unit gives 0, so every
  // typed size becomes 0 and fails the checks.
  if (unit == "M") return 2.835;
  if (unit == "C") return 28.35;
  if (unit == "I") return 72;
  return 0;
}

CustomRangeTexts CustomPaperRangeTexts(std::string_view unit, int printerFamily, std::string_view printerModel) {
  // Column 0 for families below 2; otherwise column 1 when the model contains that digit string,
  // else column 2.
  const int column = printerFamily < 2 ? 0 : printerModel.find("8432") != std::string_view::npos ? 1 : 2;
  for (const RangeRow& row : kRangeTexts) {
    if (unit == row.unit) return {row.texts[column][0], row.texts[column][1], Text(row.unitText)};
  }
  // An unknown unit gives empty range and unit texts.
  return {};
}

void SetCustomPaperMarginsRunner(std::function<void(ui::Dialog owner)> runner) {
  MarginsRunner() = std::move(runner);
}

int ShowCustomPaperDialog(ui::Dialog parent, std::string_view printerModel, int printerFamily) {
  ui::Dialog d = ui::createDialog(parent, Text(147), {0, 0, 448, 320}, ui::CentreOnOwner);
  // Returns -1 when the dialog cannot be created; otherwise the value given to closeDialog, which
  // is 0 for Exit and for the close box.
  if (!d) return -1;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, ui::PictureRef(icon.Width(), icon.Height(), icon.Data()));
  ui::buildControls(d, kControls, [](int n) { return Text(n); });
  DialogState state{std::string(printerModel), printerFamily};
  // The range labels follow the unit in force when the dialog opens.
  const CustomRangeTexts range = CustomPaperRangeTexts(UnitInForce(), printerFamily, printerModel);
  ui::setText(d, WidthRangeLabel, range.width);
  ui::setText(d, HeightRangeLabel, range.height);
  ui::setText(d, CustomUnitLabel, range.unit);
  RefillList(d, state);
  return ui::runModal(d, [&state](ui::Dialog dlg, const ui::Message& m) { return CustomPaperDialogProc(dlg, m, state); });
}

} // namespace shell
