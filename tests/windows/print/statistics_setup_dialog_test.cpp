// The Print Statistics Setup dialog offscreen: filling from [Stats], the
// defaults it writes, the option buttons, Save and Exit.
#include "windows/print/statistics/statistics_setup_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "support/temp_folders.h"
#include "support/ink_rows.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/test_script.h"
#include "raster/bitmap_bits.h"

namespace print {
namespace {

using testsupport::InkRows;

using shell::ReadUserSetting;
using shell::WriteUserSetting;

// Runs the real statistics dialog with no owner window, driven by scripted steps, and checks its
// controls and the [Stats] values it reads and writes.
class StatisticsSetupDialog : public ::testing::Test {
protected:
  void SetUp() override {
    ui::ensureApplication();
    ui::script::reset();
    shell::LoadDefaultTexts();
  }
  void TearDown() override { ui::script::reset(); }

  // Runs the dialog; `steps` see it up and end it (the close box ends a run
  // that the steps left open).
  static void Run(const std::function<void(ui::Dialog)>& steps) {
    // A run the steps leave open is ended with the close box, which the tests show writes no
    // field.
    ui::script::onNextModal([steps](ui::Dialog d) {
      steps(d);
      if (ui::isAlive(d)) ui::user::closeBox(d);
    });
    ShowStatisticsSetupDialog(ui::Dialog{});
  }

