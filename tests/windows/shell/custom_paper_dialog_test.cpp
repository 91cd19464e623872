/*
 * Drives the custom paper dialog with scripted typing and clicks, then checks the records it
 * writes under Papers, the list it shows and the messages it raises. Run queues the steps with
 * onNextModal before ShowCustomPaperDialog opens the modal, so the steps execute inside it and
 * must end with Exit. SetUp fixes millimetre units and default margins and clears the custom
 * margins and their runner, so every test starts from the same state. A final test calls the
 * class, limit, unit and range-text helpers without any dialog.
 */
#include "windows/shell/page_setup/custom_paper_dialog.h"

#include "page_preview_fixture.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_storage.h"
#include "ui/timers.h"

#include <fstream>

namespace pagetest {
namespace {

// The dialog's control ids, in creation order from 1.
enum { WidthEdit = 1, WidthRange, UnitLabel, HeightEdit, HeightRange, NameEdit, DeleteButton, PaperList,
       // These values must follow the dialog's creation order; a control inserted there shifts
       // every id after it.
       MarginsButton, SaveButton, ExitButton };

class CustomPaperDialog : public PageWindowTest {
protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    WriteUserSetting("Active", "Unit", "M");
    WriteDefaultMargins();
    CustomPaperMargins() = {};
    // Clears any runner an earlier test installed, so each test sets its own.
    SetCustomPaperMarginsRunner({});
  }
  // Runs the dialog with `steps` once it is up; the steps end with Exit.
  int Run(const char* model, int family, std::function<void(ui::Dialog)> steps) {
    ui::script::onNextModal([steps](ui::Dialog dlg) {
      ui::setTimer(dlg, 9999, 5000); // a run that hangs ends instead
      steps(dlg);
    });
    // Returns the dialog's result; by then the steps have run and Exit has closed it.
    return ShowCustomPaperDialog(d, model, family);
  }
  static void Type(ui::Dialog dlg, const char* w, const char* h, const char* name) {
    ui::user::typeText(dlg, WidthEdit, w);
    ui::user::typeText(dlg, HeightEdit, h);
    ui::user::typeText(dlg, NameEdit, name);
  }
};

// Runs three saves. A height of 2000 mm and a width of 50 mm each fall outside the class-0 range
// shown, so the offending field turns to dashes and nothing is stored. The third save trims the
// name and stores 100 x 200 mm as 283.5 x 567 points in Custom1.
TEST_F(CustomPaperDialog, SavesWithinTheLimitsAndShowsDashesOutside) {
  std::string widthText, heightText, range, unit, listed;
  Run("C711WT", 0, [&](ui::Dialog dlg) {
    range = ui::text(dlg, WidthRange) + " " + ui::text(dlg, HeightRange);
    unit = ui::text(dlg, UnitLabel);
    Type(dlg, "100", "2000", "Label"); // 283.5 x 5670 points: too tall
    ui::user::click(dlg, SaveButton);
    heightText = ui::text(dlg, HeightEdit);
    Type(dlg, "50", "200", "Label"); // 141.75 points: too narrow
    ui::user::click(dlg, SaveButton);
    widthText = ui::text(dlg, WidthEdit);
    Type(dlg, "100", "200", "  Label  ");
    ui::user::click(dlg, SaveButton);
    listed = ui::text(dlg, PaperList);
    ui::user::click(dlg, ExitButton);
  });
  EXPECT_EQ(range, "(63...215.9) (127..1320.8)");
  EXPECT_EQ(unit, Text(4));
  EXPECT_EQ(heightText, "----");
  EXPECT_EQ(widthText, "----");
  EXPECT_EQ(listed, "Label");
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), "1");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom1"),
            "Label^283.50000^567.00000^0^   0.00000^   0.00000^   0.00000^   0.00000");
}

