// Copies set by hand that stop fitting when the paper or the margins change,
// and counts and sizes typed and printed without Enter: after each way the
// window changes them, the copies the queue's printer receives lie where the
// page preview shows them. The preview's copies are found in its picture,
// the job's in the raster it carries.
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "copy_edges.h"
#include "cups_window_fixture.h"
#include "print/job/job_writer.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/page_preview_layout.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/page_setup/printer_margins.h"
#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/timers.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/margins_dialog.h"
#include "windows/pattern/setup/pattern_setup_dialog.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
using namespace printtest;
using namespace std::chrono_literals;

namespace {

class CopiesAsPreviewedTest : public printtest::CupsWindowTest<CopiesAsPreviewedTest> {
public:
  static constexpr const char* kQueue = "OKI_C711WT_copies";

protected:
  void SetUp() override {
    CupsWindowTest::SetUp();
    if (HasFatalFailure()) return;
    shelltest::InstallProfiles(folders.program());
    picture_ = folders.root() / "card.bmp";
    shelltest::WriteTestBmp(picture_, 180, 240, 72); // 180 x 240 points
    SetUsbDeviceRoot(folders.root() / "sys");
    SetPrinterMarginsSource({});
  }
  void TearDown() override {
    SetUsbDeviceRoot("/sys");
    SetPrinterMarginsSource({});
    CupsWindowTest::TearDown();
  }

  static void ChooseItem(ui::Dialog d, int list, const std::string& item) {
    const int index = ui::findItemExact(d, list, item);
    ASSERT_GE(index, 0) << item;
    ASSERT_TRUE(ui::user::selectItem(d, list, index));
  }

  static void TypeCount(ui::Dialog d, int edit, const char* count) {
    ASSERT_TRUE(ui::user::typeText(d, edit, count));
    ASSERT_TRUE(ui::user::pressEnter(d));
  }

  // Runs the margins dialog; `steps` end it.
  static void RunMargins(ui::Dialog main, std::function<void(ui::Dialog)> steps) {
    ui::script::onNextModal([steps](ui::Dialog dlg) {
      ui::setTimer(dlg, 9999, 5000);
      steps(dlg);
    });
    HandleMenuCommand(main, CmdPrintMargins);
  }

  // A C711WT on the USB bus of the test's device tree, whose A4 paper has
  // one inch of margin all round.
  void AttachPrinterWithInchMargins() {
    const auto device = folders.root() / "sys" / "bus" / "usb" / "devices" / "1-1";
    std::filesystem::create_directories(device);
    std::ofstream(device / "idVendor") << "06bc\n";
    std::ofstream(device / "idProduct") << "02fd\n";
    std::ofstream(device / "serial") << "ABC123\n";
    SetPrinterMarginsSource({[](const std::string&, platform::SpoolResult&) {
                               return std::vector<platform::PrinterPaper>{{2, "A4"}};
                             },
                             [](const std::string&, int, platform::PrinterPageMargins& m) {
                               m = {600, 600, 600, 600, 600, 600};
                               return platform::SpoolResult{};
                             }});
  }

