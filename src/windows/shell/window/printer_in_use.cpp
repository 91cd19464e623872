#include "windows/shell/window/printer_in_use.h"

#include "platform/spooler.h"
#include "windows/shell/window/main_window_ids.h"
#include "ui/control_values.h"

namespace shell {

namespace {

std::function<std::vector<print::SpoolerPrinterInfo>()>& Source() {
  static std::function<std::vector<print::SpoolerPrinterInfo>()> source;
  return source;
}

} // namespace

PrinterInUse& CurrentPrinter() {
  static PrinterInUse printer;
  return printer;
}

std::vector<print::SpoolerPrinterInfo> SpoolerPrinters(std::chrono::milliseconds wait) {
  if (Source()) return Source()();
  std::vector<print::SpoolerPrinterInfo> printers;
  for (auto& p : platform::ListPrinters(nullptr, wait)) printers.push_back({std::move(p.name), std::move(p.makeAndModel)});
  return printers;
}

void SetSpoolerPrinterSource(std::function<std::vector<print::SpoolerPrinterInfo>()> source) {
  Source() = std::move(source);
}

void EstablishPrinterInUse() {
  // The model holds for the whole run, so a spooler that is slow to start
  // gets longer here than the window's list refills do.
  const print::ModelInUse chosen = print::ChoosePrinterModel(SpoolerPrinters(kModelListWait));
  CurrentPrinter() = {chosen.model, chosen.brand};
}

void FillPrinterCombo(ui::Dialog d) {
  std::vector<std::string> names;
  for (auto& p : SpoolerPrinters()) names.push_back(std::move(p.name));
  ui::clearItems(d, PrinterCombo);
  for (const auto& name : print::PrintersOfModel(names, PrinterModel())) ui::addItem(d, PrinterCombo, name);
  if (ui::itemCount(d, PrinterCombo) > 0) ui::setSelection(d, PrinterCombo, 0);
}

} // namespace shell
