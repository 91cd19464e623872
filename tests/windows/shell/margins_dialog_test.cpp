// The margins dialog on the real main window: what it shows, OK, the close
// box, Enter in an edit, and "Get Printer Margins" with and without an
// attached printer (a USB device tree of the test's own).
#include "main_window_fixture.h"

#include <cerrno>
#include <fstream>

#include "platform/number_forms.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/page_setup/printer_margins.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/timers.h"
#include "windows/shell/page_setup/custom_paper_dialog.h"
#include "windows/shell/page_setup/margins_dialog.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "support/refused_writes.h"

using namespace shell;

namespace {

class MarginsDialogTest : public shelltest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetUsbDeviceRoot(folders.root() / "sys");
    SetPrinterMarginsSource({});
  }
  void TearDown() override {
    SetUsbDeviceRoot("/sys");
    SetPrinterMarginsSource({});
    MainWindowTest::TearDown();
  }

  // A C711WT on the USB bus of the test's device tree.
  void AttachPrinter() {
    const auto device = folders.root() / "sys" / "bus" / "usb" / "devices" / "1-1";
    std::filesystem::create_directories(device);
    std::ofstream(device / "idVendor") << "06bc\n";
    std::ofstream(device / "idProduct") << "02fd\n";
    std::ofstream(device / "serial") << "ABC123\n";
  }

  // Runs the Print Margins command on the main window; `steps` act on the
  // margins dialog and must end it (a 5-second timer ends a run that hangs).
  static void RunMargins(ui::Dialog main, std::function<void(ui::Dialog)> steps) {
    ui::script::onNextModal([steps](ui::Dialog dlg) {
      ui::setTimer(dlg, 9999, 5000);
      steps(dlg);
    });
    HandleMenuCommand(main, CmdPrintMargins);
  }

  // The stored text as the file has it (a read drops the leading blank).
  static std::string Stored(const char* key) {
    std::ifstream in(UserIniFile());
    const std::string prefix = std::string(key) + "=";
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.starts_with(prefix)) return line.substr(prefix.size());
    }
    return "(none)";
  }
  static std::string Written(float pt) { return platform::PlainNumber(100.0 * pt, 15); }
};

TEST_F(MarginsDialogTest, OpensWithTheStoredMarginsAndOkStoresThem) {
  RunMainWindow([&](ui::Dialog main) {
    WriteUserSetting("Active", "Unit", "M");
    WriteDefaultMargins();
    std::string top, left, right, bottom, printable, unit, caption;
    bool getEnabled = true;
    RunMargins(main, [&](ui::Dialog dlg) {
      caption = ui::caption(dlg);
      top = ui::text(dlg, TopMarginEdit), left = ui::text(dlg, LeftMarginEdit);
      right = ui::text(dlg, RightMarginEdit), bottom = ui::text(dlg, BottomMarginEdit);
      printable = ui::text(dlg, PrintableSizeLabel);
      unit = ui::text(dlg, MarginsUnitLabel);
      getEnabled = ui::isEnabled(dlg, GetPrinterMarginsButton);
      ui::user::click(dlg, MarginsOkButton);
    });
    EXPECT_EQ(caption, "Print Margins");
    EXPECT_EQ(top + "|" + left + "|" + right + "|" + bottom, "  4.57|  4.57|  4.57|  4.61");
    EXPECT_EQ(printable, "200.77 x 287.87");
    EXPECT_EQ(unit, "Millimetres");
    EXPECT_FALSE(getEnabled); // nothing attached
    // 4.57 mm is just under 12.96 points and 4.61 mm under 13.08: both raised.
    EXPECT_EQ(Stored("Top Margin"), " 1296.0000038147");
    EXPECT_EQ(Stored("Left Margin"), " 1296.0000038147");
    EXPECT_EQ(Stored("Right Margin"), " 1296.0000038147");
    EXPECT_EQ(Stored("Bottom Margin"), Written(13.08f));
    EXPECT_FLOAT_EQ(Page().printableWidthPt, 595 - 2 * 12.96f);
    EXPECT_FLOAT_EQ(Page().printableHeightPt, 842 - 12.96f - 13.08f);
  });
}

TEST_F(MarginsDialogTest, TypedMarginsInEachUnitAndTheCloseBox) {
  struct Case {
    const char* unit;
    const char* typed;
    float leftPt;
    const char* unitLabel;
  };
  const Case cases[] = {{"I", "0.5", 36, "Inches"}, {"C", "1", 28.346f, "Centimetres"}, {"M", "10", 28.346f, "Millimetres"}};
  RunMainWindow([&](ui::Dialog main) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.unit);
      WriteUserSetting("Active", "Unit", c.unit);
      WriteDefaultMargins();
      std::string unitLabel;
      RunMargins(main, [&](ui::Dialog dlg) {
        unitLabel = ui::text(dlg, MarginsUnitLabel);
        ui::user::typeText(dlg, LeftMarginEdit, c.typed);
        ui::user::typeText(dlg, TopMarginEdit, "nothing");
        ui::user::click(dlg, MarginsOkButton);
      });
      EXPECT_EQ(unitLabel, c.unitLabel);
      EXPECT_EQ(Stored("Left Margin"), Written(c.leftPt));
      EXPECT_EQ(Stored("Top Margin"), " 1296.0000038147"); // no number: 0, raised
    }
    // The close box stores nothing, whatever the edits show.
    WriteDefaultMargins();
    Page().printableWidthPt = 1;
    RunMargins(main, [&](ui::Dialog dlg) {
      ui::user::typeText(dlg, LeftMarginEdit, "50");
      ui::user::closeBox(dlg);
    });
    EXPECT_EQ(Stored("Left Margin"), "1296");
    EXPECT_EQ(Page().printableWidthPt, 1);
  });
}

