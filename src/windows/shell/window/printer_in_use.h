// The printer model and brand in use, and the main window's printer list of
// the spooler's printers of that model.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/spooler.h"
#include "print/printer/printer_model.h"
#include "ui/types.h"

namespace shell {

// Established once at start-up, before the main window is first built, and
// the same through every rebuild of the window. A spooler that gave no list
// at start-up leaves the fallback model standing in until its first list
// arrives; that list chooses the model once.
struct PrinterInUse {
  std::string model = "C711WT"; // PrinterModel: a model text of UsbPrinterTable
  std::string brand;            // make and model of the printer it came from
  bool awaitingList = false;    // the model is the fallback of a spooler that gave no list
};

PrinterInUse& CurrentPrinter();
inline const std::string& PrinterModel() { return CurrentPrinter().model; }

using SpoolerPrinterList = std::optional<std::vector<print::SpoolerPrinterInfo>>;

// The spooler's printers with their make and model, waiting at most `wait`
// for the spooler; nothing when it gave no list (it did not answer in time
// or cannot be reached). Tests put a list of their own in place of the
// spooler; an empty function restores the spooler.
SpoolerPrinterList SpoolerPrinters(std::chrono::milliseconds wait = platform::kListPrintersWait);
// How long start-up waits for the list the model in use is chosen from.
inline constexpr std::chrono::milliseconds kModelListWait{2000};
void SetSpoolerPrinterSource(std::function<SpoolerPrinterList()> source);

// Model and brand from the first spooler printer whose name holds a listing
// key ("C711WT" and no brand when none does).
void EstablishPrinterInUse();

// Refills PrinterCombo with the spooler's printers of the model in use and
// selects the stored printer (SelectStoredPrinter), whether the list is
// there when the window is built or arrives later at a refill. The first
// list that arrives after a start-up without one chooses the model from it
// and refills what follows from the model, unless a printer is shown
// already.
void FillPrinterCombo(ui::Dialog mainDialog);

// Selects the first listed printer whose name begins, case ignored, with
// `stored` (trailing blanks removed); the first printer (alphabetically, the
// list being sorted) when none does; nothing in an empty list.
void SelectStoredPrinter(ui::Dialog mainDialog, std::string stored);

// As a print starts: [Active] "Printer" := the printer PrinterCombo shows,
// its first `characters` characters when a count is given. With no printer
// shown (no list yet) nothing is stored, so the user's own printer is the
// one a later list selects.
void StoreShownPrinter(ui::Dialog mainDialog, std::optional<int> characters = std::nullopt);

} // namespace shell
