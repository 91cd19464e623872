// The black-removal dialog: the tolerance written at every slider movement,
// with the page preview redrawn each time.
#include "windows/image/dialogs/black_removal_dialog.h"

#include "image_open_commands_fixture.h"

#include <fstream>

#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "support/stored_text.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

namespace image {
namespace {

using imagetest::OpenCommandsTest;
using shelltest::MainWindowTest;

// Settings key the dialog writes the tolerance under; StoredText reads the user's value for it
// back.
constexpr const char* kKey = "BLACK Removal Fuzzy";

std::string StoredText() { return testsupport::StoredUserText(kKey); }

TEST(BlackRemovalValues, StoredFormAndSliderPosition) {
  // Stored text is half the slider position, with a leading space and a floor of 1: 7 gives 3.5
  // and 3 gives 1.5, while 0, 1 and 2 all give 1.
  const std::pair<int, const char*> written[] = {{0, " 1"}, {1, " 1"}, {2, " 1"}, {3, " 1.5"},
                                                 {7, " 3.5"}, {10, " 5"}, {99, " 49.5"}, {100, " 50"}};
  for (const auto& [position, text] : written) EXPECT_EQ(BlackRemovalFuzzyText(position), text) << position;

  // Reading goes the other way and doubles the number: "5" gives 10 and " 1" gives 2. Empty,
  // non-numeric or negative text gives 0, and 1e9 is held at the top position, 100.
  const std::pair<const char*, int> shown[] = {{"5", 10},   {" 3.5", 7}, {" 50", 100}, {" 1", 2},
                                               {"", 0},     {"abc", 0},  {"-4", 0},    {"1e9", 100}};
  for (const auto& [text, position] : shown) EXPECT_EQ(BlackRemovalSliderPosition(text), position) << text;
}

// Appends v as four bytes, lowest byte first, which is the little-endian order of BMP header
// fields.
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

// A 300 x 200 pixel BMP at 300 dpi: black on the left, a dark grey that
// only a wide tolerance takes for black on the right.
void WriteBlackAndDarkGrey(const std::filesystem::path& path) {
  constexpr int kWidth = 300, kHeight = 200, kRow = kWidth * 3; // 900: already a multiple of 4
  std::string b = "BM";
  // File size is the 54 bytes of file and info header plus 900 x 200 pixel bytes, 180054 in all.
  Put32(b, 54 + kRow * kHeight);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, kWidth);
  // A positive height stores rows bottom-up. Every row here is the same, so the order does not
  // matter.
  Put32(b, kHeight);
  // Two 16-bit fields share one word: the plane count sits in the low half and the bit count in
  // the high half.
  Put32(b, 1 | (24u << 16)); // planes, bits per pixel
  // No compression, so the image-size field below is the plain byte count of the rows.
  Put32(b, 0);
  Put32(b, kRow * kHeight);
  Put32(b, 11811); // pixels per metre
  Put32(b, 11811);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) b.append(3, static_cast<char>(x < kWidth / 2 ? 0 : 40));
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before the test opens it.
  std::ofstream(path, std::ios::binary) << b;
}

// A picture the preview never draws, to see whether it was drawn again.
raster::BitmapBits Marker() {
  raster::BitmapBits b(1, 1);
  b.SetPixel(0, 0, raster::Bgra{1, 2, 3, 0});
  return b;
}

// True once anything has replaced the marker set on the preview, whatever was drawn there.
bool PreviewRedrawn(ui::Dialog main) { return ui::picture(main, shell::PreviewGraphic) != Marker(); }

TEST_F(MainWindowTest, BlackRemovalDialogControlsAndFirstState) {
  struct Row {
    int id;
    std::string text;
    ui::Rect r;
  };
  const Row rows[] = {
      {BlackRemovalNoteLabel, shell::Text(268), {10, 5, 380, 70}},
      {BlackRemovalTrackbar, "", {40, 88, 320, 40}},
      {BlackRemovalLowLabel, shell::Text(66), {44, 126, 40, 20}},
      {BlackRemovalHighLabel, shell::Text(67), {316, 126, 40, 20}},
      {BlackRemovalCaptionLabel, "Black Removal Threshold", {87, 133, 228, 20}},
      {BlackRemovalOkButton, "OK", {270, 169, 100, 30}},
  };
  // An empty key becomes "5" as the dialog opens.
  const std::pair<const char*, int> opened[] = {{"", 10}, {" 3.5", 7}, {" 50", 100}};
  // Each stored value gets its own opening. The key is written first and the check handler queued,
  // then the dialog is shown, so the handler is waiting when the dialog appears.
  RunMainWindow([&](ui::Dialog main) {
    for (const auto& [stored, position] : opened) {
      shell::WriteUserSetting("Active", kKey, stored);
      OnNextMainWindow([&](ui::Dialog d) {
        EXPECT_EQ(ui::caption(d), "Black Removal");
        EXPECT_EQ(ui::clientSize(d), (ui::Size{402, 205}));
        for (const Row& r : rows) {
          EXPECT_EQ(ui::text(d, r.id), r.text) << r.id;
          EXPECT_EQ(ui::rect(d, r.id), r.r) << r.id;
        }
        // The position is the stored text read back, so " 3.5" opens at 7 and " 50" at 100.
        EXPECT_EQ(ui::position(d, BlackRemovalTrackbar), position) << stored;
        EXPECT_EQ(ui::script::look(d, BlackRemovalTrackbar).ticks, ui::TicksBelow); // automatic ticks
        // *stored is false only for the empty string, so only that case expects the key rewritten,
        // to "5". That is why it opens at 10.
        EXPECT_EQ(StoredText(), *stored ? stored : "5");
        // OK closes the dialog so the next loop turn can open it again.
        ui::user::click(d, BlackRemovalOkButton);
      });
      ShowBlackRemovalDialog(main);
    }
  });
}

