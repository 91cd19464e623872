// Copies set by hand that stop fitting when the paper or the margins change:
// after each way the window changes them, the copies the queue's printer
// receives lie where the page preview shows them. The preview's copies are
// found in its picture, the job's in the raster it carries.
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cups_window_fixture.h"
#include "print/job/job_writer.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/page_preview_layout.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/page_setup/printer_margins.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/timers.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/margins_dialog.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
using namespace std::chrono_literals;

namespace {

// Where the copies begin on the sheet, in points from its top-left corner.
struct CopyEdges {
  std::vector<double> across, down;
};

// Runs of `inside` positions along a line, and where each begins: a run
// begins after a position that is `outside` (or at the line's start);
// positions that are neither (frame lines drawn over the page) neither
// begin nor end one.
template <class Kind>
std::vector<int> RunStarts(int count, Kind kind) {
  std::vector<int> starts;
  bool in = false;
  for (int i = 0; i < count; ++i) {
    const int k = kind(i); // 1 inside, 0 outside, -1 neither
    if (k == 1 && !in) starts.push_back(i);
    if (k != -1) in = k == 1;
  }
  return starts;
}

// The red halves of the copies in the page preview's picture.
CopyEdges PreviewCopies(ui::Dialog d) {
  const raster::BitmapBits shown = ui::picture(d, PreviewGraphic);
  const PagePixels page = PagePixelSize(PreviewBackgroundBits().Width(), PreviewBackgroundBits().Height(),
                                        Page().paperWidthPt, Page().paperHeightPt);
  const auto kind = [&](int x, int y) {
    const raster::Bgra p = shown.Pixel(x, y);
    if (p.r > 150 && p.g < 110 && p.b < 110) return 1;                     // the picture's red half
    if (p.r == p.g && p.g == p.b && (p.r == 255 || p.r == 204)) return 0;  // the paper (checkerboard)
    return -1;
  };
  // A line through the red half of the first copy that shows.
  int redX = -1, redY = -1;
  for (int y = 0; y < page.height && redX < 0; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (kind(x, y) == 1) {
        redX = x + 2, redY = y + 2;
        break;
      }
    }
  }
  CopyEdges edges;
  if (redX < 0) return edges;
  const double ptX = static_cast<double>(Page().paperWidthPt) / page.width;
  const double ptY = static_cast<double>(Page().paperHeightPt) / page.height;
  for (int x : RunStarts(page.width, [&](int x) { return kind(x, redY); })) edges.across.push_back(x * ptX);
  for (int y : RunStarts(page.height, [&](int y) { return kind(redX, y); })) edges.down.push_back(y * ptY);
  return edges;
}

std::string LineBefore(const std::string& text, const std::string& end, std::size_t from) {
  const std::size_t at = text.find(end, from);
  if (at == std::string::npos) return {};
  const std::size_t start = text.rfind('\n', at);
  return text.substr(start + 1, at - start - 1);
}

// The copies in the raster of a received job, placed as the job places
// that raster: its origin 13 points in from the top-left corner of the
// sheet, moved by the job's translation and scaled to its size in points.
CopyEdges JobCopies(const std::string& job) {
  CopyEdges edges;
  long long cols = 0, rows = 0;
  double tx = 0, ty = 0, widthPt = 0, heightPt = 0;
  const std::size_t defs = job.find("/rows ");
  if (defs == std::string::npos) return edges;
  std::sscanf(job.c_str() + defs, "/rows %lld def\r\n/cols %lld def", &rows, &cols);
  std::sscanf(LineBefore(job, " translate", defs).c_str(), "%lf %lf", &tx, &ty);
  std::sscanf(LineBefore(job, " scale", job.find(" translate", defs)).c_str(), "%lf %lf", &widthPt, &heightPt);
  const std::string trailer = print::JobTrailer();
  const std::size_t bytes = static_cast<std::size_t>(cols * rows * 5);
  if (cols <= 0 || rows <= 0 || job.size() < bytes + trailer.size() + 1 ||
      job.compare(job.size() - 1 - trailer.size(), trailer.size(), trailer) != 0) {
    return edges;
  }
  const std::size_t first = job.size() - 1 - trailer.size() - bytes;
  // Yellow (plane 2) lies under the picture's red half only.
  const auto yellow = [&](long long x, long long y) {
    return static_cast<unsigned char>(job[first + static_cast<std::size_t>((y * 5 + 2) * cols + x)]) > 128 ? 1 : 0;
  };
  long long redX = -1, redY = -1;
  for (long long y = 0; y < rows && redX < 0; ++y) {
    for (long long x = 0; x < cols; ++x) {
      if (yellow(x, y)) {
        redX = x + 2, redY = y + 2;
        break;
      }
    }
  }
  if (redX < 0) return edges;
  const double originX = 12.99968 + tx, originY = 13 + ty;
  for (int x : RunStarts(static_cast<int>(cols), [&](int x) { return yellow(x, redY); })) {
    const double at = originX + x * widthPt / static_cast<double>(cols);
    if (at < Page().paperWidthPt) edges.across.push_back(at); // on the sheet
  }
  for (int y : RunStarts(static_cast<int>(rows), [&](int y) { return yellow(redX, y); })) {
    const double at = originY + y * heightPt / static_cast<double>(rows);
    if (at < Page().paperHeightPt) edges.down.push_back(at);
  }
  return edges;
}

std::string Shown(const std::vector<double>& v) {
  std::string s;
  for (double x : v) s += std::to_string(std::lround(x)) + " ";
  return s;
}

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

} // namespace
