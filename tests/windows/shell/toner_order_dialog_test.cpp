// The toner-order dialog on the main window of a Pro8432WT: the pictures of
// the active order, and what a click on either order sets.
#include "main_window_fixture.h"

#include "image/curves/tone_curves.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "shell/settings/settings_storage.h"
#include "windows/shell/dialogs/toner_order_dialog.h"
#include "ui/control_values.h"
#include "ui/controls.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

// Pixels of `picture`, centred on `r`, that the grabbed client area shows
// (colours only: the numbered bitmaps carry A = 0).
int MatchingPixels(const raster::BitmapBits& grab, ui::Rect r, const raster::BitmapBits& picture) {
  // The picture is centred in `r` with integer division, so a 150-pixel-wide picture in the
  // 170-wide button at x 265 starts at 265 + (170 - 150) / 2 = 275; an odd leftover pixel goes to
  // the right and bottom.
  const int left = r.x + (r.w - picture.Width()) / 2, top = r.y + (r.h - picture.Height()) / 2;
  int same = 0;
  // The middle of the picture, clear of any frame the control draws.
  for (int y = picture.Height() / 4; y < picture.Height() * 3 / 4; ++y)
    for (int x = picture.Width() / 4; x < picture.Width() * 3 / 4; ++x) {
      const raster::Bgra a = grab.Pixel(left + x, top + y), b = picture.Pixel(x, y);
      // The bool adds 1 when all three colour channels agree, so the result is at most about a
      // quarter of the picture's pixels, those of its middle half in each direction.
      same += a.r == b.r && a.g == b.g && a.b == b.b;
    }
  return same;
}

// Which of two numbered bitmaps the control at `r` shows.
int ShownBitmap(ui::Dialog d, ui::Rect r, int one, int other) {
  // One grab serves both counts, so the two bitmaps are measured against the same frame of the
  // dialog.
  const raster::BitmapBits grab = ui::script::grabClient(d);
  const int a = MatchingPixels(grab, r, resources::Bitmap(one)), b = MatchingPixels(grab, r, resources::Bitmap(other));
  // A tie, including both counts being 0, returns 0 rather than either id, so a test expecting a
  // bitmap fails when the control shows neither clearly.
  return a > b ? one : b > a ? other : 0;
}

// Each order button is told apart by its own pair: the white-last button by 146 against 148, the
// white-first button by 149 against 147, matching the pairs the cases below expect.
int ShownOrderPicture(ui::Dialog d, int button) {
  return button == WhiteLastButton ? ShownBitmap(d, ui::rect(d, button), 146, 148)
                                   : ShownBitmap(d, ui::rect(d, button), 149, 147);
}

// The logo of the main window is judged between bitmaps 103 and 106.
int ShownLogo(ui::Dialog main) { return ShownBitmap(main, ui::rect(main, LogoImage), 103, 106); }

// Expected curves are parsed from their hex text, so comparisons are made on parsed values and not
// on strings.
image::ToneCurves Curves(std::string_view text) { return image::ParseCurvesHex(text); }

class TonerOrderTest : public MainWindowTest {
protected:
  // Each test of this class starts with a single spooler printer, installed after the base
  // fixture's own setup has run.
  void SetUp() override {
    MainWindowTest::SetUp();
    UsePrinters({{"OKI Pro8432WT(PS)", "OKI Pro8432WT PS"}}, "Pro8432WT");
  }
};

} // namespace

TEST_F(TonerOrderTest, ControlsAndThePicturesOfTheStoredOrder) {
  struct Row {
    int id;
    // Rows with -1 are checked for their place only; their text is not compared.
    int text; // -1: a picture button
    ui::Rect r;
  };
  const Row rows[] = {
      {TonerSwapNoteLabel, 204, {30, 10, 390, 50}},  {WhiteLastButton, -1, {265, 68, 170, 50}},
      {WhiteLastLabel, 203, {75, 78, 178, 30}},      {WhiteFirstButton, -1, {265, 124, 170, 50}},
      {WhiteFirstLabel, 202, {65, 133, 190, 36}},    {TonerColourNoteLabel, 205, {10, 180, 428, 64}},
      {TonerOrderOkButton, 6, {280, 250, 160, 40}},
  };
  struct Case {
    const char* stored;
    int whiteLast, whiteFirst;
    const char* after; // "T_ORDER" once the dialog is up
  };
  // The last two cases store a value that is neither "WL" nor "WF" (empty, and lower-case "wf");
  // both show the white-last pictures, and the dialog rewrites "T_ORDER" to "WL" as soon as it is
  // up.
  const Case cases[] = {{"WL", 146, 149, "WL"}, {"WF", 148, 147, "WF"}, {"", 146, 149, "WL"}, {"wf", 146, 149, "WL"}};
  RunMainWindow([&](ui::Dialog main) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.stored);
      WriteUserSetting("Active", "T_ORDER", c.stored);
      // The handler is registered before the dialog at 246 is shown, because showing it runs
      // modally and only the scripted handler ends it.
      OnNextMainWindow([&](ui::Dialog d) {
        EXPECT_EQ(ui::caption(d), "Pro8432 Toner order");
        EXPECT_EQ(ui::clientSize(d), (ui::Size{450, 303}));
        for (const Row& r : rows) {
          if (r.text >= 0) EXPECT_EQ(ui::text(d, r.id), Text(r.text)) << r.id;
          EXPECT_EQ(ui::rect(d, r.id), r.r) << r.id;
        }
        EXPECT_EQ(ShownOrderPicture(d, WhiteLastButton), c.whiteLast);
        EXPECT_EQ(ShownOrderPicture(d, WhiteFirstButton), c.whiteFirst);
        // Written before anything is clicked.
        EXPECT_EQ(ReadUserSetting("Active", "T_ORDER"), c.after);
        // OK ends the modal run, so ShowTonerOrderDialog returns and the loop goes on to the next
        // stored value.
        ui::user::click(d, TonerOrderOkButton);
      });
      ShowTonerOrderDialog(main);
    }
  });
  EXPECT_TRUE(ui::script::shownMessages().empty());
}