  std::filesystem::path picture_;
};

// The picture laid out 3 x 4 (or as many as fit) with Optimal Layout on
// the starting paper, then the change: the copies printed are the copies
// previewed, at the same places, all on the sheet.
TEST_F(CopiesAsPreviewedTest, AfterEveryPaperOrMarginsChangeThePrintPutsTheCopiesWhereThePreviewShowsThem) {
  WriteUserSetting("Stats", "Option", "3");
  WriteUserSetting("Active", "Unit", "M");
  WriteUserSetting("Papers", "Number", "2");
  WriteUserSetting("Papers", "Custom1", "Poster^500.00000^700.00000^0^   0.00000^   0.00000^   0.00000^   0.00000");
  // 3 x 3 copies fit inside margins of 1 mm, not inside the default ones.
  WriteUserSetting("Papers", "Custom2", "Tight^560.00000^740.00000^0^   0.00000^   0.00000^   0.00000^   0.00000");
  const std::filesystem::path settingsFile = folders.root() / "a4.bcfg";
  std::ofstream(settingsFile) << "[Active]\nPaperSize=A4\n";
  AttachPrinterWithInchMargins();

  const struct Case {
    const char* path;
    const char* startPaper;
    float marginsPt; // all four before the change; 0: as the paper set them
    int across, down; // after the change
    std::function<void(ui::Dialog)> change;
  } cases[] = {
      {"paper list", "A4XL 216x420mm", 0, 3, 3, [](ui::Dialog d) { ChooseItem(d, PaperSizeCombo, "A4"); }},
      {"custom paper", "A4XL 216x420mm", 0, 2, 2, [](ui::Dialog d) { ChooseItem(d, PaperSizeCombo, "Poster"); }},
      {"settings file", "A4XL 216x420mm", 0, 3, 3,
       [&](ui::Dialog d) {
         ui::script::onNextFileDialog(settingsFile.string());
         HandleMenuCommand(d, CmdLoadSettings);
       }},
      {"margins dialog", "A4", 0, 2, 2,
       [](ui::Dialog d) {
         RunMargins(d, [](ui::Dialog dlg) {
           for (int id : {TopMarginEdit, LeftMarginEdit, RightMarginEdit, BottomMarginEdit}) {
             ui::user::typeText(dlg, id, "30");
           }
           ui::user::click(dlg, MarginsOkButton);
         });
       }},
      {"Get Printer Margins", "A4", 0, 2, 2,
       [](ui::Dialog d) {
         RunMargins(d, [](ui::Dialog dlg) {
           ui::user::click(dlg, GetPrinterMarginsButton);
           ui::user::click(dlg, MarginsOkButton);
         });
       }},
      {"media preset (dark foil)", "A4", 0, 2, 3, [](ui::Dialog d) { ChooseItem(d, MediaTypeCombo, Text(199)); }},
      {"Load Defaults", "Tight", 2.835f, 2, 2, [](ui::Dialog d) { HandleMenuCommand(d, CmdLoadDefaults); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    listener_->Forget();
    RunMainWindow([&](ui::Dialog d) {
      ASSERT_EQ(ui::text(d, PrinterCombo), kQueue);
      ChooseItem(d, PaperSizeCombo, c.startPaper);
      if (c.marginsPt > 0) {
        WriteStoredMargins({c.marginsPt, c.marginsPt, c.marginsPt, c.marginsPt});
        FollowStoredMargins(d);
      }
      ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
      ASSERT_TRUE(ui::user::click(d, OptimalLayoutCheck));
      TypeCount(d, XCopyEdit, "3");
      TypeCount(d, YCopyEdit, "4");
      c.change(d);

      const CopyEdges previewed = PreviewCopies(d);
      RunPrintStateTimer(d);
      ASSERT_TRUE(ui::user::click(d, PrintButton));
      const std::string received = listener_->NextJob(30s).value_or("");
      ASSERT_FALSE(received.empty()) << "nothing arrived";
      const CopyEdges printed = JobCopies(received);

      // One preview pixel is about two points. The preview draws the first
      // copy one pixel before the point it publishes, and as it rounds each
      // copy's size to whole pixels, every further copy may lie a pixel more
      // away from the print. Copies that no longer fit would be tens of
      // points away, or missing.
      const double pixel = static_cast<double>(Page().paperWidthPt) / PreviewBackgroundBits().Width();
      const auto near = [pixel](std::size_t copy) { return (copy + 2.0) * pixel; }; // copy from 0
      ASSERT_EQ(printed.across.size(), previewed.across.size()) << Shown(printed.across) << "| " << Shown(previewed.across);
      ASSERT_EQ(printed.down.size(), previewed.down.size()) << Shown(printed.down) << "| " << Shown(previewed.down);
      EXPECT_EQ(previewed.across.size(), static_cast<std::size_t>(c.across));
      EXPECT_EQ(previewed.down.size(), static_cast<std::size_t>(c.down));
      for (std::size_t i = 0; i < printed.across.size(); ++i) {
        EXPECT_NEAR(printed.across[i], previewed.across[i], near(i)) << "copy column " << i + 1;
      }
      for (std::size_t j = 0; j < printed.down.size(); ++j) {
        EXPECT_NEAR(printed.down[j], previewed.down[j], near(j)) << "copy row " << j + 1;
      }
    });
  }
}

// Counts and sizes typed and not entered, then printed at once by each way
// of printing: the print takes them as Enter would (lowered to what fits,
// the preview redrawn), so the copies printed are those the preview shows
// after the print, all on the sheet. Counts set with Shift+Enter were drawn
// as they are and print so, unlowered. The statistics-only prints send no
// job; the size they give the job stands for it.
TEST_F(CopiesAsPreviewedTest, CountsAndSizesTypedWithoutEnterPrintAsThePreviewShowsThem) {
  WriteUserSetting("Active", "Unit", "M");
  const struct Path {
    const char* name;
    bool sendsJob;
    std::function<void(ui::Dialog)> print;
  } paths[] = {
      {"Print button", true, [](ui::Dialog d) { ASSERT_TRUE(ui::user::click(d, PrintButton)); }},
      {"Print command", true, [](ui::Dialog d) { HandleMenuCommand(d, CmdPrint); }},
      {"Print button, statistics only", false,
       [](ui::Dialog d) {
         WriteUserSetting("Stats", "Option", "1");
         ui::script::onNextModal([](ui::Dialog report) { ui::closeDialog(report); });
         ASSERT_TRUE(ui::user::click(d, PrintButton));
       }},
      {"Pattern Print Setup, statistics only", false,
       [](ui::Dialog d) {
         WriteUserSetting("Stats", "Option", "1");
         ui::script::onNextModal([](ui::Dialog setup) {
           ui::script::onNextModal([](ui::Dialog report) { ui::closeDialog(report); });
           ui::user::click(setup, pattern::PatternSetupPrintButton);
           ui::user::click(setup, pattern::PatternExitButton);
         });
         ASSERT_TRUE(ui::user::click(d, PatternPrintButton));
       }},
  };
  const struct Typed {
    const char *name, *across, *down, *width, *height; // nullptr: not typed
    bool shift;                               // Shift+Enter after the counts
    int wantAcross, wantDown;
    double wantWidthPt;
  } cases[] = {
      {"3 across", "3", nullptr, nullptr, nullptr, false, 3, 1, 180},
      {"4 x 4", "4", "4", nullptr, nullptr, false, 3, 3, 180},
      {"width 50 mm and 3 across", "3", nullptr, "50", nullptr, false, 3, 1, 50 * 72 / 25.4},
      {"height 100 mm", nullptr, nullptr, nullptr, "100", false, 1, 1, 100 * 72 / 25.4 * 180 / 240},
      {"4 x 4 with Shift+Enter", "4", "4", nullptr, nullptr, true, 4, 4, 180},
  };
  for (const Path& path : paths) {
    for (const Typed& c : cases) {
      SCOPED_TRACE(std::string(path.name) + ", " + c.name);
      WriteUserSetting("Stats", "Option", "3");
      WriteUserSetting("Stats", "Xpoint", "");
      listener_->Forget();
      ui::script::reset();
      RunMainWindow([&](ui::Dialog d) {
        ChooseItem(d, PaperSizeCombo, "A4");
        ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
        if (c.width) ASSERT_TRUE(ui::user::typeText(d, XSizeEdit, c.width));
        if (c.height) ASSERT_TRUE(ui::user::typeText(d, YSizeEdit, c.height));
        if (c.across) ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, c.across));
        if (c.down) ASSERT_TRUE(ui::user::typeText(d, YCopyEdit, c.down));
        if (c.shift) ASSERT_TRUE(ui::user::pressEnter(d, true));
        RunPrintStateTimer(d);
        path.print(d);

        EXPECT_EQ(platform::LeadingNumber(ui::text(d, XCopyEdit)), c.wantAcross);
        EXPECT_EQ(platform::LeadingNumber(ui::text(d, YCopyEdit)), c.wantDown);
        const double width = Page().printWidthPt, height = Page().printHeightPt;
        EXPECT_NEAR(width, c.wantWidthPt, 0.05);
        EXPECT_NEAR(platform::LeadingNumber(ui::text(d, XSizeEdit)) * 72 / 25.4, width, 0.15); // shown as printed
        EXPECT_NEAR(platform::LeadingNumber(ui::text(d, YSizeEdit)) * 72 / 25.4, height, 0.15);
        double printedWidth = 0, printedHeight = 0;
        CopyEdges printed;
        if (path.sendsJob) {
          const std::string received = listener_->NextJob(30s).value_or("");
          ASSERT_FALSE(received.empty()) << "nothing arrived";
          printed = JobCopies(received);
          printedWidth = printed.widthPt, printedHeight = printed.heightPt;
        } else {
          printedWidth = platform::LeadingNumber(ReadUserSetting("Stats", "Xpoint"));
          printedHeight = platform::LeadingNumber(ReadUserSetting("Stats", "Ypoint"));
        }
        if (c.shift) { // drawn as set and printed so, past the sheet
          EXPECT_GE(printedWidth, c.wantAcross * width);
          EXPECT_GE(printedHeight, c.wantDown * height);
          return;
        }
        const CopyEdges previewed = PreviewCopies(d);
        ASSERT_EQ(previewed.across.size(), static_cast<std::size_t>(c.wantAcross)) << Shown(previewed.across);
        ASSERT_EQ(previewed.down.size(), static_cast<std::size_t>(c.wantDown)) << Shown(previewed.down);
        const double pixel = static_cast<double>(Page().paperWidthPt) / PreviewBackgroundBits().Width();
        const auto near = [pixel](std::size_t copy) { return (copy + 2.0) * pixel; };
        // The whole block as printed against the block previewed, and all
        // of it inside the printable area.
        EXPECT_NEAR(printedWidth, previewed.across.back() + width - previewed.across.front(), near(c.wantAcross));
        EXPECT_NEAR(printedHeight, previewed.down.back() + height - previewed.down.front(), near(c.wantDown));
        EXPECT_LE(printedWidth, Page().printableWidthPt);
        EXPECT_LE(printedHeight, Page().printableHeightPt);
        if (!path.sendsJob) return;
        ASSERT_EQ(printed.across.size(), previewed.across.size()) << Shown(printed.across);
        ASSERT_EQ(printed.down.size(), previewed.down.size()) << Shown(printed.down);
        for (std::size_t i = 0; i < printed.across.size(); ++i) {
          EXPECT_NEAR(printed.across[i], previewed.across[i], near(i)) << "copy column " << i + 1;
        }
        for (std::size_t j = 0; j < printed.down.size(); ++j) {
          EXPECT_NEAR(printed.down[j], previewed.down[j], near(j)) << "copy row " << j + 1;
        }
        EXPECT_LE(printed.across.back() + width, Page().paperWidthPt);
        EXPECT_LE(printed.down.back() + height, Page().paperHeightPt);
      });
    }
  }
}

} // namespace
