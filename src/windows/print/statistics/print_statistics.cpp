/*
 * Prices one print and shows the result. It reads the copy count from the main window and turns
 * the sheet's toner count into coverage. It prices that coverage for the sheet's width and height
 * in points, using the cost settings read through ReadStat. It then stores the total and opens the
 * cost report over the same window.
 */
#include "windows/print/statistics/print_statistics.h"

#include <string>
#include <string_view>

#include "platform/number_forms.h"
#include "print/statistics/cost_report_text.h"
#include "print/statistics/print_cost.h"
#include "print/statistics/toner_coverage.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/print/statistics/cost_report_dialog.h"
#include "windows/shell/window/main_window_ids.h"

namespace print {
namespace {

// Reader passed to ReadCostSettings, so every cost setting it asks for by key is read from the
// [Stats] section.
std::string ReadStat(std::string_view key) { return shell::ReadUserSetting("Stats", key); }

} // namespace

void ComputePrintStatistics(ui::Dialog main, const TonerCount& sheet, const SheetSizePt& size,
                            image::TonerOrder order) {
  // The copies edit is parsed by WholeCount before anything is priced; the count only goes to the
  // report, not into the total.
  const int copies = WholeCount(ui::text(main, shell::CopiesEdit));
  // Coverage receives true only for the WhiteFirst order; every other order passes false.
  const TonerCoverage coverage = sheet.Coverage(order == image::TonerOrder::WhiteFirst);
  const float total = TotalPrintCost(coverage, size.widthPt, size.heightPt, ReadCostSettings(ReadStat));
  // The total is written before the report opens, so it is stored whether or not the report is
  // used.
  shell::WriteUserSetting("STATS", "TCOST", platform::PlainNumber(total));
  ShowCostReportDialog(main, total, copies);
}

} // namespace print