  testsupport::TempFolders folders;
};

TEST_F(StatisticsSetupDialog, AnEmptySectionFillsWithTheDefaultsAndWritesThem) {
  std::map<int, std::string> shown;
  bool printOnly = false, others = true;
  std::string caption;
  Run([&](ui::Dialog d) {
    caption = ui::caption(d);
    // Reads every control from CmyTonerLabelBox through CurrencyEdit, counting on the ids of these
    // controls being consecutive.
    for (int id = CmyTonerLabelBox; id <= CurrencyEdit; ++id) shown[id] = ui::text(d, id);
    printOnly = ui::isChecked(d, PrintOnlyOption);
    others = ui::isChecked(d, StatisticsOnlyOption) || ui::isChecked(d, PrintAndStatisticsOption);
    ui::user::click(d, StatisticsExitButton);
  });
  EXPECT_EQ(caption, "Print Statistics Setup");
  EXPECT_EQ(shown[CmyTonerLabelBox], "Toner (CMY)");
  EXPECT_EQ(shown[CmyTonerYieldEdit], "11500");
  EXPECT_EQ(shown[CmyTonerCoverageEdit], "5%");
  EXPECT_EQ(shown[CmyTonerCostEdit], "216");
  EXPECT_EQ(shown[CmyTonerPaperEdit], "A4");
  EXPECT_EQ(shown[WhiteTonerLabelBox], "Toner (White)");
  EXPECT_EQ(shown[WhiteTonerYieldEdit], "");
  EXPECT_EQ(shown[FuserLabelBox], "Fuser ");
  EXPECT_EQ(shown[BeltLabelBox], "Transfer Belt");
  EXPECT_EQ(shown[CurrencyEdit], "Euro");
  EXPECT_TRUE(printOnly);
  EXPECT_FALSE(others);
  // The defaults are written as the dialog fills; Exit writes nothing more.
  EXPECT_EQ(ReadUserSetting("Stats", "CMYT"), "CMY,11500,5%,216,A4");
  EXPECT_EQ(ReadUserSetting("Stats", "Currancy"), "Euro");
  // Option 3 goes with PrintOnlyOption checked; a later test shows 1 for statistics only and 2 for
  // print and statistics.
  EXPECT_EQ(ReadUserSetting("Stats", "Option"), "3");
  // Rows with no default, such as white toner and fuser, stay unwritten and their edits show
  // empty.
  EXPECT_EQ(ReadUserSetting("Stats", "WhitT"), "");
  EXPECT_EQ(ReadUserSetting("Stats", "Fuser"), "");
}

TEST_F(StatisticsSetupDialog, StoredEntriesFillTheirRowsButNotTheLabels) {
  WriteUserSetting("Stats", "CMYT", "Mine,9000,6%,199,A3");
  WriteUserSetting("Stats", "WhitT", "W,6000,5%,120");
  WriteUserSetting("Stats", "IDWH", "x,20000,100");
  WriteUserSetting("Stats", "IDCMY", "y,30000");
  WriteUserSetting("Stats", "Currancy", "GBP");
  WriteUserSetting("Stats", "Option", "2");
  std::map<int, std::string> shown;
  bool printAndStatistics = false;
  Run([&](ui::Dialog d) {
    for (int id = CmyTonerLabelBox; id <= CurrencyEdit; ++id) shown[id] = ui::text(d, id);
    printAndStatistics = ui::isChecked(d, PrintAndStatisticsOption);
  });
  // The label box keeps its own text although the stored row starts with "Mine"; only the fields
  // after the first come from the entry.
  EXPECT_EQ(shown[CmyTonerLabelBox], "Toner (CMY)");
  EXPECT_EQ(shown[CmyTonerYieldEdit] + "|" + shown[CmyTonerCoverageEdit] + "|" + shown[CmyTonerCostEdit] + "|" +
                shown[CmyTonerPaperEdit],
            "9000|6%|199|A3");
  // Toner rows read yield, coverage, cost and paper in that order; "W,6000,5%,120" has no fourth
  // field, so paper shows empty.
  EXPECT_EQ(shown[WhiteTonerCostEdit] + "|" + shown[WhiteTonerPaperEdit], "120|");
  EXPECT_EQ(shown[DrumWhiteYieldEdit] + "|" + shown[DrumWhiteCostEdit], "20000|100");
  // Image drum rows hold yield and cost only; "y,30000" gives yield 30000 and an empty cost.
  EXPECT_EQ(shown[DrumCmyYieldEdit] + "|" + shown[DrumCmyCostEdit], "30000|");
  EXPECT_EQ(shown[CurrencyEdit], "GBP");
  EXPECT_TRUE(printAndStatistics);
  EXPECT_EQ(ReadUserSetting("Stats", "CMYT"), "Mine,9000,6%,199,A3"); // the close box wrote nothing
}

TEST_F(StatisticsSetupDialog, AnUnknownOptionBecomesPrintOnlyAndTheButtonsWriteAtOnce) {
  // A value outside the three known ones, here 7, leaves PrintOnlyOption checked.
  WriteUserSetting("Stats", "Option", "7");
  bool printOnly = false, stillOpen = false;
  std::string afterStatisticsOnly, afterPrintAndStatistics;
  Run([&](ui::Dialog d) {
    printOnly = ui::isChecked(d, PrintOnlyOption);
    ui::user::click(d, StatisticsOnlyOption);
    // Read while the dialog is still up: each option click writes its value at once, without Save.
    afterStatisticsOnly = ReadUserSetting("Stats", "Option");
    ui::user::click(d, PrintAndStatisticsOption);
    afterPrintAndStatistics = ReadUserSetting("Stats", "Option");
    stillOpen = ui::isAlive(d);
    ui::user::click(d, StatisticsExitButton);
  });
  EXPECT_TRUE(printOnly);
  EXPECT_EQ(afterStatisticsOnly, "1");
  EXPECT_EQ(afterPrintAndStatistics, "2");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(ReadUserSetting("Stats", "Option"), "2"); // Exit keeps what the buttons wrote
}

TEST_F(StatisticsSetupDialog, SaveWritesTheFieldsAsTypedAndExitDiscardsThem) {
  const auto type = [](ui::Dialog d) {
    ui::user::typeText(d, WhiteTonerYieldEdit, "6000");
    ui::user::typeText(d, WhiteTonerCoverageEdit, "5%");
    ui::user::typeText(d, WhiteTonerCostEdit, "120");
    ui::user::typeText(d, WhiteTonerPaperEdit, "A4");
    // Save joins the fields with commas as typed, so "1,000" adds a field and the stored line
    // becomes "Fuser ,1,000,150".
    ui::user::typeText(d, FuserYieldEdit, "1,000"); // a comma shifts the fields
    ui::user::typeText(d, FuserCostEdit, "150");
    ui::user::typeText(d, DrumCmyYieldEdit, "abc");
    ui::user::typeText(d, BeltCostEdit, "90");
    ui::user::typeText(d, CurrencyEdit, "CHF");
  };
  Run([&](ui::Dialog d) {
    type(d);
    ui::user::click(d, StatisticsExitButton);
  });
  // After Exit nothing typed is stored: WhitT stays unwritten and Currancy keeps the default
  // written while filling.
  EXPECT_EQ(ReadUserSetting("Stats", "WhitT"), "");
  EXPECT_EQ(ReadUserSetting("Stats", "Currancy"), "Euro");

  bool closed = false;
  Run([&](ui::Dialog d) {
    type(d);
    ui::user::click(d, StatisticsSaveButton);
    closed = !ui::isAlive(d);
  });
  EXPECT_TRUE(closed);
  // Each row is stored as its label text followed by its fields, empty ones kept, so the untouched
  // white drum row is "Image drum (White),," and the CMY row now starts with its label instead of
  // "CMY".
  const std::map<std::string, std::string> expected = {
      {"CMYT", "Toner (CMY),11500,5%,216,A4"}, {"WhitT", "Toner (White),6000,5%,120,A4"},
      {"Fuser", "Fuser ,1,000,150"},           {"IDCMY", "Image drum (CMY),abc,"},
      {"IDWH", "Image drum (White),,"},        {"Transfer Belt", "Transfer Belt,,90"},
      {"Currancy", "CHF"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(ReadUserSetting("Stats", key), value) << key;
}

TEST_F(StatisticsSetupDialog, ControlsSitAtTheirPlaces) {
  std::map<int, ui::Rect> at;
  ui::Size client;
  Run([&](ui::Dialog d) {
    client = ui::clientSize(d);
    // Takes the ids from CmyTonerLabelBox through StatisticsExitButton as one consecutive range.
    for (int id = CmyTonerLabelBox; id <= StatisticsExitButton; ++id) at[id] = ui::rect(d, id);
  });
  // Pixel positions and sizes in the offscreen dialog's client area, checked for a sample of the
  // controls.
  EXPECT_EQ(client, (ui::Size{384, 311}));
  EXPECT_EQ(at[CmyTonerLabelBox], (ui::Rect{19, 64, 124, 16}));
  EXPECT_EQ(at[CmyTonerPaperEdit], (ui::Rect{287, 64, 34, 16}));
  EXPECT_EQ(at[WhiteTonerPaperEdit], (ui::Rect{286, 85, 34, 16}));
  EXPECT_EQ(at[WhiteTonerCostEdit], (ui::Rect{327, 85, 34, 16}));
  EXPECT_EQ(at[FuserCostEdit], (ui::Rect{328, 106, 34, 16}));
  EXPECT_EQ(at[DrumWhiteYieldEdit], (ui::Rect{146, 148, 72, 16}));
  EXPECT_EQ(at[BeltLabelBox], (ui::Rect{19, 168, 124, 16}));
  EXPECT_EQ(at[CurrencyEdit], (ui::Rect{156, 224, 56, 20}));
  EXPECT_EQ(at[PrintOnlyOption], (ui::Rect{234, 243, 130, 18}));
  EXPECT_EQ(at[StatisticsSaveButton], (ui::Rect{50, 280, 88, 24}));
  EXPECT_EQ(at[StatisticsExitButton], (ui::Rect{263, 280, 88, 24}));
}


TEST_F(StatisticsSetupDialog, FieldsAreCentredAndRowLabelsShowTheirWholeText) {
  const int fields[] = {CmyTonerYieldEdit, CmyTonerCoverageEdit, CmyTonerPaperEdit, CmyTonerCostEdit,
                        FuserYieldEdit,    FuserCostEdit,        BeltYieldEdit,     BeltCostEdit};
  Run([&](ui::Dialog d) {
    // Masking with Centre and Right and expecting Centre alone fails left-aligned and
    // right-aligned fields alike.
    for (int id : fields) EXPECT_EQ(ui::script::look(d, id).textAlign & (ui::Centre | ui::Right), ui::Centre) << id;
    // Each boxed label shows as many rows of its line as the same text
    // shows without a box, all inside the box's one-pixel edge.
    for (int id : {CmyTonerLabelBox, WhiteTonerLabelBox, DrumCmyLabelBox, DrumWhiteLabelBox}) {
      // A plain label with the same text and the same 124-pixel width, vertically centred, gives
      // the number of text rows expected; 900 + id keeps its id apart from the dialog's own.
      const int reference = 900 + id;
      ui::addLabel(d, reference, ui::text(d, id), {19, 246, 124, 30}, ui::VCentre);
      const raster::BitmapBits shot = ui::script::grabClient(d);
      const ui::Rect box = ui::rect(d, id);
      // The one-pixel edge is cut off on every side so only the text's ink is counted.
      const ui::Rect inner{box.x + 1, box.y + 1, box.w - 2, box.h - 2};
      int top = -1;
      const int rows = InkRows(shot, inner, &top);
      EXPECT_GT(rows, 0) << ui::text(d, id);
      EXPECT_EQ(rows, InkRows(shot, ui::rect(d, reference))) << ui::text(d, id);
      // top is the first inked row InkRows found; it must lie below the inner top, and the text's
      // last row must end above the inner bottom.
      EXPECT_GT(top, inner.y) << "a clear row above the text";
      EXPECT_LT(top + rows, inner.y + inner.h) << "a clear row below the text";
      // Hidden before the next box is checked, since every reference sits at the same place and
      // would otherwise overlap in the next grab.
      ui::show(d, reference, false);
    }
  });
}

} // namespace
} // namespace print