// Margins that could not be stored are in force all the same for the run:
// the page takes the area of the margins typed, as with a writable folder,
// and the failure is said.
TEST_F(MarginsDialogTest, OkWithMarginsThatCannotBeStoredPutsThemInForceForTheRun) {
  RunMainWindow([&](ui::Dialog main) {
    WriteUserSetting("Active", "Unit", "M");
    WriteDefaultMargins();
    for (const bool writable : {true, false}) {
      SCOPED_TRACE(writable ? "writable" : "refused");
      if (!writable) testsupport::RefuseAllWrites();
      RunMargins(main, [&](ui::Dialog dlg) {
        ui::user::typeText(dlg, LeftMarginEdit, writable ? "10" : "30");
        ui::user::click(dlg, MarginsOkButton);
      });
      testsupport::AllowWrites();
      const StoredMargins inForce = ReadStoredMargins();
      EXPECT_NEAR(inForce.left, writable ? 28.346f : 85.038f, 0.01f);
      EXPECT_FLOAT_EQ(Page().printableWidthPt, 595 - inForce.left - inForce.right);
      EXPECT_FLOAT_EQ(Page().printableHeightPt, 842 - inForce.top - inForce.bottom);
    }
  });
  EXPECT_FALSE(ui::script::shownMessages().empty()); // the failed write was said
}

// Margins that leave no printable width or height would leave the page
// layout nothing to place copies in: OK refuses them and the dialog stays.
TEST_F(MarginsDialogTest, MarginsLeavingNoPrintableAreaAreRefused) {
  const struct {
    const char* left;
    const char* right;
    const char* top;
    const char* bottom;
    bool refused;
  } cases[] = {
      {"105", "105", "5", "5", true},   // 595.2 of 595 points across
      {"5", "5", "150", "147.1", true}, // 842.3 of 842 down
      {"300", "0", "5", "5", true},
      {"100", "100", "140", "140", false},
  };
  RunMainWindow([&](ui::Dialog main) {
    WriteUserSetting("Active", "Unit", "M");
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.left) + " " + c.right + " " + c.top + " " + c.bottom);
      WriteDefaultMargins();
      SetPrintableArea(ReadStoredMargins());
      ui::script::reset();
      bool stillOpen = false;
      RunMargins(main, [&](ui::Dialog dlg) {
        ui::user::typeText(dlg, LeftMarginEdit, c.left);
        ui::user::typeText(dlg, RightMarginEdit, c.right);
        ui::user::typeText(dlg, TopMarginEdit, c.top);
        ui::user::typeText(dlg, BottomMarginEdit, c.bottom);
        ui::user::click(dlg, MarginsOkButton);
        stillOpen = ui::isAlive(dlg);
        if (stillOpen) ui::user::closeBox(dlg);
      });
      EXPECT_EQ(stillOpen, c.refused);
      if (c.refused) {
        ASSERT_EQ(ui::script::shownMessages().size(), 1u);
        EXPECT_EQ(ui::script::shownMessages()[0].text,
                  "These margins leave no printable area on the paper.\nPlease enter smaller margins.");
        EXPECT_EQ(Stored("Left Margin"), "1296");
        EXPECT_FLOAT_EQ(Page().printableWidthPt, 595 - 2 * 12.96f);
      } else {
        EXPECT_TRUE(ui::script::shownMessages().empty());
        EXPECT_GT(Page().printableWidthPt, 0);
        EXPECT_GT(Page().printableHeightPt, 0);
      }
    }
  });
}

TEST_F(MarginsDialogTest, EnterInAnEditRechecksWithoutStoring) {
  RunMainWindow([&](ui::Dialog main) {
    WriteUserSetting("Active", "Unit", "M");
    WriteDefaultMargins();
    std::string printable, top, right;
    RunMargins(main, [&](ui::Dialog dlg) {
      ui::user::typeText(dlg, TopMarginEdit, "1");
      ui::user::typeText(dlg, RightMarginEdit, "10.004");
      ui::user::focus(dlg, RightMarginEdit);
      ui::user::pressEnter(dlg);
      printable = ui::text(dlg, PrintableSizeLabel);
      top = ui::text(dlg, TopMarginEdit);
      right = ui::text(dlg, RightMarginEdit);
      ui::user::closeBox(dlg);
    });
    EXPECT_EQ(top, "  4.57");
    EXPECT_EQ(right, " 10.00");
    EXPECT_EQ(printable, "195.33 x 287.86"); // 209.90 - 10.004 - 4.57
    EXPECT_EQ(Stored("Top Margin"), "1296");
  });
}

