/*
 * Runs the Printer Mode dialog modally over the main window. Each of the two choice buttons
 * records the choice in [ACTIVE] "Print Set" and builds one PJL command. The command goes as a raw
 * job to the printer named in the main window's printer list. After a successful send the dialog
 * waits a second; after a failure it shows the spooler's error. It then closes in either case.
 * Before the dialog is made, AdaptPrinterModeText may rewrite the explanation in the shared text
 * table, and the stored choice is underlined on opening and again on each choice.
 */
#include "windows/print/printer/printer_mode_dialog.h"

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "print/printer/pjl_commands.h"
#include "resources/bitmaps.h"
#include "windows/shell/window/close_dialog.h"
#include "shell/language/language_texts.h"
#include "windows/shell/window/main_window_ids.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/message_box.h"

namespace print {
namespace {

// Language text numbers for the buttons, the caption and the explanation.
constexpr int kTextExit = 7;
constexpr int kTextDriverOn = 126;
constexpr int kTextDriverOff = 127;
constexpr int kTextCaption = 128;
constexpr int kTextExplanation = 136;
// The one printer family whose explanation gets its model name changed.
constexpr int kFamilyOfOtherBrand = 4;
// The printer takes a moment to store its default before the next job.
constexpr auto kSettleTime = std::chrono::milliseconds(1000);

struct DialogState {
  ui::Dialog main;
  // Points to ShowPrinterModeDialog's opener, which lives for the whole modal run.
  const DocumentOpener* open = nullptr;
};

void BuildControls(ui::Dialog d) {
  ui::addLabel(d, PrinterModeTextLabel, shell::Text(kTextExplanation), {10, 5, 370, 255});
  ui::addButton(d, DriverOffButton, shell::Text(kTextDriverOff), {9, 290, 111, 35});
  ui::addButton(d, DriverOnButton, shell::Text(kTextDriverOn), {140, 290, 111, 35});
  ui::addButton(d, PrinterModeExitButton, shell::Text(kTextExit), {268, 290, 111, 35});
}

// The last choice shows in the dialog's font underlined, the other button
// in the same font without.
void MarkLastChoice(ui::Dialog d, int chosen) {
  // Both buttons are reset each time, so only the chosen one stays underlined.
  for (const auto& [id, text] : {std::pair{DriverOffButton, kTextDriverOff}, std::pair{DriverOnButton, kTextDriverOn}}) {
    ui::setFont(d, id, 0, id == chosen ? ui::FontUnderline : ui::FontPlain);
    ui::setText(d, id, shell::Text(text));
  }
}

// "Print Set" is "on" once Driver Off was chosen (the program's own mode on).
void Choose(ui::Dialog d, const DialogState& s, bool driverOff) {
  MarkLastChoice(d, driverOff ? DriverOffButton : DriverOnButton);
  // The setting is written before the job is sent, so it records the choice even when sending
  // fails.
  shell::WriteUserSetting("ACTIVE", "Print Set", driverOff ? "on" : "off");
  std::string command;
  if (driverOff) BuildCmykConversionOffCommand(command);
  else BuildCmykConversionOnCommand(command);
  const platform::SpoolResult sent = SendRawPrinterJob(ui::text(s.main, shell::PrinterCombo), command, *s.open);
  if (sent.ok) {
    // The sleep blocks this thread; the dialog closes only after it.
    std::this_thread::sleep_for(kSettleTime);
  } else {
    ui::messageBox("The printer mode was not sent to the printer.\n" + sent.error, shell::Text(0), ui::MsgIcon::Error);
  }
  // Closes after success and failure alike.
  shell::CloseDialog(d);
}

int PrinterModeDialogProc(ui::Dialog d, const ui::Message& m, DialogState& s) {
  switch (m.kind) {
    case ui::Msg::Command:
      if (m.notify != ui::Notify::Clicked) return 0;
      if (m.id == DriverOffButton || m.id == DriverOnButton) Choose(d, s, m.id == DriverOffButton);
      else if (m.id == PrinterModeExitButton) shell::CloseDialog(d);
      return 1;
    case ui::Msg::Close: shell::CloseDialog(d); return 1;
    default: return 0;
  }
}

} // namespace

void AdaptPrinterModeText(int printerFamily) {
  // Only family 4 changes the text; every other family leaves the table untouched.
  if (printerFamily != kFamilyOfOtherBrand) return;
  std::vector<std::string>& texts = shell::LanguageTexts();
  // If the table ends before text 136, nothing changes.
  if (texts.size() <= kTextExplanation) return;
  std::string& text = texts[kTextExplanation];
  const std::string from = "C711WT", to = "K-Lumen TST4";
  // The search resumes after the inserted text, so a replacement that contains the searched string
  // is not replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

void ShowPrinterModeDialog(ui::Dialog main, const DocumentOpener& open) {
  // This runs before the dialog is built, so the label is made from the adapted text.
  AdaptPrinterModeText(static_cast<int>(ui::userSlot(main, shell::PrintButton, shell::PrinterFamilySlot)));
  ui::Dialog d = ui::createDialog(main, shell::Text(kTextCaption), {0, 0, 400, 348}, ui::CentreOnOwner);
  // If the dialog cannot be made, nothing is shown and no setting changes.
  if (!d) return;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  BuildControls(d);
  // Any stored value other than "on", including none, underlines Driver On.
  MarkLastChoice(d, shell::ReadUserSetting("ACTIVE", "Print Set") == "on" ? DriverOffButton : DriverOnButton);
  DialogState state{main, &open};
  // runModal returns only when the dialog closes, so the reference to the local state stays valid
  // throughout.
  ui::runModal(d, [&state](ui::Dialog dlg, const ui::Message& m) { return PrinterModeDialogProc(dlg, m, state); });
}

} // namespace print
