// The sums of the margins dialog on plain values: unit factors, minimum
// margins, the texts of its edits and printable area, the printer's paper
// table and its hardware margins in points.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spooler_margins.h"
#include "shell/page_setup/paper_sizes.h"

namespace shell {

enum class MarginUnit { Millimetres, Centimetres, Inches };

// [Active] "Unit": "C" centimetres, "I" inches, anything else millimetres.
MarginUnit MarginUnitOf(std::string_view unit);
int MarginUnitText(MarginUnit unit); // 77, 78, 79

// Points to the unit when the dialog opens (x 0.3528, x 0.03528, / 72).
double OpeningPointsToUnit(double points, MarginUnit unit);
// Points to the unit for the printer's margins and the Enter re-check
// (x 25.4 / 72, x 2.54 / 72, / 72).
double PrinterPointsToUnit(double points, MarginUnit unit);
// Typed values to points on OK (x 2.8346, x 28.346, x 72), single precision.
float TypedUnitToPoints(double value, MarginUnit unit);

// Lowest margins in points on OK, by the brand of the printer in use.
StoredMargins BrandMinimumMargins(std::string_view brand);
// Lowest margins in the unit for the Enter re-check.
struct UnitMinimums {
  double topLeftRight, bottom;
};
UnitMinimums UnitMinimumMargins(MarginUnit unit);

// Four margins as typed, in the display unit.
struct TypedMargins {
  double top = 0, left = 0, right = 0, bottom = 0;
};

// Four margins and the printable width and height, in one unit.
struct MarginFigures {
  double top = 0, left = 0, right = 0, bottom = 0;
  double printableWidth = 0, printableHeight = 0;
};
// "###.##" per margin and "###.## x ###.##" for the printable area.
struct MarginTexts {
  std::string top, left, right, bottom, printable;
};
MarginTexts FormatMarginFigures(const MarginFigures& f);

// What the dialog shows when it opens: the stored margins on the paper.
MarginFigures OpeningFigures(const StoredMargins& stored, int paperWidthPt, int paperHeightPt, MarginUnit unit);
// The Enter re-check: typed margins raised to the unit's minimums.
MarginFigures RecheckedFigures(const TypedMargins& typed, int paperWidthPt, int paperHeightPt, MarginUnit unit);
// OK: typed margins to points, raised to the brand's minimums (and kept
// below 10000 points, far beyond any paper).
constexpr double kLargestTypedMarginPt = 10000;
StoredMargins ConfirmedMargins(const TypedMargins& typed, MarginUnit unit, std::string_view brand);

// The printer's papers: rows 1 to 60 hold number and name (double quotes and
// commas removed), row 0 the count of rows filled in the plain number form.
constexpr int kPrinterPaperRows = 60;
using PrinterPaperTable = std::array<std::array<std::string, 2>, kPrinterPaperRows + 1>;
void ListPrinterPapers(PrinterPaperTable& table, const std::vector<platform::PrinterPaper>& papers);
// The number of the first row named exactly "A4", 0 when none is.
int FindA4PaperNumber(const PrinterPaperTable& table);

// The printer's margins in points (top and bottom by the vertical
// resolution, left and right by the horizontal one). False when the printer
// gave no resolution.
bool PrinterMarginsInPoints(const platform::PrinterPageMargins& m, StoredMargins& points);
// Hardware margins shown in the unit on the current paper.
MarginFigures PrinterFigures(const StoredMargins& points, int paperWidthPt, int paperHeightPt, MarginUnit unit);

// Where the printer is asked. Tests put their own answers in place; empty
// functions restore the spooler.
struct PrinterMarginsSource {
  std::function<std::vector<platform::PrinterPaper>(const std::string& printer, platform::SpoolResult&)> papers;
  std::function<platform::SpoolResult(const std::string& printer, int paperNumber, platform::PrinterPageMargins&)>
      margins;
};
void SetPrinterMarginsSource(PrinterMarginsSource source);

// Asks the printer: its A4 paper (or its default when it lists no "A4") and
// the margins of that paper in points.
platform::SpoolResult AskPrinterMargins(const std::string& printer, StoredMargins& points);

// The root of the USB device tree looked at for an attached printer
// ("/sys"); tests point it at a folder of their own.
void SetUsbDeviceRoot(std::filesystem::path root);
const std::filesystem::path& UsbDeviceRoot();

} // namespace shell
