// Settings files the window must not take as they are: a paper on which the
// margins in force leave no printable area, and a file that cannot be read.
#include "main_window_fixture.h"

#include <cerrno>
#include <fstream>
#include <unistd.h>

#include "image/curves/tone_curves.h"
#include "platform/regular_file.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_file_loaders.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"
#include "windows/shell/settings/settings_files.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
namespace fs = std::filesystem;

namespace {

constexpr const char* kCurves = "FFF0A0B050600000FFF0A0B050600000FFF0A0B050600000";

class SettingsFileRefusals : public shelltest::MainWindowTest {
protected:
  fs::path Write(const std::string& text) {
    const fs::path file = folders.root() / "chosen.bcfg";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  static int Load(ui::Dialog d, const fs::path& file, StartupSettings& record) {
    ui::script::onNextFileDialog(file.string());
    return LoadSettingsFile(d, record);
  }
  static std::string Margins() {
    return ReadUserSetting("Active", "Top Margin") + " " + ReadUserSetting("Active", "Left Margin") + " " +
           ReadUserSetting("Active", "Right Margin") + " " + ReadUserSetting("Active", "Bottom Margin");
  }
  static void Choose(ui::Dialog d, const std::string& item) {
    ui::setSelection(d, PaperSizeCombo, ui::findItemExact(d, PaperSizeCombo, item));
    ApplyPaperSize(d);
  }
};

// 150-point side margins on A4: a file that chooses A6 SEF (297 points wide)
// and keeps the margins, or whose own margins are refused, would leave a
// printable width of -3 points. The margins that would be in force on the
// file's paper are checked as the file's own are: the paper and margins
// stay, and the one message of the load says so.
TEST_F(SettingsFileRefusals, MarginsInForceOnTheFilesPaperAreChecked) {
  const std::string fileMargins = "Right Margin=1000\nLeft Margin=1000\nBottom Margin=1000\nTop Margin=1000\n";
  const struct {
    const char* name;
    std::string text; // after "[Active]"
    const char* paper; // shown afterwards
    int width, height;
    const char* margins; // top, left, right, bottom afterwards
    std::vector<std::string> lines; // of the message; none when empty
  } cases[] = {
      {"paper only", "PaperSize=A6 SEF\n", "A4", 595, 842, "1296 15000 15000 1307",
       {RefusedPaperLine("A6 SEF")}},
      {"margins kept by their sentinel", "Right Margin=60\nLeft Margin=0\nPaperSize=A6 SEF\n", "A4", 595, 842,
       "1296 15000 15000 1307", {RefusedPaperLine("A6 SEF")}},
      {"own margins refused", "Right Margin=20000\nLeft Margin=20000\nPaperSize=a6 sef\n", "A4", 595, 842,
       "1296 15000 15000 1307", {std::string(kRefusedMarginsLine), RefusedPaperLine("A6 SEF")}},
      {"own margins fit", fileMargins + "PaperSize=A6 SEF\n", "A6 SEF", 297, 420, "1000 1000 1000 1000", {}},
      {"current margins fit", "PaperSize=A5 SEF\n", "A5 SEF", 420, 595, "1296 15000 15000 1307", {}},
      // Empty margin lines (saved where the margins could not be stored)
      // are the default margins, not margins of 0 up to the paper's edge.
      {"empty margin lines", "Right Margin=\nLeft Margin=\nBottom Margin=\nTop Margin=\nPaperSize=A5 SEF\n",
       "A5 SEF", 420, 595, "1296 1296 1296 1307", {}},
      {"one empty margin line", "Right Margin=2000\nLeft Margin=\nBottom Margin=\nTop Margin=2000\nPaperSize=A5 SEF\n",
       "A5 SEF", 420, 595, "2000 1296 2000 1307", {}},
  };
  RunMainWindow([&](ui::Dialog d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      Choose(d, "A4");
      ui::enable(d, TrayCombo, true);
      ui::setSelection(d, TrayCombo, 0);
      WriteUserSetting("Active", "Left Margin", "15000");
      WriteUserSetting("Active", "Right Margin", "15000");
      SetPrintableArea(ReadStoredMargins());
      ui::script::reset();
      StartupSettings record{};
      ASSERT_EQ(Load(d, Write("[Active]\n" + c.text), record), 1);

      EXPECT_EQ(ui::text(d, PaperSizeCombo), c.paper);
      EXPECT_EQ(Page().paperWidthPt, c.width);
      EXPECT_EQ(Page().paperHeightPt, c.height);
      EXPECT_EQ(ui::isEnabled(d, TrayCombo), c.width != 297); // A6 SEF locks the tray
      EXPECT_EQ(Margins(), c.margins);
      const StoredMargins m = ReadStoredMargins();
      EXPECT_FLOAT_EQ(Page().printableWidthPt, static_cast<float>(c.width) - m.left - m.right);
      EXPECT_GT(Page().printableWidthPt, 0);
      EXPECT_GT(Page().printableHeightPt, 0);
      if (c.lines.empty()) {
        EXPECT_TRUE(ui::script::shownMessages().empty());
      } else {
        ASSERT_EQ(ui::script::shownMessages().size(), 1u);
        EXPECT_EQ(ui::script::shownMessages()[0].text, RefusedSettingsText(folders.root() / "chosen.bcfg", c.lines));
      }
    }
  });
}

// Reads of a settings file fail as they would without read permission (the
// tests run with rights that read every file).
long long FailSettingsFileReads(int fd, void* into, std::size_t count, std::uint64_t at) {
  char target[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
  if (n > 0 && std::string_view(target, static_cast<std::size_t>(n)).ends_with(".bcfg")) {
    errno = EIO;
    return -1;
  }
  return ::pread(fd, into, count, static_cast<off_t>(at));
}

// A file that cannot be read used to load as one without keys: every value
// its default, silently. It is refused with a message, and the window keeps
// all it had, through the loader and through the menu command.
TEST_F(SettingsFileRefusals, AFileThatCannotBeReadIsNotLoaded) {
  const fs::path file = Write("[Active]\nWhite Mask %=80\nTonerOn=0\nTonerPercent=20\nRight Margin=2000\n"
                              "Left Margin=2000\nBottom Margin=2000\nTop Margin=2000\nPaperSize=A5 SEF\n"
                              "[CYMW]\nProfile=FFFDA5A557560000FFFDA5A557560000FFFDA5A557560000\n");
  struct ReadsRestored {
    ~ReadsRestored() { platform::SetRegularFileReadForTests(nullptr); }
  } restored;
  RunMainWindow([&](ui::Dialog d) {
    image::ParseCurvesHex(image::CurrentToneCurves(), kCurves);
    const int density = ui::position(d, WhiteDensityTrackbar);
    const bool printWhite = ui::isChecked(d, PrintWhiteCheck);
    const std::string margins = Margins();
    platform::SetRegularFileReadForTests(FailSettingsFileReads);
    for (const bool menu : {false, true}) {
      SCOPED_TRACE(menu ? "menu command" : "loader");
      ui::script::reset();
      StartupSettings record{};
      if (menu) {
        ui::script::onNextFileDialog(file.string());
        HandleMenuCommand(d, CmdLoadSettings);
      } else {
        EXPECT_EQ(Load(d, file, record), 0);
        EXPECT_EQ(record.whiteDensityPercent, 0);
      }
      ASSERT_EQ(ui::script::shownMessages().size(), 1u);
      EXPECT_EQ(ui::script::shownMessages()[0].text, std::string(kUnreadableSettingsText) + file.string());
      EXPECT_EQ(ui::script::shownMessages()[0].icon, ui::MsgIcon::Warning);
      EXPECT_EQ(ui::position(d, WhiteDensityTrackbar), density);
      EXPECT_EQ(ui::isChecked(d, PrintWhiteCheck), printWhite);
      EXPECT_EQ(Margins(), margins);
      EXPECT_EQ(ui::text(d, PaperSizeCombo), "A4");
      EXPECT_EQ(Page().paperWidthPt, 595);
      EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), kCurves);
    }
    // Readable again, the same file loads.
    platform::SetRegularFileReadForTests(nullptr);
    StartupSettings record{};
    EXPECT_EQ(Load(d, file, record), 1);
    EXPECT_EQ(record.whiteDensityPercent, 80);
    EXPECT_EQ(ui::text(d, PaperSizeCombo), "A5 SEF");
  });
}

} // namespace
