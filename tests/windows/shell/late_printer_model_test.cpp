// The printer model when the spooler gives no list at start-up: the fallback
// stands in, the first list that arrives later chooses the model once, and
// the window's lists follow it; a list that never comes leaves the fallback
// and a working window.
#include "main_window_fixture.h"

#include <cstddef>
#include <memory>
#include <optional>

#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/test_script.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

const print::SpoolerPrinterInfo kOffice{"Office Laser", "Generic PCL"};
const print::SpoolerPrinterInfo k9420{"OKI Pro9420WT(PS)", "OKI Pro9420WT PS"};
const print::SpoolerPrinterInfo k711{"OKI C711WT(PS)", "OKI C711WT PS"};
const print::SpoolerPrinterInfo k8432{"OKI Pro8432WT(PS)", "OKI Pro8432WT PS"};
const SpoolerPrinterList kNoAnswer = std::nullopt;

// The spooler's answers in turn, the last one repeated: the first goes to
// start-up, the second to the window's build, the rest to refills.
void AnswerInTurn(std::vector<SpoolerPrinterList> answers) {
  auto next = std::make_shared<std::size_t>(0);
  SetSpoolerPrinterSource([answers, next] {
    const std::size_t at = std::min(*next, answers.size() - 1);
    ++*next;
    return answers[at];
  });
}

} // namespace

TEST_F(MainWindowTest, AModelChosenLateIsChosenOnceFromTheFirstListThatArrives) {
  struct Case {
    const char* what;
    std::vector<SpoolerPrinterList> answers;
    int refills;
    bool printerShown; // a printer in the list before the refills
    const char* model;
    const char* listed;
    bool faceUp;
    const char* firstPaper;
  };
  const Case cases[] = {
      {"never answers", {kNoAnswer}, 3, false, "C711WT", "", false, "A4XL 216x420mm"},
      {"arrives while the window is built", {kNoAnswer, std::vector{kOffice, k9420}}, 0, false, "Pro9420WT",
       "OKI Pro9420WT(PS)", true, "A3"},
      {"arrives at a refill", {kNoAnswer, kNoAnswer, kNoAnswer, std::vector{k9420, k711}}, 3, false, "Pro9420WT",
       "OKI Pro9420WT(PS)", true, "A3"},
      // Chosen once: a queue of ours installed later does not change it.
      {"arrives without a queue of ours", {kNoAnswer, kNoAnswer, std::vector{kOffice}, std::vector{kOffice, k9420}}, 3,
       false, "C711WT", "", false, "A4XL 216x420mm"},
      {"arrives with a printer shown", {kNoAnswer, kNoAnswer, std::vector{k9420, k711}}, 1, true, "C711WT",
       "OKI C711WT(PS)", false, "A4XL 216x420mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnswerInTurn(c.answers);
    EstablishPrinterInUse();
    ASSERT_EQ(PrinterModel(), "C711WT");
    RunMainWindow([&c](ui::Dialog d) {
      if (c.printerShown) ui::setSelection(d, PrinterCombo, ui::addItem(d, PrinterCombo, k711.name));
      for (int i = 0; i < c.refills; ++i) FillPrinterCombo(d);
      RunPrintStateTimer(d);
      EXPECT_EQ(PrinterModel(), c.model);
      EXPECT_EQ(ui::text(d, PrinterCombo), c.listed);
      EXPECT_TRUE(ui::isEnabled(d, PrinterCombo));
      EXPECT_EQ(ui::userSlot(d, PrintButton, PrinterFamilySlot), print::PrinterFamilyOf(c.model));
      EXPECT_EQ(ui::exists(d, FaceUpExitCheck), c.faceUp);
      EXPECT_EQ(ui::itemText(d, PaperSizeCombo, 0), c.firstPaper);
      EXPECT_EQ(ui::text(d, PaperSizeCombo), "A4");
      EXPECT_EQ(ui::text(d, MediaTypeCombo), Text(101));
    });
  }
}

// What only the 8432 models have follows too: the toner-order command, and
// the tray the shown medium leaves free on them.
TEST_F(MainWindowTest, AModelChosenLateBringsItsTonerOrderCommand) {
  AnswerInTurn({kNoAnswer, kNoAnswer, std::vector{k8432}});
  EstablishPrinterInUse();
  RunMainWindow([](ui::Dialog d) {
    ASSERT_TRUE(ui::user::selectItem(d, MediaTypeCombo, ui::findItemExact(d, MediaTypeCombo, Text(106))));
    EXPECT_FALSE(ui::isEnabled(d, TrayCombo));
    EXPECT_FALSE(ui::isMenuItemEnabled(d, CmdTonerOrder));
    FillPrinterCombo(d);
    EXPECT_EQ(PrinterModel(), "Pro8432WT");
    EXPECT_EQ(ui::text(d, PrinterCombo), k8432.name);
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdTonerOrder));
    EXPECT_EQ(ui::text(d, MediaTypeCombo), Text(106));
    EXPECT_TRUE(ui::isEnabled(d, TrayCombo));
  });
}
