// The progress bar and the status bar are painted when what they show
// changes, never for a value they already show: long loops report far more
// often than the bar can move.
#include "ui_fixture.h"

#include "ui/control_values.h"

using uitest::UiTest;

TEST_F(UiTest, ProgressAndStatusRepaintOnlyForANewValue) {
  ui::Dialog d = newDialog({}, {500, 300});
  ui::addProgressBar(d, 3, {0, 60, 200, 20});
  ui::addStatusBar(d, 2);
  runScripted(d, {}, [](ui::Dialog dlg) {
    ui::processEvents(); // the first paints of the shown window are done
    ui::script::countPaints(dlg, 3);
    ui::script::countPaints(dlg, 2);

    ui::setProgress(dlg, 3, 40);
    const int onChange = ui::script::paintsCounted(dlg, 3);
    EXPECT_GE(onChange, 1) << "a new value is painted at once, with no event loop running";
    for (int i = 0; i < 500; ++i) ui::setProgress(dlg, 3, 40);
    ui::setProgress(dlg, 3, 400); // outside the range: the bar keeps its value
    ui::setProgress(dlg, 3, 100);
    ui::setProgress(dlg, 3, 100);
    EXPECT_EQ(ui::script::paintsCounted(dlg, 3), 2 * onChange);
    EXPECT_EQ(ui::position(dlg, 3), 100);

    ui::setStatusText(dlg, 2, 0, "Printing");
    ui::processEvents();
    const int statusPaints = ui::script::paintsCounted(dlg, 2);
    for (int i = 0; i < 50; ++i) ui::setStatusText(dlg, 2, 0, "Printing");
    ui::processEvents();
    EXPECT_EQ(ui::script::paintsCounted(dlg, 2), statusPaints);
    EXPECT_EQ(ui::statusText(dlg, 2, 0), "Printing");
    ui::closeDialog(dlg);
  });
}
