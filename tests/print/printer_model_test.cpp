/*
 * Checks how printer names are matched against a model and how model strings map to family
 * numbers. It also checks which model is chosen from the installed printers' name and brand pairs,
 * and how USB device identifiers are recognised. The last test reads those identifiers from a
 * device tree built under a temporary folder.
 */
#include "print/printer/printer_model.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folders.h"

using namespace print;

// Matching ignores case and takes "pro711WT" to match a name containing "c711wt". The listing
// stops at the first empty name, and a match placed after 250 names is not found.
TEST(PrinterModel, ListingByModel) {
  const std::vector<std::string> names = {"OKI C711WT(PS)", "OKI Pro9420WT(PS)", "Office Laser"};
  EXPECT_EQ(PrintersOfModel(names, "C711WT"), (std::vector<std::string>{"OKI C711WT(PS)"}));
  EXPECT_EQ(PrintersOfModel(names, "Pro9420WT"), (std::vector<std::string>{"OKI Pro9420WT(PS)"}));
  EXPECT_EQ(PrintersOfModel({"oki c711wt"}, "pro711WT"), (std::vector<std::string>{"oki c711wt"}));
  EXPECT_EQ(PrintersOfModel({"a C711WT", "", "b C711WT"}, "C711WT"), (std::vector<std::string>{"a C711WT"}));
  std::vector<std::string> many(250, "x");
  many.push_back("C711WT late");
  EXPECT_TRUE(PrintersOfModel(many, "C711WT").empty());
}

// An unrecognised model gets family 0, the same as both 711WT models.
TEST(PrinterModel, Families) {
  struct {
    const char* model;
    int family;
  } cases[] = {{"pro711WT", 0}, {"C711WT", 0}, {"TST4", 4}, {"ES7411WT", 1},
               {"Pro9420WT", 2}, {"8432WDT", 2}, {"Pro8432WT", 2}, {"unknown", 0}};
  for (const auto& c : cases) EXPECT_EQ(PrinterFamilyOf(c.model), c.family) << c.model;
}

TEST(PrinterModel, ChoiceOfModelInUse) {
  // With no printers, or none of a known model, the choice falls back to "C711WT". Otherwise the
  // brand is the printer's second string, as shown for Pro9420WT.
  EXPECT_EQ(ChoosePrinterModel({}).model, "C711WT");
  EXPECT_EQ(ChoosePrinterModel({{"Office Laser", "HP"}}).model, "C711WT");
  const auto chosen = ChoosePrinterModel({{"Office Laser", "HP"}, {"OKI-Pro9420WT-PS", "OKI Pro9420WT PS"}});
  EXPECT_EQ(chosen.model, "Pro9420WT");
  EXPECT_EQ(chosen.brand, "OKI Pro9420WT PS");
  EXPECT_EQ(ChoosePrinterModel({{"shop pro920wt", ""}}).model, "pro920WT");
  EXPECT_EQ(ChoosePrinterModel({{"ES7411WT", ""}}).model, "ES7411WT");
  // A name holding only "711WT", with no "C" before it, is taken as "pro711WT".
  EXPECT_EQ(ChoosePrinterModel({{"Some 711WT", ""}}).model, "pro711WT"); // only the shared key
  EXPECT_EQ(ChoosePrinterModel({{"RICOH C711WT", "RICOH"}}).model, "C711WT");
}

TEST(PrinterModel, UsbDetection) {
  // Only an upper-case "USB\\" prefix is detected. The 02FD product counts for both 711WT models
  // but not for Pro9420WT.
  EXPECT_EQ(DetectUsbPrinter("C711WT", {"USB\\VID_06BC&PID_02FD\\ABC123"}), 1);
  EXPECT_EQ(DetectUsbPrinter("pro711WT", {"USB\\VID_06BC&PID_02FD\\ABC123"}), 1);
  EXPECT_EQ(DetectUsbPrinter("C711WT", {"usb\\VID_06BC&PID_02FD\\ABC123"}), 0);
  EXPECT_EQ(DetectUsbPrinter("Pro9420WT", {"USB\\VID_06BC&PID_02FD\\ABC123"}), 0);
  EXPECT_EQ(DetectUsbPrinter("nothing", {"USB\\VID_06BC&PID_02FD\\ABC123"}), 0);

  // "1-1" gets identifier files while "usb1" has none and is not listed. The found entry is formed
  // in upper case as "USB\\VID_…&PID_…\\serial", with the files' newlines dropped.
  testsupport::TempFolders folders;
  const auto dev = folders.root() / "sys" / "bus" / "usb" / "devices";
  std::filesystem::create_directories(dev / "1-1");
  std::filesystem::create_directories(dev / "usb1");
  std::ofstream(dev / "1-1" / "idVendor") << "06bc\n";
  std::ofstream(dev / "1-1" / "idProduct") << "0386\n";
  std::ofstream(dev / "1-1" / "serial") << "XY99\n";
  const auto found = AttachedUsbDevices(folders.root() / "sys");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "USB\\VID_06BC&PID_0386\\XY99");
  EXPECT_EQ(DetectUsbPrinter("Pro9420WT", found), 1);
}
