/*
 * Shows the print cost report over the main window and copies a summary of it to the clipboard.
 * ShowCostReportDialog builds the controls from a table and fills the report from the printer
 * model, the paper, the [Stats] currency and the total and copies it is given. It then runs the
 * dialog modally. The Copy button formats the same total with the main window's caption, paper and
 * Copies box and the current date in the desktop's long date form. OK and Close both close the
 * dialog.
 */
#include "windows/print/statistics/cost_report_dialog.h"

#include <array>
#include <ctime>
#include <string>

#include "platform/number_forms.h"
#include "print/statistics/cost_report_text.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_table.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "windows/shell/window/close_dialog.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"

namespace print {
namespace {

// Language text numbers for the caption, the Copy button and the report texts.
constexpr int kTextCaption = 271;
constexpr int kTextCopy = 286;
constexpr int kTextReport = 287;
constexpr int kTextCopies = 288;
constexpr int kTextPaperCost = 289;

using ui::ControlKind;

// A text number of -1 marks the controls whose text is set after building: the report, the option
// line and OK.
constexpr std::array<ui::ControlRow, 5> kControls = {{
    {ControlKind::Label, CostReportTextLabel, -1, {38, 8, 240, 65}},
    {ControlKind::Label, CostReportPaperLabel, kTextPaperCost, {36, 81, 240, 49}},
    {ControlKind::Label, CostReportOptionLabel, -1, {32, 139, 252, 20}},
    {ControlKind::Button, CostReportCopyButton, kTextCopy, {8, 162, 169, 25}},
    {ControlKind::Button, CostReportOkButton, -1, {180, 162, 112, 25}},
}};

void BuildControls(ui::Dialog d) {
  ui::buildControls(d, kControls, [](int n) { return shell::Text(n); });
  // The OK text is fixed rather than taken from the language table.
  ui::setText(d, CostReportOkButton, "OK");
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// The summary is built from what the main window and [Stats] hold now, and
// from the cost the report shows: [STATS] "TCOST" is its stored copy, which a
// settings file that takes no writes would give back as nothing.
void CopySummaryToClipboard(ui::Dialog main, float total) {
  CostClipboardValues v;
  v.caption = ui::caption(main);
  v.paperText = ui::text(main, shell::PaperSizeCombo);
  v.cost = platform::LeadingNumber(platform::PlainNumber(total)); // as "TCOST" stores it
  v.currency = shell::ReadUserSetting("Stats", "Currancy");
  // The clipboard's copies come from the main window's Copies box as it reads now, not from the
  // count the dialog was opened with.
  v.copies = WholeCount(ui::text(main, shell::CopiesEdit));
  v.now = LocalTimeNow();
  // The date picture and the month and day names come from the desktop's long date format.
  const ui::LongDateFormat format = ui::longDateFormat();
  v.longDatePicture = format.picture;
  v.dateNames = {format.months, format.shortMonths, format.days, format.shortDays};
  ui::setClipboardText(CostClipboardText(v));
}

struct DialogState {
  ui::Dialog main;
  // Kept so that Copy uses exactly the total the report shows.
  float total;
};

int CostReportDialogProc(ui::Dialog d, const ui::Message& m, DialogState& s) {
  switch (m.kind) {
    case ui::Msg::Command:
      if (m.notify != ui::Notify::Clicked) return 0;
      // Copy leaves the dialog open.
      if (m.id == CostReportCopyButton) CopySummaryToClipboard(s.main, s.total);
      else if (m.id == CostReportOkButton) shell::CloseDialog(d);
      return 1;
    case ui::Msg::Close: shell::CloseDialog(d); return 1;
    default: return 0;
  }
}

} // namespace

void ShowCostReportDialog(ui::Dialog main, float total, int copies) {
  ui::Dialog d = ui::createDialog(main, shell::Text(kTextCaption), {0, 0, 302, 197}, ui::CentreOnOwner);
  // If the dialog cannot be made, nothing is shown.
  if (!d) return;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  BuildControls(d);
  CostReportValues v;
  v.printerModel = shell::PrinterModel();
  v.paperText = ui::text(main, shell::PaperSizeCombo);
  v.currency = shell::ReadUserSetting("Stats", "Currancy");
  v.total = total;
  v.copies = copies;
  // The report is built from two language texts and the values gathered above.
  ui::setText(d, CostReportTextLabel, CostReportText(shell::Text(kTextReport), shell::Text(kTextCopies), v));
  // The option line reflects [Stats] "Option" as it reads when the dialog opens.
  ui::setText(d, CostReportOptionLabel, StatisticsOptionLine(shell::ReadUserSetting("Stats", "Option")));
  DialogState state{main, total};
  // runModal returns only when the dialog closes, so the captured reference to state stays valid.
  ui::runModal(d, [&state](ui::Dialog dlg, const ui::Message& m) { return CostReportDialogProc(dlg, m, state); });
}

} // namespace print
