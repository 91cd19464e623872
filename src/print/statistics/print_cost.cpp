/*
 * Turns the [Stats] consumable entries and a print's toner coverage into a price. Entry texts are
 * split at commas and read field by field, and ReadCostSettings gathers the six entries.
 * TotalPrintCost scales the toner prices by printed area relative to A4 and adds the per-page
 * share of each part.
 */
#include "print/statistics/print_cost.h"

#include <cmath>
#include <limits>

#include "platform/number_forms.h"

namespace print {
namespace {

constexpr double kA4WidthPt = 595;
constexpr double kA4HeightPt = 842;
constexpr double kPointsPerInch = 72;
constexpr int kColourDrums = 3;

} // namespace

std::vector<std::string> SplitEntryFields(std::string_view entry) {
  std::vector<std::string> fields;
  if (entry.empty()) return fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = entry.find(',', from);
    // Empty fields are kept: "a,,5" has three fields and 5 stays field 3.
    fields.emplace_back(entry.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) return fields;
    from = comma + 1;
  }
}

double EntryFieldValue(const std::vector<std::string>& fields, std::size_t n) {
  if (n == 0 || n > fields.size()) return 0;
  return platform::LeadingNumber(fields[n - 1]);
}

TonerCostEntry ParseTonerCostEntry(std::string_view entry) {
  const std::vector<std::string> f = SplitEntryFields(entry);
  // Field 1, the label, and field 5, the paper, are not read.
  return {EntryFieldValue(f, 2), EntryFieldValue(f, 3), EntryFieldValue(f, 4)};
}

PartCostEntry ParsePartCostEntry(std::string_view entry) {
  const std::vector<std::string> f = SplitEntryFields(entry);
  return {EntryFieldValue(f, 2), EntryFieldValue(f, 3)};
}

CostSettings ReadCostSettings(const std::function<std::string(std::string_view key)>& read) {
  CostSettings s;
  // Without a reader every price stays 0, so the total is 0.
  if (!read) return s;
  s.cmy = ParseTonerCostEntry(read("CMYT"));
  s.white = ParseTonerCostEntry(read("WhitT"));
  s.imageDrumWhite = ParsePartCostEntry(read("IDWH"));
  s.imageDrumCmy = ParsePartCostEntry(read("IDCMY"));
  s.fuser = ParsePartCostEntry(read("Fuser"));
  s.transferBelt = ParsePartCostEntry(read("Transfer Belt"));
  return s;
}

double A4AreaFactor(double widthPt, double heightPt) {
  // The inch conversions cancel: the result is w x h / (595 x 842), about 0.97 for Letter (612 x
  // 792).
  return (widthPt / kPointsPerInch) * (heightPt / kPointsPerInch) /
         ((kA4WidthPt / kPointsPerInch) * (kA4HeightPt / kPointsPerInch));
}

double TonerPricePerPercent(const TonerCostEntry& entry, double areaFactor) {
  if (entry.yield == 0 || entry.coverage == 0) return 0;
  // With the default "CMY,11500,5%,216,A4", one percent on an A4 page costs 216 / 11500 / 5, about
  // 0.0038.
  return areaFactor * entry.cost / entry.yield / entry.coverage;
}

double PartCostPerPage(const PartCostEntry& entry) { return entry.yield == 0 ? 0 : entry.cost / entry.yield; }

float TotalPrintCost(const TonerCoverage& coverage, double widthPt, double heightPt, const CostSettings& costs) {
  const double area = A4AreaFactor(widthPt, heightPt);
  const double toner = TonerPricePerPercent(costs.cmy, area) * (coverage.cyan + coverage.magenta + coverage.yellow) +
                       TonerPricePerPercent(costs.white, area) * coverage.white;
  double parts = coverage.white > 0 ? PartCostPerPage(costs.imageDrumWhite) : 0;
  parts += kColourDrums * PartCostPerPage(costs.imageDrumCmy) + PartCostPerPage(costs.fuser) +
           PartCostPerPage(costs.transferBelt);
  const double total = toner + parts;
  // Checked in double first, as a double beyond float's range cannot be converted to float.
  if (!std::isfinite(total) || std::fabs(total) > std::numeric_limits<float>::max()) return 0.0f;
  return static_cast<float>(total);
}

} // namespace print