TEST_F(OpenCommandsTest, BlackRemovalSliderWritesAndRedrawsAtEveryMove) {
  // Starting at " 3.5" (position 7) makes the first move, to 0, a real change.
  shell::WriteUserSetting("Active", kKey, " 3.5");
  const auto picture = folders.root() / "dark.bmp";
  WriteBlackAndDarkGrey(picture);
  RunMainWindow([&](ui::Dialog main) {
    Open(main, picture);
    ASSERT_TRUE(ImageState().imageLoaded);
    OnNextMainWindow([&](ui::Dialog d) {
      // The preview's black removal is off; the key is written all the same.
      EXPECT_FALSE(ui::isChecked(main, shell::BlackRemovalCheck));
      struct Move {
        const char* what;
        std::function<bool()> act;
        const char* stored;
      };
      // Expected texts follow the halving rule. 37 gives 18.5, and a line step from 37 lands on
      // 38, giving 19. A page step from 38 lands on 58, giving 29. Bottom is 100, giving 50, and
      // Top is 0, which is floored to 1.
      const Move moves[] = {
          {"drag to 0", [&] { return ui::user::moveTrackbar(d, BlackRemovalTrackbar, 0); }, " 1"},
          {"drag to 37", [&] { return ui::user::moveTrackbar(d, BlackRemovalTrackbar, 37); }, " 18.5"},
          {"line step", [&] { return ui::user::scroll(d, BlackRemovalTrackbar, ui::scroll::LineDown); }, " 19"},
          {"page step", [&] { return ui::user::scroll(d, BlackRemovalTrackbar, ui::scroll::PageDown); }, " 29"},
          {"to the end", [&] { return ui::user::scroll(d, BlackRemovalTrackbar, ui::scroll::Bottom); }, " 50"},
          {"to the start", [&] { return ui::user::scroll(d, BlackRemovalTrackbar, ui::scroll::Top); }, " 1"},
      };
      for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        // Reset before every move, so each check sees only that move's redraw.
        ui::setPicture(main, shell::PreviewGraphic, Marker());
        // ASSERT ends the handler on a failed move, since the text and redraw checks after it
        // would then say nothing about that move.
        ASSERT_TRUE(m.act());
        EXPECT_EQ(StoredText(), m.stored);
        EXPECT_TRUE(PreviewRedrawn(main));
      }
      ui::user::click(d, BlackRemovalOkButton);
      EXPECT_FALSE(ui::isAlive(d));
    });
    ShowBlackRemovalDialog(main);
  });
  // Read after the window run ends. The last move, to the top, left " 1".
  EXPECT_EQ(StoredText(), " 1"); // OK keeps the last value
}

// With Black Removal checked the preview follows the tolerance at once.
TEST_F(OpenCommandsTest, BlackRemovalPreviewFollowsTheSlider) {
  const auto picture = folders.root() / "dark.bmp";
  WriteBlackAndDarkGrey(picture);
  RunMainWindow([&](ui::Dialog main) {
    Open(main, picture);
    ASSERT_TRUE(ImageState().imageLoaded);
    ui::setChecked(main, shell::BlackRemovalCheck, true);
    OnNextMainWindow([&](ui::Dialog d) {
      // Position 0 is the narrowest tolerance, 1, and 100 is the widest, 50. Only the wide one
      // takes the grey half for black, so the two previews must differ.
      ui::user::moveTrackbar(d, BlackRemovalTrackbar, 0);
      const raster::BitmapBits narrow = ui::picture(main, shell::PreviewGraphic);
      ui::user::moveTrackbar(d, BlackRemovalTrackbar, 100);
      const raster::BitmapBits wide = ui::picture(main, shell::PreviewGraphic);
      EXPECT_NE(narrow, wide);
      ui::user::moveTrackbar(d, BlackRemovalTrackbar, 0);
      // Going back to 0 must give the first picture exactly, so the preview depends on the current
      // tolerance alone and not on earlier moves.
      EXPECT_EQ(ui::picture(main, shell::PreviewGraphic), narrow);
      ui::user::click(d, BlackRemovalOkButton);
    });
    ShowBlackRemovalDialog(main);
  });
}

// The menu command checks Black Removal before the dialog opens.
TEST_F(MainWindowTest, BlackRemovalMenuCommandChecksTheBox) {
  RunMainWindow([&](ui::Dialog main) {
    // Set inside the dialog handler, so it records the box while the dialog is up, not after it
    // closes.
    bool checkedWhileOpen = false;
    OnNextMainWindow([&](ui::Dialog d) {
      checkedWhileOpen = ui::isChecked(main, shell::BlackRemovalCheck);
      // Position 20 halves to 10 and is written at the move. The close box then shuts the dialog
      // without OK.
      ui::user::moveTrackbar(d, BlackRemovalTrackbar, 20);
      ui::user::closeBox(d);
    });
    ASSERT_TRUE(ui::user::menuCommand(main, shell::CmdBlackRemoval));
    EXPECT_TRUE(checkedWhileOpen);
  });
  // The close box keeps the value the move wrote, just as OK does in the slider test above.
  EXPECT_EQ(StoredText(), " 10");
}

} // namespace
} // namespace image
