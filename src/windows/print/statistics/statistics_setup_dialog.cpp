/*
 * Builds and runs the modal Print Statistics Setup dialog. The kRows table drives three passes.
 * AddRow creates each row's label and edits from its first id, FillRow loads the row's
 * comma-separated [Stats] entry into them, and Save joins the edits back into that entry. Option
 * buttons write [Stats] "Option" as soon as they are clicked. Prices and the currency reach
 * storage only through Save; Exit and the close box drop any edits. A missing CMY toner entry,
 * currency or option is written with its default while the dialog is being filled.
 */
#include "windows/print/statistics/statistics_setup_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "print/statistics/print_cost.h"
#include "resources/bitmaps.h"
#include "windows/shell/window/close_dialog.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace print {
namespace {

constexpr int kTextExit = 7;
constexpr int kTextSave = 9;
constexpr int kTextCaption = 271;
constexpr int kTextYield = 272;
constexpr int kTextCost = 273;
constexpr int kTextCurrency = 274;
constexpr int kTextHeading = 281;
constexpr int kRowHeight = 16;
// Written to [Stats] the first time the dialog finds no currency entry.
constexpr std::string_view kDefaultCurrency = "Euro";

// One row of prices: a [Stats] entry. Toner rows have five fields (label,
// yield, coverage, cost, paper), part rows three (label, yield, cost).
struct EntryRow {
  const char* key;
  int labelText;
  // Top edge shared by every box of the row.
  int y;
  int firstId;  // the label box; the fields follow in the order of the ids
  int paperX;   // toner rows only
  // Left edge of the cost edit; on toner rows the paper edit sits before it at paperX.
  int costX;
  bool toner;
};

// Fields are reached as firstId plus an offset, so each label id must be followed by its field ids
// in the header's enum order. For example, CMYT's label is 1, its yield 2, coverage 3, paper 4 and
// cost 5.
constexpr std::array<EntryRow, 6> kRows = {{
    {"CMYT", 276, 64, CmyTonerLabelBox, 287, 327, true},
    {"WhitT", 277, 85, WhiteTonerLabelBox, 286, 327, true},
    {"Fuser", 282, 106, FuserLabelBox, 0, 328, false},
    {"IDCMY", 283, 126, DrumCmyLabelBox, 0, 328, false},
    {"IDWH", 284, 148, DrumWhiteLabelBox, 0, 328, false},
    {"Transfer Belt", 285, 168, BeltLabelBox, 0, 328, false},
}};

// Offsets of the fields from a row's label box id.
constexpr int kYield = 1;
constexpr int kCoverage = 2; // toner rows
constexpr int kPaper = 3;    // toner rows
// Cost follows paper on toner rows and follows the yield directly on part rows; for example,
// Fuser's label is 11 and its cost 13.
int CostOffset(const EntryRow& row) { return row.toner ? 4 : 2; }

// An option button with its language text, its rectangle and the [Stats] "Option" value it stands
// for.
struct OptionRow {
  int id;
  int text;
  ui::Rect r;
  const char* value;
};
constexpr std::array<OptionRow, 3> kOptions = {{
    {StatisticsOnlyOption, 278, {233, 209, 130, 18}, "1"},
    {PrintAndStatisticsOption, 279, {233, 227, 130, 18}, "2"},
    {PrintOnlyOption, 280, {234, 243, 130, 18}, "3"},
}};

constexpr unsigned kFieldFlags = ui::Centre | ui::Sunken;

// Creates a row's controls in id order on its y line; the "@" label between yield and coverage has
// no id and appears on toner rows only.
void AddRow(ui::Dialog d, const EntryRow& row) {
  const int y = row.y;
  ui::addLabel(d, row.firstId, shell::Text(row.labelText), {19, y, 124, kRowHeight}, ui::Sunken | ui::VCentre);
  ui::addEdit(d, row.firstId + kYield, "", {146, y, 72, kRowHeight}, kFieldFlags);
  if (row.toner) {
    ui::addLabel(d, ui::NoId, "@", {223, y, 20, 20});
    ui::addEdit(d, row.firstId + kCoverage, "", {247, y, 34, kRowHeight}, kFieldFlags);
    ui::addEdit(d, row.firstId + kPaper, "", {row.paperX, y, 34, kRowHeight}, kFieldFlags);
  }
  ui::addEdit(d, row.firstId + CostOffset(row), "", {row.costX, y, 34, kRowHeight}, kFieldFlags);
}

void BuildControls(ui::Dialog d) {
  ui::addLabel(d, ui::NoId, shell::Text(kTextHeading), {18, 3, 346, 36}, ui::Centre);
  ui::addLabel(d, ui::NoId, shell::Text(kTextYield), {147, 44, 72, 16});
  ui::addLabel(d, ui::NoId, shell::Text(kTextCost), {302, 44, 72, 16});
  for (const EntryRow& row : kRows) AddRow(d, row);
  ui::addLabel(d, ui::NoId, shell::Text(kTextCurrency), {13, 225, 138, 18});
  ui::addEdit(d, CurrencyEdit, "", {156, 224, 56, 20});
  ui::addFrame(d, ui::NoId, "", {221, 193, 150, 80});
  for (const OptionRow& o : kOptions) {
    // Only the first button gets GroupStart, so the three buttons form one exclusive group.
    ui::addOptionButton(d, o.id, shell::Text(o.text), o.r, o.id == kOptions.front().id ? ui::GroupStart : 0u);
  }
  ui::addButton(d, StatisticsSaveButton, shell::Text(kTextSave), {50, 280, 88, 24});
  ui::addButton(d, StatisticsExitButton, shell::Text(kTextExit), {263, 280, 88, 24});
}

// Picks field n counting from 1; n of 0 or beyond the split fields gives an empty string, so a
// short or empty entry leaves its edits blank. For example, three fields with n 4 give "".
std::string Field(const std::vector<std::string>& fields, std::size_t n) {
  return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string();
}

void FillRow(ui::Dialog d, const EntryRow& row) {
  std::string entry = shell::ReadUserSetting("Stats", row.key);
  // Only the CMY toner row is seeded with a default and written back; any other row without an
  // entry stays blank.
  if (entry.empty() && row.firstId == CmyTonerLabelBox) {
    entry = kDefaultCmyTonerEntry;
    shell::WriteUserSetting("Stats", row.key, entry);
  }
  // Field 1, the stored label, is not shown; the label box keeps the language text it was built
  // with.
  const std::vector<std::string> f = SplitEntryFields(entry);
  ui::setText(d, row.firstId + kYield, Field(f, 2));
  if (row.toner) {
    ui::setText(d, row.firstId + kCoverage, Field(f, 3));
    // The stored order is label, yield, coverage, cost, paper, while the ids run yield, coverage,
    // paper, cost. Field 4 therefore goes to the cost edit and field 5 to the paper edit.
    ui::setText(d, row.firstId + CostOffset(row), Field(f, 4));
    ui::setText(d, row.firstId + kPaper, Field(f, 5));
  } else {
    ui::setText(d, row.firstId + CostOffset(row), Field(f, 3));
  }
}

// Checks the button whose value matches [Stats] "Option". Any other value, including none, is
// replaced by "3" and checks Print Only.
void FillOption(ui::Dialog d) {
  const std::string option = shell::ReadUserSetting("Stats", "Option");
  for (const OptionRow& o : kOptions) {
    if (option == o.value) {
      ui::setChecked(d, o.id, true);
      return;
    }
  }
  shell::WriteUserSetting("Stats", "Option", "3");
  ui::setChecked(d, PrintOnlyOption, true);
}

void FillControls(ui::Dialog d) {
  FillOption(d);
  for (const EntryRow& row : kRows) FillRow(d, row);
  std::string currency = shell::ReadUserSetting("Stats", "Currancy");
  if (currency.empty()) {
    currency = kDefaultCurrency;
    shell::WriteUserSetting("Stats", "Currancy", currency);
  }
  ui::setText(d, CurrencyEdit, currency);
}

// The fields go back joined by commas exactly as typed.
void Save(ui::Dialog d) {
  for (const EntryRow& row : kRows) {
    // Field 1 is the label box's current text, so the stored label becomes the language text on
    // display.
    std::string entry = ui::text(d, row.firstId) + "," + ui::text(d, row.firstId + kYield);
    if (row.toner) entry += "," + ui::text(d, row.firstId + kCoverage);
    entry += "," + ui::text(d, row.firstId + CostOffset(row));
    // Paper is appended last to keep the stored order that FillRow reads back as field 5.
    if (row.toner) entry += "," + ui::text(d, row.firstId + kPaper);
    shell::WriteUserSetting("Stats", row.key, entry);
  }
  shell::WriteUserSetting("Stats", "Currancy", ui::text(d, CurrencyEdit));
}

// Option clicks are stored at once and leave the dialog open, Save writes and then closes, and
// Exit only closes; any other id returns 0.
int OnCommand(ui::Dialog d, int id) {
  for (const OptionRow& o : kOptions) {
    if (id == o.id) {
      shell::WriteUserSetting("Stats", "Option", o.value);
      return 1;
    }
  }
  if (id == StatisticsSaveButton) {
    Save(d);
    shell::CloseDialog(d);
    return 1;
  }
  if (id == StatisticsExitButton) {
    shell::CloseDialog(d);
    return 1;
  }
  return 0;
}

int StatisticsSetupDialogProc(ui::Dialog d, const ui::Message& m) {
  switch (m.kind) {
    // Only Clicked notifications reach OnCommand; other command notifications return 0.
    case ui::Msg::Command: return m.notify == ui::Notify::Clicked ? OnCommand(d, m.id) : 0;
    case ui::Msg::Close: shell::CloseDialog(d); return 1;
    default: return 0;
  }
}

} // namespace

void ShowStatisticsSetupDialog(ui::Dialog parent) {
  ui::Dialog d = ui::createDialog(parent, shell::Text(kTextCaption), {0, 0, 384, 311}, ui::CentreOnOwner);
  // Nothing is shown if the dialog cannot be created.
  if (!d) return;
  // The icon bitmap is a local that lives until runModal returns.
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  BuildControls(d);
  // Filling must follow building, because it sets text and checks on ids that have to exist
  // already.
  FillControls(d);
  ui::runModal(d, StatisticsSetupDialogProc);
}

} // namespace print
