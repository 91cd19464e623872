#include "shell/page_setup/paper_sizes.h"

#include "page_preview_fixture.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"

namespace pagetest {
namespace {

class PaperChoice : public PageWindowTest {
protected:
  void Choose(const std::string& item) {
    int index = -1;
    for (int i = 0; i < ui::itemCount(d, PaperSizeCombo); ++i) {
      if (ui::itemText(d, PaperSizeCombo, i) == item) index = i;
    }
    ASSERT_GE(index, 0) << item;
    ui::setSelection(d, PaperSizeCombo, index);
    ApplyPaperSize(d);
  }
  static void Store(const char* name, double w, double h, double top = 0) {
    SaveCustomPaper(CustomPaperRecord{name, w, h, PaperClassCode(w), top, top, top, top});
  }
};

TEST_F(PaperChoice, ListSelectsA4AndAddsTheCustomNames) {
  Store("Label", 283.5, 567);
  Store("Banner", 700, 2000); // class 5: not for a C711WT
  FillPaperSizeList(d, "C711WT");
  ASSERT_EQ(ui::itemCount(d, PaperSizeCombo), 5);
  EXPECT_EQ(ui::itemText(d, PaperSizeCombo, 4), "Label");
  EXPECT_EQ(ui::text(d, PaperSizeCombo), "A4");
  FillPaperSizeList(d, "Pro9420WT");
  EXPECT_EQ(ui::itemCount(d, PaperSizeCombo), 8);
  EXPECT_EQ(ui::text(d, PaperSizeCombo), "A4");
}

TEST_F(PaperChoice, SetsSizeMarginsAndTheTrayLock) {
  FillPaperSizeList(d, "Pro9420WT");
  Choose("A3");
  EXPECT_EQ(Page().paperWidthPt, 842);
  EXPECT_EQ(Page().paperHeightPt, 1191);
  EXPECT_EQ(ReadUserSetting("Active", "Bottom Margin"), "1307");
  EXPECT_NEAR(Page().printableHeightPt, 1191 - 12.96 - 13.07, 1e-3);
  EXPECT_TRUE(ui::isEnabled(d, TrayCombo));
  EXPECT_EQ(PreviewBackgroundBits().Width(), 304); // rebuilt for the new paper
  Choose("A6 SEF");
  EXPECT_EQ(ui::selection(d, TrayCombo), 1);
  EXPECT_FALSE(ui::isEnabled(d, TrayCombo));
  Choose("A4"); // a paper change never unlocks the tray
  EXPECT_FALSE(ui::isEnabled(d, TrayCombo));
}

TEST_F(PaperChoice, CustomPaperTakesItsRecord) {
  Store("Label 2", 300, 400);
  Store("Label", 612, 1100);
  Store("Tall", 612, 1008, 20);
  Store("Mug 90 cup", 300, 300);
  FillPaperSizeList(d, "Pro9420WT");
  WriteUserSetting("Active", "Top Margin", "5000");
  Choose("Label");
  EXPECT_EQ(Page().paperWidthPt, 612); // not the record of "Label 2"
  EXPECT_EQ(Page().paperHeightPt, 1100);
  EXPECT_FALSE(ui::isEnabled(d, TrayCombo)); // above 1008 points
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "1296"); // T = 0 keeps the defaults

  ui::enable(d, TrayCombo, true);
  Choose("Tall");
  EXPECT_TRUE(ui::isEnabled(d, TrayCombo));
  EXPECT_EQ(ReadUserSetting("Active", "Left Margin"), "2000");
  EXPECT_NEAR(Page().printableWidthPt, 612 - 40, 1e-3);

  Choose("Mug 90 cup"); // the user's paper, though its name begins like a table key
  EXPECT_EQ(Page().paperWidthPt, 300);
  EXPECT_EQ(Page().paperHeightPt, 300);
}

TEST_F(PaperChoice, MarginsStayForTheTwoSpecialMedia) {
  FillPaperSizeList(d, "C711WT");
  ui::addItem(d, MediaTypeCombo, Text(170));
  ui::setSelection(d, MediaTypeCombo, 0);
  WriteUserSetting("Active", "Top Margin", "3000");
  Choose("A4");
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "3000");
}

TEST_F(PaperChoice, ImageLargerThanTheNewPaperIsFitted) {
  FillPaperSizeList(d, "C711WT");
  LoadFlatImage(2400, 3300); // 576 x 792 points: fits A4
  Choose("A5 SEF");
  EXPECT_LE(Page().printWidthPt, Page().printableWidthPt + 1e-3f);
  EXPECT_LE(Page().printHeightPt, Page().printableHeightPt + 1e-3f);
}