// Record fields are separated by carets, so a name holding one gets a message naming the caret. A
// name left blank after trimming is dropped silently and leaves Number unwritten.
TEST_F(CustomPaperDialog, RefusesNamesTheRecordCannotCarry) {
  Run("C711WT", 0, [&](ui::Dialog dlg) {
    Type(dlg, "100", "200", "Left^Right");
    ui::user::click(dlg, SaveButton);
    Type(dlg, "100", "200", "   ");
    ui::user::click(dlg, SaveButton); // empty: nothing, no message
    ui::user::click(dlg, ExitButton);
  });
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), "");
  ASSERT_EQ(ui::script::shownMessages().size(), 1u);
  EXPECT_NE(ui::script::shownMessages()[0].text.find("^"), std::string::npos);
}

// Deleting item 0 removes Label 2. Label 3 then moves down to Custom1, Custom2 is emptied and
// Number drops to 1.
TEST_F(CustomPaperDialog, DeleteClosesUpTheRecordsAndRefillsTheList) {
  SaveCustomPaper({"Label 2", 283.5, 567, "0", 0, 0, 0, 0});
  SaveCustomPaper({"Label 3", 283.5, 567, "0", 0, 0, 0, 0});
  int items = -1;
  std::string first;
  Run("C711WT", 0, [&](ui::Dialog dlg) {
    ui::user::selectItem(dlg, PaperList, 0);
    ui::user::click(dlg, DeleteButton);
    items = ui::itemCount(dlg, PaperList);
    first = ui::text(dlg, PaperList);
    ui::user::click(dlg, ExitButton);
  });
  EXPECT_EQ(items, 1);
  EXPECT_EQ(first, "Label 3");
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), "1");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom1").substr(0, 8), "Label 3^");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom2"), "");
}

// Every key the list reads holds a paper: Save says so and adds nothing.
TEST_F(CustomPaperDialog, SaveIntoAFullListIsRefusedWithAMessage) {
  {
    // Writes the full list straight into the ini file with CRLF lines. The enclosing block closes
    // the stream before the dialog reads the file.
    std::ofstream ini(UserIniFile(), std::ios::binary | std::ios::app);
    ini << "[Papers]\r\nNumber=" << kMostCustomPapers << "\r\n";
    for (int i = 1; i <= kMostCustomPapers; ++i) ini << "Custom" << i << "=Label " << i << "^283.5^567^0\r\n";
  }
  int items = -1;
  Run("C711WT", 0, [&](ui::Dialog dlg) {
    Type(dlg, "100", "200", "New");
    ui::user::click(dlg, SaveButton);
    items = ui::itemCount(dlg, PaperList);
    ui::user::click(dlg, ExitButton);
  });
  EXPECT_EQ(items, kMostCustomPapers);
  ASSERT_EQ(ui::script::shownMessages().size(), 1u);
  EXPECT_EQ(ui::script::shownMessages()[0].text, CustomPaperListFullText());
  EXPECT_EQ(ReadUserSetting("Papers", "Custom100001"), "");
  EXPECT_EQ(FindCustomPaper("New"), std::nullopt);
}

// Pro8432WT in family 4 is class 3. A height of 1320.7 mm is 3744.18 points, which fits the
// class-3 limit of 3744.4 but not the one of 3744 checked at the end.
TEST_F(CustomPaperDialog, MarginsRunMeasuresForTheTypedSizeAndPutsEverythingBack) {
  WriteUserSetting("Active", "Top Margin", "2000");
  int paperDuringRun = 0;
  std::string marginDuringRun;
  SetCustomPaperMarginsRunner([&](ui::Dialog) {
    paperDuringRun = Page().paperWidthPt;
    marginDuringRun = ReadUserSetting("Active", "Top Margin");
    WriteUserSetting("Active", "Top Margin", "1500"); // what the user confirmed
  });
  std::string savedRecord;
  Run("Pro8432WT", 4, [&](ui::Dialog dlg) {
    Type(dlg, "200", "1320.7", "Tall"); // 3744.18 points: Save takes it, the margins run does not
    ui::user::click(dlg, MarginsButton);
    EXPECT_EQ(ui::text(dlg, HeightEdit), "----");
    Type(dlg, "200", "300", "Tall");
    ui::user::click(dlg, MarginsButton);
    ui::user::click(dlg, SaveButton);
    ui::user::click(dlg, ExitButton);
  });
  // During the run the page is 200 x 300 mm and the active margins are the defaults. Afterwards
  // the earlier paper and the stored Top Margin return, while the 1500 the runner wrote survives
  // as 15 in CustomPaperMargins and in the saved record.
  EXPECT_EQ(paperDuringRun, 567);       // 200 mm, rounded
  EXPECT_EQ(marginDuringRun, "1296");   // the defaults while the dialog ran
  EXPECT_EQ(Page().paperWidthPt, 595);  // restored
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "2000");
  EXPECT_FLOAT_EQ(CustomPaperMargins().top, 15);
  EXPECT_EQ(ReadUserSetting("Papers", "Custom1"),
            "Tall^567.00000^850.50000^0^  15.00000^  12.96000^  12.96000^  13.07000");
}

