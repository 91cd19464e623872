// The printers of this computer's spooler with their make and model, for the
// choice of the printer model in use and the main window's printer list.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct SpoolerPrinter {
  std::string name;         // as the spooler lists it
  std::string makeAndModel; // the driver's "printer-make-and-model", "" when unknown
};

// Local queues only, in the spooler's order (printers merely discovered on the
// network are not listed). An unreachable spooler gives an empty list.
std::vector<SpoolerPrinter> ListSpoolerPrinters();

} // namespace platform