TEST_F(MarginsDialogTest, GetPrinterMarginsAsksTheAttachedPrinter) {
  AttachPrinter();
  std::string askedPrinter;
  int askedPaper = -1;
  SetPrinterMarginsSource({[](const std::string&, platform::SpoolResult&) {
                             return std::vector<platform::PrinterPaper>{{1, "Letter"}, {2, "A4"}};
                           },
                           [&](const std::string& printer, int paper, platform::PrinterPageMargins& m) {
                             askedPrinter = printer, askedPaper = paper;
                             m = {600, 600, 100, 50, 100, 50};
                             return platform::SpoolResult{};
                           }});
  RunMainWindow([&](ui::Dialog main) {
    WriteUserSetting("Active", "Unit", "M");
    WriteDefaultMargins();
    ui::setUserSlot(main, PrintButton, PrinterFamilySlot, 7);
    std::string left, top, printable;
    bool enabled = false;
    RunMargins(main, [&](ui::Dialog dlg) {
      enabled = ui::isEnabled(dlg, GetPrinterMarginsButton);
      ui::user::click(dlg, GetPrinterMarginsButton);
      left = ui::text(dlg, LeftMarginEdit), top = ui::text(dlg, TopMarginEdit);
      printable = ui::text(dlg, PrintableSizeLabel);
      ui::user::closeBox(dlg);
    });
    EXPECT_TRUE(enabled);
    EXPECT_EQ(askedPrinter, "OKI C711WT(PS)");
    EXPECT_EQ(askedPaper, 2);
    EXPECT_EQ(left, "  4.23");
    EXPECT_EQ(top, "  2.12");
    EXPECT_EQ(printable, "201.44 x 292.81");
    EXPECT_EQ(Stored("Left Margin"), "1296"); // only OK stores
    EXPECT_EQ(ui::userSlot(main, PrintButton, PrinterFamilySlot), 0); // the detection sets the family
  });
}

TEST_F(MarginsDialogTest, GetPrinterMarginsNeedsAPrinterNameAndAnAnswer) {
  AttachPrinter();
  UsePrinters({{"Office Laser", "Generic"}}, "C711WT"); // no printer of the model: the list is empty
  RunMainWindow([&](ui::Dialog main) {
    bool enabled = true;
    RunMargins(main, [&](ui::Dialog dlg) {
      enabled = ui::isEnabled(dlg, GetPrinterMarginsButton);
      ui::user::closeBox(dlg);
    });
    EXPECT_FALSE(enabled);
  });

  // A printer that cannot tell: one warning, the edits stay.
  UsePrinters(shelltest::ThreePrinters(), "C711WT");
  SetPrinterMarginsSource({[](const std::string&, platform::SpoolResult&) { return std::vector<platform::PrinterPaper>{}; },
                           [](const std::string&, int, platform::PrinterPageMargins& m) {
                             m = {}; // no resolution
                             return platform::SpoolResult{};
                           }});
  RunMainWindow([&](ui::Dialog main) {
    WriteUserSetting("Active", "Unit", "M");
    WriteDefaultMargins();
    std::string left;
    RunMargins(main, [&](ui::Dialog dlg) {
      ui::user::click(dlg, GetPrinterMarginsButton);
      left = ui::text(dlg, LeftMarginEdit);
      ui::user::closeBox(dlg);
    });
    EXPECT_EQ(left, "  4.57");
    ASSERT_EQ(ui::script::shownMessages().size(), 1u);
    EXPECT_EQ(ui::script::shownMessages()[0].icon, ui::MsgIcon::Warning);
  });
}

// The custom paper dialog's margins run opens this dialog on the custom size.
TEST_F(MarginsDialogTest, CustomPaperMarginsRunMeasuresWithThisDialog) {
  RunMainWindow([&](ui::Dialog main) {
    WriteUserSetting("Active", "Unit", "M");
    WriteDefaultMargins();
    CustomPaperMargins() = {};
    std::string printable;
    ui::script::onNextModal([](ui::Dialog custom) {
      ui::setTimer(custom, 9999, 5000);
      ui::user::typeText(custom, 1, "100"); // width and height edits
      ui::user::typeText(custom, 4, "200");
      ui::user::click(custom, 9); // Print Margins
      ui::user::click(custom, 11); // Exit
    });
    ui::script::onNextModal([&](ui::Dialog dlg) {
      printable = ui::text(dlg, PrintableSizeLabel);
      ui::user::typeText(dlg, TopMarginEdit, "10");
      ui::user::click(dlg, MarginsOkButton);
    });
    HandleMenuCommand(main, CmdCustomPaperSize);
    EXPECT_EQ(printable, " 91.05 x 190.85"); // 284 x 567 points less the stored margins
    EXPECT_FLOAT_EQ(CustomPaperMargins().top, static_cast<float>(10 * 2.8346));
    EXPECT_EQ(Stored("Top Margin"), " 1296.0000038147"); // the run puts the earlier margins back
    CustomPaperMargins() = {};
  });
}

} // namespace
