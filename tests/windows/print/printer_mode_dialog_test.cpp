// The Printer Mode dialog: each choice sends its PJL job as a raw document
// of its own to the main window's printer and is remembered in [ACTIVE]
// "Print Set". A stand-in spooler keeps the documents; a private CUPS
// scheduler shows the bytes that reach a printer.
#include "windows/print/printer/printer_mode_dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/printer/pjl_commands.h"
#include "cups_window_fixture.h"
#include "shell/language/language_texts.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/window/main_window_ids.h"
#include "shell/settings/settings_storage.h"
#include "support/temp_folders.h"
#include "ui/application.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/test_script.h"

namespace print {
namespace {

using shell::ReadUserSetting;
using namespace std::chrono_literals;

// The escape sequence that opens and closes each PJL document below; it is nine bytes long, which
// the byte counts in the tests build on.
const std::string kUel = std::string("\x1b") + "%-12345X";
// Worked count: 9 bytes of kUel, 36 for the command line with its CR LF, 9 for the closing kUel
// and one 0x04 byte give the 55 bytes the Driver Off test expects; the On document is one byte
// shorter, 54.
const std::string kOffDocument = kUel + "@PJL DEFAULT OKICMYKCONVERSION=OFF\r\n" + kUel + '\x04';
const std::string kOnDocument = kUel + "@PJL DEFAULT OKICMYKCONVERSION=ON\r\n" + kUel + '\x04';

// One raw document the opener was asked for: the printer and name it was opened with, every byte
// written to it, and whether Finish was called.
struct SentDocument {
  std::string printer, name, bytes;
  bool finished = false;
};

// Keeps what each document receives.
class KeptDocument : public platform::RawDocument {
public:
  // Holds a reference into the fixture's sent_ vector, so that element must not move while the
  // document lives; Run reserves room for this reason.
  explicit KeptDocument(SentDocument& sent) : sent_(sent) {}
  // Appends each chunk in call order and reports success every time, so the dialog never sees a
  // failed write from this document.
  platform::SpoolResult Write(const void* data, std::size_t size) override {
    sent_.bytes.append(static_cast<const char*>(data), size);
    return {};
  }
  platform::SpoolResult Finish() override {
    sent_.finished = true;
    return {};
  }

private:
  SentDocument& sent_;
};

// What the dialog showed.
struct Shown {
  std::string caption, explanation;
  bool offMarked = false, onMarked = false;
  bool closedByChoice = false;
};

class PrinterModeDialog : public ::testing::Test {
protected:
  void SetUp() override {
    ui::ensureApplication();
    ui::script::reset();
    shell::LoadDefaultTexts();
    main_ = ui::createDialog({}, "Quillmere Pro", {0, 0, 300, 200});
    ui::addComboBox(main_, shell::PrinterCombo, {0, 0, 200, 100});
    // The dialog takes the printer name from this combo's selection, which is why every recorded
    // document names OKI-C711WT.
    ui::setSelection(main_, shell::PrinterCombo, ui::addItem(main_, shell::PrinterCombo, "OKI-C711WT"));
    // The Print button also carries the printer family user slot that the family test sets.
    ui::addButton(main_, shell::PrintButton, "Print", {0, 40, 80, 25});
  }
  void TearDown() override {
    ui::closeDialog(main_);
    ui::script::reset();
  }

  // The opener the dialog calls once per choice: with refuse_ set it fills result with a failure
  // and returns null, otherwise it records a new SentDocument and hands back a KeptDocument bound
  // to it.
  DocumentOpener Opener() {
    return [this](std::string_view printer, std::string_view name, platform::SpoolResult& result)
               -> std::unique_ptr<platform::RawDocument> {
      if (refuse_) {
        result = platform::SpoolResult::Failed("The printer is not there.");
        return nullptr;
      }
      // The KeptDocument returned next points at this element, which stays valid only while sent_
      // does not reallocate.
      sent_.push_back({std::string(printer), std::string(name), {}, false});
      return std::make_unique<KeptDocument>(sent_.back());
    };
  }

  // Runs the dialog; `button` (0: none) is clicked once it is up.
  Shown Run(int button) {
    Shown shown;
    ui::script::onNextModal([&shown, button](ui::Dialog d) {
      shown.caption = ui::caption(d);
      shown.explanation = ui::text(d, PrinterModeTextLabel);
      // The mark is the button's own font, underlined.
      shown.offMarked = (ui::script::look(d, DriverOffButton).fontStyle & ui::FontUnderline) != 0;
      shown.onMarked = (ui::script::look(d, DriverOnButton).fontStyle & ui::FontUnderline) != 0;
      if (button != 0) ui::user::click(d, button);
      // Read after the click and before the close box, so it is true only when the clicked button
      // itself ended the dialog; with button 0 it stays false.
      shown.closedByChoice = !ui::isAlive(d);
      if (ui::isAlive(d)) ui::user::closeBox(d);
    });
    // Room for eight documents per test before a reallocation would move the elements KeptDocument
    // refers to; each test here sends at most two.
    sent_.reserve(8); // the kept documents refer to their entries
    ShowPrinterModeDialog(main_, Opener());
    return shown;
  }