// A record is read back at most 254 characters long: a longer name would lose
// the sizes behind it (or give a 0 x 0 paper), so Save refuses it. The other
// fields of a record of 100 x 200 mm take 66 characters.
TEST_F(CustomPaperDialog, OverLongNamesAreRefusedAtSave) {
  std::string twoByte;
  // Each ü is two bytes, so this name is 376 bytes but 188 characters. The 254 limit minus the 66
  // characters of the other fields leaves exactly 188.
  for (int i = 0; i < 188; ++i) twoByte += "\xC3\xBC"; // counted as characters, not bytes
  const struct {
    std::string name;
    bool saved;
  } cases[] = {
      {std::string(188, 'n'), true},
      {twoByte, true},
      {std::string(189, 'n'), false},
      {std::string(260, 'n'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    // Number is reset and the message log cleared for each case, so each case counts only its own
    // message.
    WriteUserSetting("Papers", "Number", "0");
    ui::script::reset();
    Run("C711WT", 0, [&](ui::Dialog dlg) {
      Type(dlg, "100", "200", c.name.c_str());
      ui::user::click(dlg, SaveButton);
      ui::user::click(dlg, ExitButton);
    });
    if (c.saved) {
      EXPECT_TRUE(ui::script::shownMessages().empty());
      // Finding the height and class code intact shows that the fields after the name survived the
      // read.
      const auto record = FindCustomPaper(c.name); // read back whole
      ASSERT_TRUE(record);
      EXPECT_DOUBLE_EQ(record->heightPt, 567);
      EXPECT_EQ(record->classCode, "0");
    } else {
      EXPECT_EQ(ReadUserSetting("Papers", "Number"), "0");
      ASSERT_EQ(ui::script::shownMessages().size(), 1u);
      EXPECT_EQ(ui::script::shownMessages()[0].text,
                "The paper name is too long: it can have at most 188 characters.");
    }
  }
}

TEST(CustomPaperLimits, ByClassAndUnit) {
  EXPECT_EQ(CustomPaperClass(0, "C711WT"), 0);
  EXPECT_EQ(CustomPaperClass(4, "Pro8432WT"), 3);
  EXPECT_DOUBLE_EQ(CustomPaperLimits(3, false).heightTo, 3744.4);
  EXPECT_DOUBLE_EQ(CustomPaperLimits(3, true).heightTo, 3744);
  EXPECT_DOUBLE_EQ(CustomPaperLimits(2, false).widthTo, 929.99);
  EXPECT_DOUBLE_EQ(CustomPaperUnitFactor("C"), 28.35);
  EXPECT_DOUBLE_EQ(CustomPaperUnitFactor("x"), 0);
  // A family-4 printer without "8432" shows the class-2 texts.
  EXPECT_EQ(CustomPaperRangeTexts("I", 4, "C920WT").width, "(3.00...12.91)");
  EXPECT_EQ(CustomPaperRangeTexts("C", 2, "Pro8432WT").height, "(8.96..132.08)");
  EXPECT_EQ(CustomPaperRangeTexts("x", 0, "C711WT").width, "");
}

} // namespace
} // namespace pagetest
