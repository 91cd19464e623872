#include "windows/print/statistics/print_statistics.h"

#include <string>
#include <string_view>

#include "platform/number_forms.h"
#include "windows/print/statistics/cost_report_dialog.h"
#include "print/statistics/cost_report_text.h"
#include "print/statistics/print_cost.h"
#include "print/statistics/toner_coverage.h"
#include "windows/shell/window/main_window_ids.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"

namespace print {
namespace {

std::string ReadStat(std::string_view key) { return shell::ReadUserSetting("Stats", key); }

} // namespace

void ComputePrintStatistics(ui::Dialog main, const std::vector<std::uint8_t>& tiledRaster, image::TonerOrder order) {
  const int copies = WholeCount(ui::text(main, shell::CopiesEdit));
  const std::int64_t widthPx = WholeCount(ReadStat("Xpixel"));
  const std::int64_t heightPx = WholeCount(ReadStat("Ypixel"));
  const double widthPt = platform::LeadingNumber(ReadStat("Xpoint"));
  const double heightPt = platform::LeadingNumber(ReadStat("Ypoint"));

  const TonerCoverage coverage =
      MeasureTonerCoverage(tiledRaster, widthPx, heightPx, order == image::TonerOrder::WhiteFirst,
                           [main](int percent) { ui::setProgress(main, shell::ProgressBar, percent); });
  const float total = TotalPrintCost(coverage, widthPt, heightPt, ReadCostSettings(ReadStat));
  shell::WriteUserSetting("STATS", "TCOST", platform::PlainNumber(total));
  ShowCostReportDialog(main, total, copies);
}

} // namespace print