TEST_F(TonerOrderTest, EachOrderSetsLogoCurvesPresetAndMessage) {
  RunMainWindow([&](ui::Dialog main) {
    OnNextMainWindow([&](ui::Dialog d) {
      struct Step {
        int button;
        const char* order;
        std::string_view curves;
        int logo, whiteLast, whiteFirst, message;
      };
      const Step steps[] = {
          {WhiteFirstButton, "WF", image::kWhiteFirstCurvesText, 106, 148, 147, 207},
          {WhiteLastButton, "WL", image::kWhiteLastCurvesText, 103, 146, 149, 206},
          {WhiteLastButton, "WL", image::kWhiteLastCurvesText, 103, 146, 149, 206}, // again: the same steps
      };
      // Each click adds exactly one message, so after the three steps the list must hold 3.
      std::size_t shown = 0;
      for (const Step& s : steps) {
        SCOPED_TRACE(s.order);
        // Things the medium's preset puts back.
        ui::setChecked(main, PrintWhiteCheck, false);
        // A placeholder status text, so finding Text(210) afterwards proves this click wrote it.
        ui::setStatusText(main, StatusBar, 0, "x");
        ASSERT_TRUE(ui::user::click(d, s.button));
        EXPECT_EQ(ReadUserSetting("Active", "T_ORDER"), s.order);
        EXPECT_EQ(image::CurrentToneCurves().curves, Curves(s.curves));
        // The tables are checked as well as the curves, so that a click that only swapped the
        // curves without rebuilding the tables would fail.
        EXPECT_EQ(image::CurrentToneCurves().tables, image::BuildCurveTables(Curves(s.curves)));
        EXPECT_EQ(ShownLogo(main), s.logo);
        EXPECT_EQ(ShownOrderPicture(d, WhiteLastButton), s.whiteLast);
        EXPECT_EQ(ShownOrderPicture(d, WhiteFirstButton), s.whiteFirst);
        EXPECT_TRUE(ui::isChecked(main, PrintWhiteCheck));
        EXPECT_EQ(ui::statusText(main, StatusBar, 0), Text(210));
        // ASSERT, not EXPECT, so `back()` below is never read from an empty or short list.
        ASSERT_EQ(ui::script::shownMessages().size(), ++shown);
        const auto& m = ui::script::shownMessages().back();
        EXPECT_EQ(m.text, Text(s.message));
        EXPECT_EQ(m.caption, "Quillmere Pro");
        EXPECT_EQ(m.icon, ui::MsgIcon::Information);
      }
      ui::user::click(d, TonerOrderOkButton);
      EXPECT_FALSE(ui::isAlive(d));
    });
    // The menu command opens the dialog, and the handler at 254 runs inside it; the main window
    // must outlive the dialog.
    ASSERT_TRUE(ui::user::menuCommand(main, CmdTonerOrder));
    EXPECT_TRUE(ui::isAlive(main));
  });
}

// The close box ends the dialog like OK; nothing more is written.
TEST_F(TonerOrderTest, CloseBoxWritesNothing) {
  RunMainWindow([&](ui::Dialog main) {
    WriteUserSetting("Active", "T_ORDER", "WF");
    // A snapshot of the curves, so that any change made by closing the dialog would show.
    const image::ToneCurves before = image::CurrentToneCurves().curves;
    OnNextMainWindow([](ui::Dialog d) { ui::user::closeBox(d); });
    ShowTonerOrderDialog(main);
    EXPECT_EQ(ReadUserSetting("Active", "T_ORDER"), "WF");
    EXPECT_EQ(image::CurrentToneCurves().curves, before);
  });
}
