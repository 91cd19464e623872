/*
 * Matches printer names and USB device texts against one fixed table of supported models.
 * ChoosePrinterModel picks the model text from the spooler's printer names. PrinterFamilyOf and
 * DetectUsbPrinter look that text up by substring in the same table, and PrintersOfModel filters
 * names by its listing key. AttachedUsbDevices builds, from the sysfs device folders, the texts
 * that DetectUsbPrinter searches.
 */
#include "print/printer/printer_model.h"

#include <fstream>
#include <system_error>

#include "platform/number_forms.h"

namespace print {

const std::vector<UsbPrinterRow>& UsbPrinterTable() {
  static const std::vector<UsbPrinterRow> table = {
      {"pro711WT", "vid_06bc&pid_02fd", 0},  {"Pro7411WT", "vid_06bc&pid_0385", 0},
      {"C711WT", "vid_06bc&pid_02fd", 0},    {"TST4", "vid_06bc&pid_c804", 4},
      {"ES7411WT", "vid_06bc&pid_0308", 1},  {"C920WT", "vid_06bc&pid_02d6", 2},
      {"pro920WT", "vid_06bc&pid_02d5", 2},  {"Pro9420WT", "vid_06bc&pid_0386", 2},
      {"ES9420WT", "vid_06bc&pid_0310", 2},  {"Pro8432WT", "vid_06bc&pid_039c", 2},
      {"8432WDT", "vid_06bc&pid_f114", 2},
  };
  return table;
}

std::string ListingKey(std::string_view model) {
  std::string key = platform::AsciiUpper(model);
  // Both 711 spellings map to "711WT", so a name holding either one is listed for either model.
  if (key == "C711WT" || key == "PRO711WT") return "711WT";
  return key;
}

namespace {

// Case-sensitive, first match in table order: "ES7411WT" passes the four earlier rows and gives
// family 1.
const UsbPrinterRow* RowOf(std::string_view model) {
  for (const auto& row : UsbPrinterTable())
    if (model.find(row.model) != std::string_view::npos) return &row;
  return nullptr;
}

std::string ReadFirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

} // namespace

int PrinterFamilyOf(std::string_view model) {
  const auto* row = RowOf(model);
  return row ? row->family : 0;
}

std::vector<std::string> PrintersOfModel(const std::vector<std::string>& names, std::string_view model) {
  const std::string key = ListingKey(model);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < names.size() && i < 200; ++i) {
    if (names[i].empty()) break;
    if (platform::AsciiUpper(names[i]).find(key) != std::string::npos) out.push_back(names[i]);
  }
  return out;
}

ModelInUse ChoosePrinterModel(const std::vector<SpoolerPrinterInfo>& printers) {
  for (const auto& printer : printers) {
    const std::string upper = platform::AsciiUpper(printer.name);
    const UsbPrinterRow* byKey = nullptr;
    const UsbPrinterRow* byModel = nullptr;
    for (const auto& row : UsbPrinterTable()) {
      // Example: for "OKI C711WT" the first row's key "711WT" already matches, so byKey is
      // pro711WT, while byModel finds only "C711WT" and wins. Among model texts the longest wins;
      // on a tie the earlier row is kept.
      if (!byKey && upper.find(ListingKey(row.model)) != std::string::npos) byKey = &row;
      const std::string text = platform::AsciiUpper(row.model);
      if (upper.find(text) != std::string::npos && (!byModel || text.size() > std::string_view(byModel->model).size()))
        byModel = &row;
    }
    if (!byKey) continue;
    return {(byModel ? byModel : byKey)->model, printer.makeAndModel};
  }
  return {};
}

std::vector<std::string> AttachedUsbDevices(const std::filesystem::path& sysfsRoot) {
  std::vector<std::string> out;
  std::error_code ec;
  const auto folder = sysfsRoot / "bus" / "usb" / "devices";
  // The first filesystem error ends the loop, keeping what was gathered.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto vendor = ReadFirstLine(it->path() / "idVendor");
    const auto product = ReadFirstLine(it->path() / "idProduct");
    if (vendor.empty() || product.empty()) continue;
    out.push_back("USB\\VID_" + platform::AsciiUpper(vendor) + "&PID_" + platform::AsciiUpper(product) + "\\" +
                  ReadFirstLine(it->path() / "serial"));
  }
  return out;
}

int DetectUsbPrinter(std::string_view model, const std::vector<std::string>& usbDevices) {
  const auto* row = RowOf(model);
  if (!row) return 0;
  for (const auto& text : usbDevices) {
    if (text.size() > 200) continue; // longer values are skipped, as a failed read
    // Only text before a NUL is searched; "USB" must match in that case, the id lower-cased, so
    // "USB\VID_06BC&PID_02FD\X" matches the 711 rows.
    const std::string value = text.substr(0, text.find('\0'));
    if (value.find("USB") != std::string::npos && platform::AsciiLower(value).find(row->usbId) != std::string::npos)
      return 1;
  }
  return 0;
}

} // namespace print
