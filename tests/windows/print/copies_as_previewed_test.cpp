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
#include "windows/image/curves/colour_adjust_dialog.h"
#include "windows/image/dialogs/black_removal_dialog.h"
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

  // One way of printing from the window; the statistics-only ones send no
  // job, the size they give the job ([Stats]) stands for it.
  struct PrintPath {
    const char* name;
    bool sendsJob;
    bool patterned; // its job's copies are cut up by the pattern: only its size is read
    std::function<void(ui::Dialog)> print;
  };
  static std::vector<PrintPath> PrintPaths() {
    const auto patternPrint = [](bool report) {
      return [report](ui::Dialog d) {
        ui::script::onNextModal([report](ui::Dialog setup) {
          if (report) ui::script::onNextModal([](ui::Dialog shown) { ui::closeDialog(shown); });
          ui::user::click(setup, pattern::PatternSetupPrintButton);
          ui::user::click(setup, pattern::PatternExitButton);
        });
        ASSERT_TRUE(ui::user::click(d, PatternPrintButton));
      };
    };
    return {
        {"Print button", true, false, [](ui::Dialog d) { ASSERT_TRUE(ui::user::click(d, PrintButton)); }},
        {"Print command", true, false, [](ui::Dialog d) { HandleMenuCommand(d, CmdPrint); }},
        {"Pattern Print Setup", true, true, patternPrint(false)},
        {"Print button, statistics only", false, false,
         [](ui::Dialog d) {
           WriteUserSetting("Stats", "Option", "1");
           ui::script::onNextModal([](ui::Dialog report) { ui::closeDialog(report); });
           ASSERT_TRUE(ui::user::click(d, PrintButton));
         }},
        {"Pattern Print Setup, statistics only", false, true,
         [patternPrint](ui::Dialog d) {
           WriteUserSetting("Stats", "Option", "1");
           patternPrint(true)(d);
         }},
    };
  }

  // The copies of a job at the places the preview shows them, within what
  // a preview pixel can move them, and the whole job inside the printable
  // area.
  static void ExpectCopiesWherePreviewed(const CopyEdges& printed, const CopyEdges& previewed) {
    // One preview pixel is about two points. The preview draws the first
    // copy one pixel before the point it publishes, a copy at the margin
    // another fraction of one as it rounds the margin, and as it rounds
    // each copy's size to whole pixels, every further copy may lie a pixel
    // more away from the print. Copies that no longer fit would be tens of
    // points away, or missing.
    const double pixel = static_cast<double>(Page().paperWidthPt) / PreviewBackgroundBits().Width();
    const auto near = [pixel](std::size_t copy) { return (copy + 2.5) * pixel; }; // copy from 0
    ASSERT_EQ(printed.across.size(), previewed.across.size()) << Shown(printed.across) << "| " << Shown(previewed.across);
    ASSERT_EQ(printed.down.size(), previewed.down.size()) << Shown(printed.down) << "| " << Shown(previewed.down);
    ASSERT_FALSE(printed.across.empty());
    ASSERT_FALSE(printed.down.empty());
    for (std::size_t i = 0; i < printed.across.size(); ++i) {
      EXPECT_NEAR(printed.across[i], previewed.across[i], near(i)) << "copy column " << i + 1;
    }
    for (std::size_t j = 0; j < printed.down.size(); ++j) {
      EXPECT_NEAR(printed.down[j], previewed.down[j], near(j)) << "copy row " << j + 1;
    }
    EXPECT_LE(printed.widthPt, Page().printableWidthPt);
    EXPECT_LE(printed.heightPt, Page().printableHeightPt);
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
      EXPECT_EQ(previewed.across.size(), static_cast<std::size_t>(c.across));
      EXPECT_EQ(previewed.down.size(), static_cast<std::size_t>(c.down));
      ExpectCopiesWherePreviewed(JobCopies(received), previewed);
    });
  }
}

// Counts and sizes typed and not entered, then printed at once by each way
// of printing: the print takes them as Enter would (lowered to what fits,
// the preview redrawn), so the copies printed are those the preview shows
// after the print, all on the sheet. Counts set with Shift+Enter stay as
// set: four copies do not fit across, the preview piles them on each other,
// and the tiling widens the gaps by the room they lack instead, so the job
// reaches past the sheet.
TEST_F(CopiesAsPreviewedTest, CountsAndSizesTypedWithoutEnterPrintAsThePreviewShowsThem) {
  WriteUserSetting("Active", "Unit", "M");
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
  for (const PrintPath& path : PrintPaths()) {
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
        if (c.shift) { // set as typed; the gaps widened past the sheet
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
        if (path.sendsJob && !path.patterned) ExpectCopiesWherePreviewed(printed, previewed);
      });
    }
  }
}