  testsupport::TempFolders folders;
  ui::Dialog main_;
  std::vector<SentDocument> sent_;
  bool refuse_ = false;
};

TEST_F(PrinterModeDialog, DriverOffSendsTheOffCommandAndIsMarkedNextTime) {
  const Shown first = Run(DriverOffButton);
  EXPECT_EQ(first.caption, "Printer Mode");
  EXPECT_TRUE(first.onMarked); // nothing chosen yet
  EXPECT_FALSE(first.offMarked);
  EXPECT_TRUE(first.closedByChoice);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].printer, "OKI-C711WT");
  EXPECT_EQ(sent_[0].name, "Zup print");
  EXPECT_EQ(sent_[0].bytes.size(), 55u);
  EXPECT_TRUE(sent_[0].bytes == kOffDocument);
  EXPECT_TRUE(sent_[0].finished);
  // Driver Off stores "on" and Driver On stores "off"; the stored value decides which button is
  // marked on the next run.
  EXPECT_EQ(ReadUserSetting("ACTIVE", "Print Set"), "on");

  const Shown again = Run(0);
  EXPECT_TRUE(again.offMarked);
  EXPECT_FALSE(again.onMarked);
  EXPECT_EQ(sent_.size(), 1u); // the close box sends nothing
}

TEST_F(PrinterModeDialog, DriverOnSendsTheOnCommandAndIsMarkedNextTime) {
  Run(DriverOnButton);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].bytes.size(), 54u);
  EXPECT_TRUE(sent_[0].bytes == kOnDocument);
  // Read under "Active" while the first test reads "ACTIVE"; both expect the stored value, so
  // section names are matched without regard to case.
  EXPECT_EQ(ReadUserSetting("Active", "Print Set"), "off");
  const Shown again = Run(0);
  EXPECT_TRUE(again.onMarked);
  EXPECT_FALSE(again.offMarked);
}

// A stored "ON" is not exactly "on", so the dialog marks Driver On, as when nothing is stored.
TEST_F(PrinterModeDialog, OnlyExactlyOnMarksDriverOff) {
  shell::WriteUserSetting("Active", "Print Set", "ON");
  const Shown shown = Run(0);
  EXPECT_TRUE(shown.onMarked);
  EXPECT_FALSE(shown.offMarked);
}

TEST_F(PrinterModeDialog, ExitSendsAndWritesNothing) {
  const Shown shown = Run(PrinterModeExitButton);
  EXPECT_TRUE(shown.closedByChoice);
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(ReadUserSetting("Active", "Print Set"), "");
}

TEST_F(PrinterModeDialog, TheOtherBrandsFamilyNamesItsModelOnce) {
  // Family 4 in the Print button's user slot selects the explanation that names the other driver
  // instead of the model.
  ui::setUserSlot(main_, shell::PrintButton, shell::PrinterFamilySlot, 4);
  const Shown first = Run(0);
  EXPECT_EQ(first.explanation.find("C711WT"), std::string::npos);
  EXPECT_NE(first.explanation.find("standard K-Lumen TST4 driver"), std::string::npos);
  const Shown second = Run(0);
  EXPECT_EQ(second.explanation, first.explanation);
  // Text 136 is left holding the rewritten explanation, so a second run shows it unchanged; only
  // reloading the texts restores the model in it.
  EXPECT_EQ(shell::Text(136), first.explanation);

  shell::LoadDefaultTexts(); // loading the texts again brings the model back
  ui::setUserSlot(main_, shell::PrintButton, shell::PrinterFamilySlot, 2);
  EXPECT_NE(Run(0).explanation.find("standard C711WT driver"), std::string::npos);
}

TEST_F(PrinterModeDialog, ASpoolerThatRefusesIsReportedOnce) {
  refuse_ = true;
  const Shown shown = Run(DriverOffButton);
  EXPECT_TRUE(shown.closedByChoice);
  ASSERT_EQ(ui::script::shownMessages().size(), 1u);
  EXPECT_NE(ui::script::shownMessages()[0].text.find("The printer is not there."), std::string::npos);
  EXPECT_EQ(ui::script::shownMessages()[0].icon, ui::MsgIcon::Error);
  // A refused spooler yields exactly one error message carrying the opener's text, and no document
  // is recorded.
  EXPECT_EQ(ReadUserSetting("Active", "Print Set"), "on"); // the choice is kept before sending
}

// The menu command of the real main window sends through the spooler: a
// private CUPS queue passes the document on to a printer of the test's own.
class PrinterModeThroughCups : public printtest::CupsWindowTest<PrinterModeThroughCups> {
public:
  static constexpr const char* kQueue = "OKI_C711WT_mode";
};

TEST_F(PrinterModeThroughCups, TheMenuCommandSendsTheCommandToThePrinter) {
  std::string off, on;
  RunMainWindow([&](ui::Dialog d) {
    ASSERT_EQ(ui::text(d, shell::PrinterCombo), kQueue);
    ui::script::onNextModal([](ui::Dialog m) { ui::user::click(m, DriverOffButton); });
    ASSERT_TRUE(ui::user::menuCommand(d, shell::CmdPrinterMode));
    // Waits up to thirty seconds for the job the test's printer receives; an empty string stands
    // for nothing arriving and fails the comparison below.
    off = listener_->NextJob(30s).value_or("");
    ui::script::onNextModal([](ui::Dialog m) { ui::user::click(m, DriverOnButton); });
    ASSERT_TRUE(ui::user::menuCommand(d, shell::CmdPrinterMode));
    on = listener_->NextJob(30s).value_or("");
  });
  EXPECT_TRUE(off == kOffDocument) << off.size() << " bytes arrived";
  EXPECT_TRUE(on == kOnDocument) << on.size() << " bytes arrived";
  // The second choice, Driver On, is the value left stored.
  EXPECT_EQ(ReadUserSetting("Active", "Print Set"), "off");
}

} // namespace
} // namespace print
