/*
 * Chooses the printer model and brand used for the run and fills the main window's printer list
 * with printers of that model. EstablishPrinterInUse asks the spooler first. If no list comes
 * back, awaitingList stays set, and the first successful FillPrinterCombo chooses the model then.
 * SetSpoolerPrinterSource can replace the spooler query.
 */
#include "windows/shell/window/printer_in_use.h"

#include "pattern/setup/pattern_setup_values.h"
#include "platform/spooler.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_model_controls.h"

namespace shell {

namespace {

// Empty until SetSpoolerPrinterSource installs a source; while empty, SpoolerPrinters asks the
// platform spooler.
std::function<SpoolerPrinterList()>& Source() {
  static std::function<SpoolerPrinterList()> source;
  return source;
}

// Once, on the first list after a start-up that had none. A printer the
// user can already see (and may have chosen) keeps the model it belongs to.
void ChooseLateModel(ui::Dialog d, const std::vector<print::SpoolerPrinterInfo>& printers) {
  PrinterInUse& printer = CurrentPrinter();
  // Cleared before the early return, so a printer already shown also ends the wait.
  printer.awaitingList = false;
  if (!ui::text(d, PrinterCombo).empty()) return;
  const print::ModelInUse chosen = print::ChoosePrinterModel(printers);
  const bool changed = chosen.model != printer.model;
  printer.model = chosen.model;
  printer.brand = chosen.brand;
  if (changed) FollowPrinterModel(d);
}

} // namespace

PrinterInUse& CurrentPrinter() {
  static PrinterInUse printer;
  return printer;
}

// nullopt means the listing failed, while an empty vector means the spooler answered with no
// printers.
SpoolerPrinterList SpoolerPrinters(std::chrono::milliseconds wait) {
  if (Source()) return Source()();
  platform::SpoolResult result;
  std::vector<platform::SpoolerPrinter> listed = platform::ListPrinters(&result, wait);
  if (!result.ok) return std::nullopt;
  std::vector<print::SpoolerPrinterInfo> printers;
  for (auto& p : listed) printers.push_back({std::move(p.name), std::move(p.makeAndModel)});
  return printers;
}

void SetSpoolerPrinterSource(std::function<SpoolerPrinterList()> source) { Source() = std::move(source); }

void EstablishPrinterInUse() {
  // The model holds for the whole run, so a spooler that is slow to start
  // gets longer here than the window's list refills do.
  const SpoolerPrinterList printers = SpoolerPrinters(kModelListWait);
  // A failed listing chooses from no printers and marks the model as awaiting a later list.
  const print::ModelInUse chosen = print::ChoosePrinterModel(printers.value_or(std::vector<print::SpoolerPrinterInfo>{}));
  CurrentPrinter() = {chosen.model, chosen.brand, !printers.has_value()};
}

void FillPrinterCombo(ui::Dialog d) {
  const SpoolerPrinterList printers = SpoolerPrinters();
  // The late model is chosen before filling, so the filter below already uses it.
  if (printers && CurrentPrinter().awaitingList) ChooseLateModel(d, *printers);
  std::vector<std::string> names;
  if (printers) {
    for (const auto& p : *printers) names.push_back(p.name);
  }
  ui::clearItems(d, PrinterCombo);
  for (const auto& name : print::PrintersOfModel(names, PrinterModel())) ui::addItem(d, PrinterCombo, name);
  SelectStoredPrinter(d, StoredPrinterName());
}

void SelectStoredPrinter(ui::Dialog d, std::string stored) {
  while (!stored.empty() && stored.back() == ' ') stored.pop_back();
  int item = ui::findItem(d, PrinterCombo, stored);
  if (item < 0 && ui::itemCount(d, PrinterCombo) > 0) item = 0;
  if (item >= 0) ui::setSelection(d, PrinterCombo, item);
}

void StoreShownPrinter(ui::Dialog d, std::optional<int> characters) {
  const std::string shown = ui::text(d, PrinterCombo);
  if (shown.empty()) return;
  // An empty combo writes nothing and keeps the stored value. When characters is given, only that
  // many leading characters are stored.
  WriteUserSetting("Active", "Printer", characters ? pattern::FirstCharacters(shown, *characters) : shown);
}

} // namespace shell
