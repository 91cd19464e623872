/*
 * Converts margins between points and the dialog's display unit, raises typed margins to minimums,
 * and reads a printer's hardware margins. AskPrinterMargins lists the printer's papers, builds the
 * paper table with ListPrinterPapers and picks the A4 number with FindA4PaperNumber. It then asks
 * for that paper's margins and converts them with PrinterMarginsInPoints; PrinterFigures shows the
 * result in the unit. The paper and margin calls go through a replaceable source held in a
 * function-local static, and the USB root is held the same way; both stay set until replaced.
 */
#include "shell/page_setup/printer_margins.h"

#include <algorithm>

#include "platform/number_forms.h"

namespace shell {
namespace {

// Built on first use; while its functions are empty, AskPrinterMargins calls the spooler instead.
PrinterMarginsSource& Source() {
  static PrinterMarginsSource source;
  return source;
}

// Starts as "/sys" and stays shared by every caller until SetUsbDeviceRoot replaces it.
std::filesystem::path& DeviceRoot() {
  static std::filesystem::path root = "/sys";
  return root;
}

// Drops every double quote and comma and keeps all other bytes, so `A4, "Plain"` becomes `A4
// Plain`.
std::string WithoutQuotesAndCommas(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '"' && c != ',') out.push_back(c);
  return out;
}

} // namespace

// Exact, case-sensitive match: "c", "i" or an empty text give millimetres.
MarginUnit MarginUnitOf(std::string_view unit) {
  if (unit == "C") return MarginUnit::Centimetres;
  if (unit == "I") return MarginUnit::Inches;
  return MarginUnit::Millimetres;
}

int MarginUnitText(MarginUnit unit) {
  switch (unit) {
    case MarginUnit::Centimetres: return 78;
    case MarginUnit::Inches: return 79;
    default: return 77;
  }
}

// The three sets of factors differ in their last digits on purpose: a value
// shown on opening and the same value re-checked by Enter may differ by 0.01.
double OpeningPointsToUnit(double points, MarginUnit unit) {
  switch (unit) {
    case MarginUnit::Centimetres: return points * 0.03528;
    case MarginUnit::Inches: return points / 72;
    default: return points * 0.3528;
  }
}

// Inches match OpeningPointsToUnit, millimetres do not: 72 pt gives 25.4 here but 25.4016 by x
// 0.3528.
double PrinterPointsToUnit(double points, MarginUnit unit) {
  switch (unit) {
    case MarginUnit::Centimetres: return points * 2.54 / 72;
    case MarginUnit::Inches: return points / 72;
    default: return points * 25.4 / 72;
  }
}

// The product is narrowed to float, so 10 mm gives 28.346 pt and 1 inch gives 72.
float TypedUnitToPoints(double value, MarginUnit unit) {
  switch (unit) {
    case MarginUnit::Centimetres: return static_cast<float>(value * 28.346);
    case MarginUnit::Inches: return static_cast<float>(value * 72);
    default: return static_cast<float>(value * 2.8346);
  }
}

// Uppercases first, so the search ignores case and finds either text anywhere in the brand; every
// other brand, an empty one included, gets the second set.
StoredMargins BrandMinimumMargins(std::string_view brand) {
  const std::string upper = platform::AsciiUpper(brand);
  if (upper.find("RICOH") != std::string::npos || upper.find("ORVA") != std::string::npos)
    return {12.0f, 12.84f, 12.36f, 12.13f};
  return {12.96f, 12.96f, 12.96f, 13.08f};
}

// The first field bounds top, left and right and the second the bottom.
UnitMinimums UnitMinimumMargins(MarginUnit unit) {
  switch (unit) {
    case MarginUnit::Centimetres: return {0.457, 0.461};
    case MarginUnit::Inches: return {0.18, 0.19};
    default: return {4.57, 4.61};
  }
}

MarginTexts FormatMarginFigures(const MarginFigures& f) {
  return {platform::MaskNumber(f.top, "###.##"), platform::MaskNumber(f.left, "###.##"),
          platform::MaskNumber(f.right, "###.##"), platform::MaskNumber(f.bottom, "###.##"),
          platform::MaskNumbers({f.printableWidth, f.printableHeight}, "###.## x ###.##")};
}

MarginFigures OpeningFigures(const StoredMargins& m, int paperWidthPt, int paperHeightPt, MarginUnit unit) {
  const float width = static_cast<float>(paperWidthPt) - m.left - m.right;
  const float height = static_cast<float>(paperHeightPt) - m.top - m.bottom;
  return {OpeningPointsToUnit(m.top, unit),  OpeningPointsToUnit(m.left, unit),
          OpeningPointsToUnit(m.right, unit), OpeningPointsToUnit(m.bottom, unit),
          OpeningPointsToUnit(width, unit),   OpeningPointsToUnit(height, unit)};
}

