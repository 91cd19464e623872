// The papers a printer lists and its non-printable margins on one of them,
// for the margins dialog's "Get Printer Margins".
//
// CUPS reports sizes and margins in hundredths of a millimetre; it answers
// with a resolution of 2540 units to the inch, so callers convert with the
// same sums as for device pixels (units x 72 / resolution = points).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/spooler.h"

namespace platform {

struct PrinterPaper {
  int number = 0;   // what GetPrinterPageMargins takes: 1, 2, ... in the printer's order
  std::string name; // for the user, e.g. "A4" or "US Letter"
};

// Non-printable margins of one paper in device units, with the units per
// inch across and down.
struct PrinterPageMargins {
  int unitsPerInchX = 0, unitsPerInchY = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The papers of `printer` (the name the spooler lists), in its order.
// An unknown printer or an unreachable spooler gives an empty list and
// `result` set, when given.
std::vector<PrinterPaper> ListPrinterPaperNames(std::string_view printer, SpoolResult* result = nullptr);

// The margins of paper `paperNumber` of `printer`; 0 (or a number the
// printer does not list) asks for the printer's default paper.
SpoolResult GetPrinterPageMargins(std::string_view printer, int paperNumber, PrinterPageMargins& out);

} // namespace platform