// Counts typed without Enter, then anything that redraws the page before
// the print: the redraw shows the counts as typed but does not take them,
// so every way of printing takes them as Enter would. The job is that of
// the same steps ended with Enter in the copy field ([Stats] holds its
// size in points and pixels), and the preview after the print shows it.
// A count that is emptied comes back as the count last taken, lowered to
// what fits like any count.
TEST_F(CopiesAsPreviewedTest, TypedCountsPrintAsEnteredWhateverRedrawsThePageFirst) {
  WriteUserSetting("Active", "Unit", "M");
  const std::filesystem::path away = picture_.string() + ".away";
  const auto inPatternSetup = [](std::vector<int> clicks) {
    return [clicks](ui::Dialog d) {
      ui::script::onNextModal([clicks](ui::Dialog setup) {
        for (int id : clicks) ui::user::click(setup, id);
        ui::user::click(setup, pattern::PatternExitButton);
      });
      RunPrintStateTimer(d); // the timer offers the button
      ASSERT_TRUE(ui::user::click(d, PatternPrintButton));
    };
  };
  const auto blackRemovalDialog = [](ui::Dialog d) {
    ui::script::onNextModal([](ui::Dialog dlg) { ui::user::click(dlg, image::BlackRemovalOkButton); });
    ASSERT_TRUE(ui::user::menuCommand(d, CmdBlackRemoval));
  };
  const struct Redraw {
    const char* name;
    std::function<void(ui::Dialog)> redraw;
  } redraws[] = {
      {"Mirror", [](ui::Dialog d) { ASSERT_TRUE(ui::user::click(d, MirrorCheck)); }},
      {"Guard Area", [](ui::Dialog d) { ASSERT_TRUE(ui::user::click(d, GuardAreaCheck)); }},
      {"Print White", [](ui::Dialog d) { ASSERT_TRUE(ui::user::click(d, PrintWhiteCheck)); }},
      {"Optimal Layout", [](ui::Dialog d) { ASSERT_TRUE(ui::user::click(d, OptimalLayoutCheck)); }},
      {"a swatch", // and back to the checkerboard, where the copies are found
       [](ui::Dialog d) {
         ASSERT_TRUE(ui::user::click(d, SwatchButton(3)));
         ASSERT_TRUE(ui::user::click(d, SwatchButton(17)));
       }},
      {"a slider", [](ui::Dialog d) { ASSERT_TRUE(ui::user::moveTrackbar(d, BrightnessTrackbar, 60)); }},
      {"a slider's reset", [](ui::Dialog d) { ASSERT_TRUE(ui::user::click(d, ContrastResetButton)); }},
      {"a zoom arrow", [](ui::Dialog d) { ASSERT_TRUE(ui::user::scroll(d, ZoomSpinner, ui::scroll::LineUp)); }},
      {"Colour Adjust OK",
       [](ui::Dialog d) {
         ui::script::onNextModal([](ui::Dialog dlg) { ui::user::click(dlg, image::ColourAdjustOk); });
         ASSERT_TRUE(ui::user::menuCommand(d, CmdColourAdjust));
       }},
      {"Black Removal dialog", blackRemovalDialog},
      {"window resize",
       [](ui::Dialog d) {
         const ui::Rect start = ui::outerRect(d);
         ui::setOuterRect(d, {start.x, start.y, 1500, 800});
         for (int i = 0; i < 5; ++i) ui::processEvents();
       }},
      {"Pattern Print Setup's Invert", inPatternSetup({pattern::InvertPatternCheck, pattern::InvertPatternCheck})},
      {"Pattern Print Setup's Save Settings", inPatternSetup({pattern::PatternSaveSettingsButton})},
      {"Pattern Print Setup's Exit", inPatternSetup({})},
      {"a reload that fails", [&](ui::Dialog d) {
         std::filesystem::rename(picture_, away);
         ASSERT_TRUE(ui::user::click(d, FlipCheck));
         std::filesystem::rename(away, picture_);
         ASSERT_EQ(platform::LeadingNumber(ui::text(d, XCopyEdit)), 4); // the typed count is back
       }},
  };
  struct Row {
    std::string name;
    std::function<void(ui::Dialog)> steps; // typing and what follows it
    int acrossWanted, downWanted;
  };
  std::vector<Row> rows;
  for (const Redraw& r : redraws) {
    rows.push_back({std::string("4 x 4, then ") + r.name,
                    [&r](ui::Dialog d) {
                      ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, "4"));
                      ASSERT_TRUE(ui::user::typeText(d, YCopyEdit, "4"));
                      r.redraw(d);
                    },
                    3, 3});
  }
  // Left for a dialog, the field gets the focus back as the window does.
  rows.push_back({"2 entered, 4 typed, left for the Black Removal dialog, emptied",
                  [&](ui::Dialog d) {
                    TypeCount(d, XCopyEdit, "2");
                    ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, "4"));
                    blackRemovalDialog(d);
                    ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, ""));
                  },
                  2, 1});
  rows.push_back({"2 entered, emptied, then Mirror redraws",
                  [&](ui::Dialog d) {
                    TypeCount(d, XCopyEdit, "2");
                    ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, ""));
                    ASSERT_TRUE(ui::user::click(d, MirrorCheck));
                  },
                  2, 1});
  rows.push_back({"4 set with Shift+Enter, then 0",
                  [](ui::Dialog d) {
                    ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, "4"));
                    ASSERT_TRUE(ui::user::pressEnter(d, true));
                    ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, "0"));
                  },
                  3, 1});

  // What a print gave: the counts shown after it, the size of its job and,
  // for a job sent, where its copies lie.
  struct Printed {
    std::string across, down, size;
    CopyEdges preview;
  };
  const auto print = [&](const Row& row, const PrintPath& path, bool enter) {
    Printed out;
    WriteUserSetting("Stats", "Option", "3");
    for (const char* key : {"Xpoint", "Ypoint", "Xpixel", "Ypixel"}) WriteUserSetting("Stats", key, "");
    listener_->Forget();
    ui::script::reset();
    RunMainWindow([&](ui::Dialog d) {
      ChooseItem(d, PaperSizeCombo, "A4");
      ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
      row.steps(d);
      if (enter) {
        ASSERT_TRUE(ui::user::focus(d, XCopyEdit));
        ASSERT_TRUE(ui::user::pressEnter(d));
      }
      RunPrintStateTimer(d);
      path.print(d);
      ASSERT_EQ(ui::script::pendingModalActions(), 0);
      out.across = ui::text(d, XCopyEdit), out.down = ui::text(d, YCopyEdit);
      for (const char* key : {"Xpoint", "Ypoint", "Xpixel", "Ypixel"}) out.size += ReadUserSetting("Stats", key) + " ";
      out.preview = PreviewCopies(d);
      EXPECT_EQ(out.preview.across.size(), static_cast<std::size_t>(row.acrossWanted)) << Shown(out.preview.across);
      EXPECT_EQ(out.preview.down.size(), static_cast<std::size_t>(row.downWanted)) << Shown(out.preview.down);
      if (!path.sendsJob) return;
      const std::string received = listener_->NextJob(30s).value_or("");
      ASSERT_FALSE(received.empty()) << "nothing arrived";
      const CopyEdges printed = JobCopies(received);
      EXPECT_NEAR(printed.widthPt, platform::LeadingNumber(ReadUserSetting("Stats", "Xpoint")), 0.5);
      if (!path.patterned) ExpectCopiesWherePreviewed(printed, out.preview);
    });
    return out;
  };

  // Every row through the ways that send no job, and through one that
  // sends it to the queue, in turn.
  const std::vector<PrintPath> paths = PrintPaths();
  std::vector<const PrintPath*> queued, counted;
  for (const PrintPath& p : paths) (p.sendsJob ? queued : counted).push_back(&p);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    const Printed entered = print(row, *counted.front(), true);
    EXPECT_EQ(entered.across, platform::PlainNumber(row.acrossWanted));
    EXPECT_EQ(entered.down, platform::PlainNumber(row.downWanted));
    std::vector<const PrintPath*> ways = counted;
    ways.push_back(queued[i % queued.size()]);
    for (const PrintPath* path : ways) {
      SCOPED_TRACE(path->name);
      const Printed typed = print(row, *path, false);
      EXPECT_EQ(typed.across, entered.across);
      EXPECT_EQ(typed.down, entered.down);
      EXPECT_EQ(typed.size, entered.size);
    }
  }
}

} // namespace