// Each margin is raised before the printable area is taken, so a typed left margin of 2 mm counts
// as 4.57 mm in the width. The paper size uses the printer factors, not the opening ones.
MarginFigures RecheckedFigures(const TypedMargins& typed, int paperWidthPt, int paperHeightPt, MarginUnit unit) {
  const UnitMinimums lowest = UnitMinimumMargins(unit);
  MarginFigures f;
  f.top = std::max(typed.top, lowest.topLeftRight);
  f.left = std::max(typed.left, lowest.topLeftRight);
  f.right = std::max(typed.right, lowest.topLeftRight);
  f.bottom = std::max(typed.bottom, lowest.bottom);
  f.printableWidth = PrinterPointsToUnit(paperWidthPt, unit) - f.right - f.left;
  f.printableHeight = PrinterPointsToUnit(paperHeightPt, unit) - f.bottom - f.top;
  return f;
}

StoredMargins ConfirmedMargins(const TypedMargins& typed, MarginUnit unit, std::string_view brand) {
  const StoredMargins lowest = BrandMinimumMargins(brand);
  // No upper bound short of absurd: a typed 1e30 must not reach the page
  // layout as an infinite margin.
  auto confirmed = [unit](double value, float minimum) {
    // The cap is taken in the typed unit, so 10000 pt allows about 3527.8 mm.
    const double capped = std::min(value, kLargestTypedMarginPt / TypedUnitToPoints(1, unit));
    // The maximum comes last, so a zero, negative or capped value still ends no lower than the
    // brand minimum in points.
    return std::max(TypedUnitToPoints(capped, unit), minimum);
  };
  return {confirmed(typed.top, lowest.top), confirmed(typed.left, lowest.left), confirmed(typed.right, lowest.right),
          confirmed(typed.bottom, lowest.bottom)};
}

// Clearing first keeps names from an earlier listing out of rows this listing does not fill. Row 0
// holds only the count, so papers fill rows 1 to 60.
void ListPrinterPapers(PrinterPaperTable& table, const std::vector<platform::PrinterPaper>& papers) {
  table = {};
  int rows = 0;
  for (const auto& paper : papers) {
    if (rows == kPrinterPaperRows) break; // later papers are not taken
    ++rows;
    table[rows] = {platform::PlainNumber(paper.number), WithoutQuotesAndCommas(paper.name)};
  }
  // Written even for no papers, and then it reads as 0.
  table[0][0] = platform::PlainNumber(rows);
}

// Names must match "A4" exactly, case included; the first match wins and its number text is read
// as a number.
int FindA4PaperNumber(const PrinterPaperTable& table) {
  for (int row = 1; row <= kPrinterPaperRows; ++row) {
    if (table[row][1] == "A4") return static_cast<int>(platform::LeadingNumber(table[row][0]));
  }
  return 0;
}

// A resolution of zero or below is refused before dividing, and `points` stays as it was. At 600
// units per inch, a margin of 60 units gives 60 x 72 / 600 = 7.2 pt.
bool PrinterMarginsInPoints(const platform::PrinterPageMargins& m, StoredMargins& points) {
  if (m.unitsPerInchX <= 0 || m.unitsPerInchY <= 0) return false;
  const double x = 72.0 / m.unitsPerInchX, y = 72.0 / m.unitsPerInchY;
  points = {static_cast<float>(m.top * y), static_cast<float>(m.left * x), static_cast<float>(m.right * x),
            static_cast<float>(m.bottom * y)};
  return true;
}

// Like OpeningFigures, but it subtracts in double and converts with the printer factors.
MarginFigures PrinterFigures(const StoredMargins& p, int paperWidthPt, int paperHeightPt, MarginUnit unit) {
  const double width = static_cast<double>(paperWidthPt) - p.left - p.right;
  const double height = static_cast<double>(paperHeightPt) - p.top - p.bottom;
  return {PrinterPointsToUnit(p.top, unit),   PrinterPointsToUnit(p.left, unit),
          PrinterPointsToUnit(p.right, unit), PrinterPointsToUnit(p.bottom, unit),
          PrinterPointsToUnit(width, unit),   PrinterPointsToUnit(height, unit)};
}

// Both functions are replaced together, so a default-built source restores the spooler for both.
void SetPrinterMarginsSource(PrinterMarginsSource source) { Source() = std::move(source); }

// `points` is written only when every step succeeds; on any failure it keeps its old value.
platform::SpoolResult AskPrinterMargins(const std::string& printer, StoredMargins& points) {
  platform::SpoolResult result;
  const auto papers = Source().papers ? Source().papers(printer, result)
                                      : platform::ListPrinterPaperNames(printer, &result);
  // A failed listing ends here, before the margins are asked for.
  if (!result.ok) return result;
  PrinterPaperTable table;
  ListPrinterPapers(table, papers);
  // A printer without an "A4" paper gives number 0: its default paper then
  // stands for every paper.
  const int number = FindA4PaperNumber(table);
  platform::PrinterPageMargins device;
  result = Source().margins ? Source().margins(printer, number, device)
                            : platform::GetPrinterPageMargins(printer, number, device);
  if (!result.ok) return result;
  if (!PrinterMarginsInPoints(device, points))
    return platform::SpoolResult::Failed("The printer did not report its resolution.");
  return {};
}

void SetUsbDeviceRoot(std::filesystem::path root) { DeviceRoot() = std::move(root); }
const std::filesystem::path& UsbDeviceRoot() { return DeviceRoot(); }

} // namespace shell
