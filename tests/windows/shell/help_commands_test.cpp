// The Help menu on the real main window: files of the program folder only,
// opened through the desktop, and a clear message for a missing one.
#include "main_window_fixture.h"

#include <fstream>

#include "windows/shell/window/help_commands.h"
#include "shell/language/language_texts.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

void Touch(const std::filesystem::path& p) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << "help";
}

} // namespace

TEST_F(MainWindowTest, HelpNamesStayInsideTheProgramFolder) {
  const auto program = std::filesystem::weakly_canonical(folders.program());
  EXPECT_EQ(HelpFilePath("QLMPro.chm"), program / "QLMPro.chm");
  EXPECT_EQ(HelpFilePath("docs/guide.pdf"), program / "docs" / "guide.pdf");
  EXPECT_EQ(HelpFilePath("docs/../guide.pdf"), program / "guide.pdf");
  for (const char* refused : {"", "/etc/passwd", "../outside.pdf", "docs/../../outside.pdf", ".", "docs/.."})
    EXPECT_FALSE(HelpFilePath(refused).has_value()) << refused;

  // A link inside the folder that points out of it is refused as well.
  Touch(folders.root() / "outside.pdf");
  std::filesystem::create_symlink(folders.root() / "outside.pdf", folders.program() / "link.pdf");
  EXPECT_FALSE(HelpFilePath("link.pdf").has_value());
}

TEST_F(MainWindowTest, HelpFileOpensFromTheProgramFolderOrSaysItIsMissing) {
  RunMainWindow([&](ui::Dialog d) {
    HandleMenuCommand(d, CmdHelpFile);
    ASSERT_EQ(ui::script::shownMessages().size(), 1u);
    EXPECT_NE(ui::script::shownMessages()[0].text.find("could not be found"), std::string::npos);
    EXPECT_NE(ui::script::shownMessages()[0].text.find("QLMPro.chm"), std::string::npos);
    EXPECT_EQ(ui::script::shownMessages()[0].caption, "Quillmere Pro");
    EXPECT_TRUE(ui::script::openedDocuments().empty());

    Touch(folders.program() / "QLMPro.chm");
    HandleMenuCommand(d, CmdHelpFile);
    ASSERT_EQ(ui::script::openedDocuments().size(), 1u);
    EXPECT_EQ(ui::script::openedDocuments()[0],
              (std::filesystem::weakly_canonical(folders.program()) / "QLMPro.chm").string());
    EXPECT_EQ(ui::script::shownMessages().size(), 1u);
  });
}

// Documents 1 to 6 are the files named by texts 301, 303, ... 311.
TEST_F(MainWindowTest, HelpDocumentsAreTheFilesTheLanguageTextsName) {
  LanguageTexts()[301] = "guide.pdf";
  LanguageTexts()[311] = "../elsewhere.pdf";
  Touch(folders.program() / "guide.pdf");
  RunMainWindow([&](ui::Dialog d) {
    HandleMenuCommand(d, CmdHelpDocument1);
    ASSERT_EQ(ui::script::openedDocuments().size(), 1u);
    EXPECT_EQ(std::filesystem::path(ui::script::openedDocuments()[0]).filename(), "guide.pdf");

    HandleMenuCommand(d, CmdHelpDocument6); // outside the folder
    HandleMenuCommand(d, CmdHelpDocument3); // no name at all
    EXPECT_EQ(ui::script::openedDocuments().size(), 1u);
    EXPECT_EQ(ui::script::shownMessages().size(), 2u);
  });
}
