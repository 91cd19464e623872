/*
 * Calls the copies, copy-layout and zoom spin handlers directly with a scroll code, then checks
 * the edit text and printed size they leave. SetUp first stores millimetre units, default margins
 * and the matching printable area.
 */
#include "windows/shell/page_setup/copy_spinners.h"
#include "shell/page_setup/copy_spinners_core.h"
#include "windows/shell/page_setup/fit_to_page.h"

#include "page_preview_fixture.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/number_forms.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_storage.h"

namespace pagetest {
namespace {

class Spinners : public PageWindowTest {
protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    WriteDefaultMargins();
    WriteUserSetting("Active", "Unit", "M");
    SetPrintableArea(ReadStoredMargins());
  }
};

TEST_F(Spinners, CopiesFieldSteps) {
  struct Case { const char* typed; int code; const char* want; };
  // Code 0 steps up and code 1 steps down, within 1 to 99: 99 stays 99, 1 stays 1 and 7 drops to
  // 6. Unreadable text ends at 1, and code 8 only rewrites 2.5 as 2.
  const Case cases[] = {{"99", 0, "99"}, {"1", 1, "1"}, {"abc", 0, "1"}, {"7", 1, "6"}, {"2.5", 8, "2"}};
  for (const Case& c : cases) {
    ui::setText(d, CopiesEdit, c.typed);
    CopiesSpinProc(d, c.code);
    EXPECT_EQ(ui::text(d, CopiesEdit), c.want) << c.typed;
  }
}

TEST_F(Spinners, CopyLayoutSpinnersNeedAnImage) {
  ui::setText(d, XCopyEdit, "1");
  // Without a loaded image the spinner changes nothing.
  XCopySpinProc(d, 0);
  EXPECT_EQ(ui::text(d, XCopyEdit), "1");
  LoadFlatImage(300, 300);
  ui::setText(d, XSizeEdit, "100"); // 283.5 points; the printable width is 569.08
  XCopySpinProc(d, 0);
  EXPECT_EQ(ui::text(d, XCopyEdit), " 1"); // went back to 1, then the redraw wrote it
  ui::setText(d, YSizeEdit, "25.4");
  ui::setText(d, YCopyEdit, "1");
  YCopySpinProc(d, 0);
  // 25.4 mm is 72 points, small enough that the spinner steps up to 2 copies.
  EXPECT_EQ(ui::text(d, YCopyEdit), " 2");
}

TEST_F(Spinners, ZoomChangesThePrintedSizeAndItsFields) {
  LoadFlatImage(417, 625); // 100.08 x 150 points
  Page().printWidthPt = 100, Page().printHeightPt = 150;
  ZoomSpinProc(d, 0);
  EXPECT_GT(Page().printWidthPt, 100);
  // The size field shows the new width converted back to millimetres through the "#.#" mask.
  EXPECT_EQ(ui::text(d, XSizeEdit), platform::MaskNumber(Page().printWidthPt * 25.4f / 72.0f, "#.#"));
  const float w = Page().printWidthPt;
  ZoomSpinProc(d, 8); // end of scroll: no size change
  EXPECT_EQ(Page().printWidthPt, w);
}

} // namespace
} // namespace pagetest