// A hand-edited [Papers] record must not give a 0 x 0 page, an undefined
// float-to-int conversion or a size no printer class takes: it is refused
// with a message and the list and the page go to A4 together. A size the
// default margins leave no room on is refused as any paper the margins do
// not fit: the paper shown before stays.
TEST_F(PaperChoice, StoredSizesOutOfRangeAreRefused) {
  const std::string a4Instead = "The stored size of the paper \"Bad\" cannot be used.\nA4 is selected instead.";
  const struct {
    const char* record;
    const char* shown;
    int width, height;
    std::string message; // none when empty
  } cases[] = {
      {"Bad^0^0^0^   0.00000^   0.00000^   0.00000^   0.00000", "A4", 595, 842, a4Instead},
      {"Bad^-300^500^0", "A4", 595, 842, a4Instead},
      {"Bad^300^1e999^0", "A4", 595, 842, a4Instead},
      {"Bad^nan^500^0", "A4", 595, 842, a4Instead},
      {"Bad^5000^500^9", "A4", 595, 842, a4Instead},
      {"Bad^300^1e12^0^  20.00000^  20.00000^  20.00000^  20.00000", "A4", 595, 842, a4Instead},
      {"Bad^930^3744^9", "A4", 595, 842, a4Instead}, // wider than any printer takes
      {"Bad^929.99^3744.4^9", "Bad", 930, 3744, ""},  // the largest that is
      {"Bad^0.4^500^0", "A4", 595, 842, a4Instead},   // rounds to no width
      {"Bad^0.6^500^0", "A3", 842, 1191, RefusedPaperLine("Bad")}, // 1 point wide
      {"Bad^0.6^500^0^   0.10000^   0.10000^   0.10000^   0.10000", "Bad", 1, 500, ""}, // its own margins fit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    WriteUserSetting("Papers", "Number", "1");
    WriteUserSetting("Papers", "Custom1", c.record);
    FillPaperSizeList(d, "Pro9420WT");
    Choose("A3");
    ui::script::reset();
    WriteDefaultMargins();
    Choose("Bad");
    EXPECT_EQ(ui::script::shownMessages().size(), c.message.empty() ? 0u : 1u);
    EXPECT_EQ(ui::text(d, PaperSizeCombo), c.shown);
    EXPECT_EQ(Page().paperWidthPt, c.width);
    EXPECT_EQ(Page().paperHeightPt, c.height);
    EXPECT_GT(Page().printableWidthPt, 0);
    if (!c.message.empty() && !ui::script::shownMessages().empty()) {
      EXPECT_EQ(ui::script::shownMessages()[0].text, c.message);
      EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "1296"); // the record's margins are not taken
    }
  }
}

// Record margins that would print outside the paper, or that are not
// numbers the page can count with, are refused with a message: the paper
// takes its size, the margins stay as the paper change left them (and an
// infinite margin is never written back as "Inf").
TEST_F(PaperChoice, StoredMarginsThatLeaveNoPrintableAreaAreRefused) {
  const struct {
    const char* margins; // top, left, right, bottom of a 283.5 x 567 record
    bool usable;
  } cases[] = {
      {"20^20^20^20", true},
      {"-100^20^20^20", false},
      {"20^-100^20^20", false},
      {"20^20^20^-0.5", false},
      {"1e39^20^20^20", false},
      {"20^1e999^20^20", false},
      {"20^142^142^20", false}, // left + right = the (rounded) width
      {"20^141.5^142^20", true},
      {"300^20^20^267", false},   // top + bottom = the height
  };
  FillPaperSizeList(d, "C711WT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.margins);
    WriteUserSetting("Papers", "Number", "1");
    WriteUserSetting("Papers", "Custom1", std::string("Label^283.5^567^0^") + c.margins);
    FillPaperSizeList(d, "C711WT");
    ui::script::reset();
    Choose("Label");
    EXPECT_EQ(ui::text(d, PaperSizeCombo), "Label");
    EXPECT_EQ(Page().paperWidthPt, 284);
    EXPECT_EQ(Page().paperHeightPt, 567);
    const StoredMargins m = ReadStoredMargins();
    EXPECT_GT(Page().printableWidthPt, 0);
    EXPECT_LE(Page().printableWidthPt, 284 - m.left - m.right + 1e-3f);
    EXPECT_LE(Page().printableHeightPt, 567 - m.top - m.bottom + 1e-3f);
    if (c.usable) {
      EXPECT_TRUE(ui::script::shownMessages().empty());
      EXPECT_EQ(ReadUserSetting("Active", "Top Margin").substr(0, 2), "20");
    } else {
      ASSERT_EQ(ui::script::shownMessages().size(), 1u);
      EXPECT_EQ(ui::script::shownMessages()[0].text, UnusableCustomMarginsText("Label"));
      for (const char* key : {"Top Margin", "Left Margin", "Right Margin"}) EXPECT_EQ(ReadUserSetting("Active", key), "1296");
      EXPECT_EQ(ReadUserSetting("Active", "Bottom Margin"), "1307");
    }
  }
}

} // namespace
} // namespace pagetest
