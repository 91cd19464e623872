/*
 * Tracks the printer model in use and the spooler's printer list. The list comes from a
 * replaceable source function, or from the platform when none is set. EstablishPrinterInUse picks
 * the model from that list into the shared current printer; FillPrinterCombo lists only printers
 * of the model in use.
 */
#include "shell/window/printer_in_use.h"

#include "platform/spooler.h"
#include "shell/window/main_window_ids.h"
#include "ui/control_values.h"

namespace shell {

namespace {

// An empty function means the platform's list is used.
std::function<std::vector<print::SpoolerPrinterInfo>()>& Source() {
  static std::function<std::vector<print::SpoolerPrinterInfo>()> source;
  return source;
}

} // namespace

PrinterInUse& CurrentPrinter() {
  static PrinterInUse printer;
  return printer;
}

std::vector<print::SpoolerPrinterInfo> SpoolerPrinters() {
  if (Source()) return Source()();
  std::vector<print::SpoolerPrinterInfo> printers;
  // Only name and make-and-model are carried into the spooler records.
  for (auto& p : platform::ListPrinters()) printers.push_back({std::move(p.name), std::move(p.makeAndModel)});
  return printers;
}

void SetSpoolerPrinterSource(std::function<std::vector<print::SpoolerPrinterInfo>()> source) {
  Source() = std::move(source);
}

void EstablishPrinterInUse() {
  const print::ModelInUse chosen = print::ChoosePrinterModel(SpoolerPrinters());
  // Overwrites the shared printer with the chosen model and brand each call.
  CurrentPrinter() = {chosen.model, chosen.brand};
}

void FillPrinterCombo(ui::Dialog d) {
  std::vector<std::string> names;
  for (auto& p : SpoolerPrinters()) names.push_back(std::move(p.name));
  ui::clearItems(d, PrinterCombo);
  for (const auto& name : print::PrintersOfModel(names, PrinterModel())) ui::addItem(d, PrinterCombo, name);
  // With no matching printer the combo is left empty and unselected.
  if (ui::itemCount(d, PrinterCombo) > 0) ui::setSelection(d, PrinterCombo, 0);
}

} // namespace shell
