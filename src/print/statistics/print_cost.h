// The price of a print from its toner coverage and the consumable prices
// and yields the user entered in [Stats].
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "print/statistics/toner_coverage.h"

namespace print {

// "label,yield,coverage%,cost,paper" (toner) and "label,yield,cost" (parts).
struct TonerCostEntry {
  double yield = 0;    // pages
  double coverage = 0; // percent the yield is rated at
  double cost = 0;     // of one toner
};
struct PartCostEntry {
  double yield = 0;
  double cost = 0;
};

struct CostSettings {
  TonerCostEntry cmy;             // "CMYT"
  TonerCostEntry white;           // "WhitT"
  PartCostEntry imageDrumWhite;   // "IDWH"
  PartCostEntry imageDrumCmy;     // "IDCMY"
  PartCostEntry fuser;            // "Fuser"
  PartCostEntry transferBelt;     // "Transfer Belt"
};

inline constexpr std::string_view kDefaultCmyTonerEntry = "CMY,11500,5%,216,A4";

// The comma-separated fields exactly as written (a text without commas is
// one field; an empty text none).
std::vector<std::string> SplitEntryFields(std::string_view entry);
// Field n (from 1) by its leading number: "5%" is 5, "abc", an empty or a
// missing field 0.
double EntryFieldValue(const std::vector<std::string>& fields, std::size_t n);

TonerCostEntry ParseTonerCostEntry(std::string_view entry);
PartCostEntry ParsePartCostEntry(std::string_view entry);

// Reads the six entries from [Stats] through `read(key)`.
CostSettings ReadCostSettings(const std::function<std::string(std::string_view key)>& read);

// The printed area in A4 pages (595 x 842 points).
double A4AreaFactor(double widthPt, double heightPt);

// Price of one percent of coverage: area x cost / yield / rated coverage,
// 0 when the yield or the rated coverage is 0.
double TonerPricePerPercent(const TonerCostEntry& entry, double areaFactor);

// Cost per page of a part, 0 when its yield is 0.
double PartCostPerPage(const PartCostEntry& entry);

// Toner by coverage plus the parts: the white drum only when white is
// printed, the colour drum three times, fuser and belt once. A result that
// is not a finite number (absurd entries) counts as 0.
float TotalPrintCost(const TonerCoverage& coverage, double widthPt, double heightPt, const CostSettings& costs);

} // namespace print
