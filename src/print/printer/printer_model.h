// The supported white-toner printer models, their listing keys and families,
// the choice of the model in use and the detection of attached USB printers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace print {

struct UsbPrinterRow {
  const char* model; // the value PrinterModel takes, spelled as here
  const char* usbId; // "vid_xxxx&pid_yyyy", lower case
  int family;
};

// In table order: the order decides where two rows could match.
const std::vector<UsbPrinterRow>& UsbPrinterTable();

// The model text upper-cased; both 711 models share "711WT".
std::string ListingKey(std::string_view model);

// The family of the first row whose model text occurs in `model`
// (case-sensitive), 0 when there is none.
int PrinterFamilyOf(std::string_view model);

// The printer names, in the spooler's order, whose upper-cased form contains
// the listing key of `model`; at most the first 200 names are looked at and
// the first empty name ends the list.
std::vector<std::string> PrintersOfModel(const std::vector<std::string>& names, std::string_view model);

struct SpoolerPrinterInfo {
  std::string name;
  std::string makeAndModel;
};

struct ModelInUse {
  std::string model = "C711WT";
  std::string brand; // make-and-model text of the printer the model came from
};

// The model of the first printer whose upper-cased name holds a listing key,
// preferring the most specific model text the name contains; "C711WT" when no
// printer matches.
ModelInUse ChoosePrinterModel(const std::vector<SpoolerPrinterInfo>& printers);

// Attached USB devices as the texts "USB\VID_xxxx&PID_yyyy\serial", read from
// <sysfsRoot>/bus/usb/devices/*/{idVendor,idProduct,serial}.
std::vector<std::string> AttachedUsbDevices(const std::filesystem::path& sysfsRoot = "/sys");

// 1 when a device of the model's USB id is attached, else 0.
int DetectUsbPrinter(std::string_view model, const std::vector<std::string>& usbDevices);

} // namespace print
