// The About dialog: the program's name and version, and the language file
// in use with its date.
#include "main_window_fixture.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "windows/shell/dialogs/about_dialog.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

// Local time is UTC while it lives, so the date text is known.
class UtcZone {
public:
  // Saves TZ only when it is set, then forces UTC. tzset makes the C library reread TZ, so dates
  // formatted afterwards use the new zone rather than a cached one.
  UtcZone() {
    if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // Puts back the saved zone, or unsets TZ when there was none, and calls tzset again so later
  // tests format dates in the original zone.
  ~UtcZone() {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

private:
  std::string saved_;
  // Tells an unset TZ from one set to an empty string, so the destructor can restore either state
  // exactly.
  bool had_ = false;
};

// last_write_time takes a file_clock time, so the system-clock instant is converted with from_sys
// first.
void SetChangeTime(const std::filesystem::path& file, std::chrono::sys_seconds when) {
  std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(when));
}

// The expected language lines spell this instant in UTC, which holds only while a UtcZone is
// alive.
constexpr std::chrono::sys_seconds kMarch5 =
    std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + std::chrono::hours{14} + std::chrono::minutes{7} +
    std::chrono::seconds{9};

} // namespace

TEST_F(MainWindowTest, AboutLanguageLine) {
  const UtcZone utc;
  const std::filesystem::path folder = folders.program();
  const std::string prefix = folder.string() + "/";
  std::ofstream(folder / "deutsch.lan3") << "Brindlecast Language file V3\r\n";
  SetChangeTime(folder / "deutsch.lan3", kMarch5);
  // A directory with a language-file name: like a missing file, it yields the path with no date.
  std::filesystem::create_directories(folder / "folder.lan3");

  const std::pair<const char*, std::string> cases[] = {
      {"deutsch.lan3", prefix + "deutsch.lan3\r\n2024-03-05 14:07:09"},
      // The stored name in another case finds the file as the loader does.
      {"DEUTSCH.LAN3", prefix + "DEUTSCH.LAN3\r\n2024-03-05 14:07:09"},
      {"Deutsch.lan3", prefix + "Deutsch.lan3\r\n2024-03-05 14:07:09"},
      {"missing.lan3", prefix + "missing.lan3\r\n"}, // the path in any case
      {"folder.lan3", prefix + "folder.lan3\r\n"},
      {"", prefix + "\r\n"},
  };
  // Each case expects the folder, one separator and the name spelled as given, then CRLF, and the
  // date only when the name finds a file.
  for (const auto& [language, line] : cases) EXPECT_EQ(AboutLanguageLine(folder, language), line) << language;
  // A folder given with its separator gets no second one.
  EXPECT_EQ(AboutLanguageLine(prefix, "missing.lan3"), prefix + "missing.lan3\r\n");
}

TEST_F(MainWindowTest, AboutDialogControls) {
  const UtcZone utc;
  std::ofstream(folders.program() / "English.lan3") << "Brindlecast Language file V3\r\n";
  SetChangeTime(folders.program() / "English.lan3", kMarch5);
  WriteUserSetting("Active", "Language", "English.lan3");
  struct Row {
    int id;
    std::string text;
    ui::Rect r;
  };
  const Row rows[] = {
      {AboutTitleLabel, "Quillmere Pro", {89, 3, 250, 20}},
      {AboutReleaseLabel, ">>>>> Release 1.0 <<<<<<\r\nProgram Version 1.0.0.59\r\n", {36, 40, 340, 180}},
      {AboutLanguageLabel, folders.program().string() + "/English.lan3\r\n2024-03-05 14:07:09", {10, 270, 250, 60}},
      {AboutCloseButton, "Close", {334, 285, 65, 30}},
  };
  bool closed = false;
  // The callback runs while the dialog is up. closed is read after ShowAboutDialog returns,
  // showing that the Close click destroyed the dialog.
  OnNextMainWindow([&](ui::Dialog d) {
    EXPECT_EQ(ui::caption(d), "About");
    EXPECT_EQ(ui::clientSize(d), (ui::Size{412, 330}));
    for (const Row& r : rows) {
      EXPECT_EQ(ui::text(d, r.id), r.text) << r.id;
      EXPECT_EQ(ui::rect(d, r.id), r.r) << r.id;
    }
    ui::user::click(d, AboutCloseButton);
    closed = !ui::isAlive(d);
  });
  ShowAboutDialog({});
  EXPECT_TRUE(closed);
}
