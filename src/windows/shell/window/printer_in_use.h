// The printer model and brand in use, and the main window's printer list of
// the spooler's printers of that model.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/spooler.h"
#include "print/printer/printer_model.h"
#include "ui/types.h"

namespace shell {

// Established once at start-up, before the main window is first built, and
// the same through every rebuild of the window.
struct PrinterInUse {
  std::string model = "C711WT"; // PrinterModel: a model text of UsbPrinterTable
  std::string brand;            // make and model of the printer it came from
};

PrinterInUse& CurrentPrinter();
inline const std::string& PrinterModel() { return CurrentPrinter().model; }

// The spooler's printers with their make and model, waiting at most `wait`
// for the spooler. Tests put a fixed list in place of the spooler; an empty
// function restores the spooler.
std::vector<print::SpoolerPrinterInfo> SpoolerPrinters(std::chrono::milliseconds wait = platform::kListPrintersWait);
// How long start-up waits for the list the model in use is chosen from.
inline constexpr std::chrono::milliseconds kModelListWait{2000};
void SetSpoolerPrinterSource(std::function<std::vector<print::SpoolerPrinterInfo>()> source);

// Model and brand from the first spooler printer whose name holds a listing
// key ("C711WT" and no brand when none does).
void EstablishPrinterInUse();

// Refills PrinterCombo with the spooler's printers of the model in use and
// selects the first (alphabetically, the list being sorted).
void FillPrinterCombo(ui::Dialog mainDialog);

} // namespace shell
