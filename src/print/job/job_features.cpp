/*
 * Builds the variable and fixed feature blocks of the job as CR LF lines through JobLines, most of
 * them inside featurebegin{ ... }featurecleanup, and turns the copies field into a count. Each
 * builder returns a new string, empty when its feature does not apply, for the caller to append in
 * job order. PaperSetupFor matches the paper key against a fixed table and falls back to a custom
 * page size built from the page itself.
 */
#include "print/job/job_features.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/number_forms.h"
#include "print/job/job_text.h"

namespace print {

std::string StrForm(float value) { return platform::PlainNumber(value); }
std::string StrForm(long long value) { return platform::PlainNumber(value); }
// PlainNumber's text with one leading blank removed, so 5 gives "5" where the STR form gives " 5";
// a text without a leading blank is kept as it is.
std::string PlainForm(long long value) {
  std::string text = platform::PlainNumber(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// Example: "2.5" rounds half to even to 2, "150" is held at 99, and "0" or any result below 1
// gives 1.
int JobCopyCount(std::string_view copiesText) {
  const double rounded = platform::RoundHalfEven(platform::LeadingNumber(copiesText));
  if (!(rounded >= 1)) return 1; // also catches NaN
  if (rounded > 99) return 99;
  return static_cast<int>(rounded);
}

std::string TraySwitchFeature() {
  std::string out;
  JobLines(out).Lines({"featurebegin{", "%%BeginFeature: *TraySwitch False",
                       "1 dict dup /TraySwitch false put setpagedevice", "%%EndFeature",
                       "}featurecleanup"});
  return out;
}

// Only for 2 copies or more. The count is pushed as a binary token; a level 2 or later interpreter
// then sets NumCopies through setpagedevice, while a level 1 interpreter stores it as #copies in
// userdict.
std::string NumCopiesFeature(int copies) {
  std::string out;
  if (copies < 2) return out;
  JobLines lines(out);
  lines.Line("featurebegin{").Line("%%BeginNonPPDFeature: NumCopies " + PlainForm(copies));
  // A binary integer token (type 133: 32 bits, low-order byte first).
  std::string token = {'\x85', static_cast<char>(copies & 0xFF), static_cast<char>((copies >> 8) & 0xFF),
                       static_cast<char>((copies >> 16) & 0xFF), static_cast<char>((copies >> 24) & 0xFF)};
  lines.Line(token + " /languagelevel where {pop languagelevel}{1} ifelse");
  lines.Line("2 ge { 1 dict dup /NumCopies 4 -1 roll put setpagedevice }{ userdict /#copies 3 -1 roll put } ifelse");
  lines.Lines({"%%EndNonPPDFeature", "}featurecleanup", ""});
  return out;
}

// With no lookup function there is no block. holds(n) tests whether the tray text contains text n.
// The tests run in order, so 121 wins over 122 and 122 wins over 123, and a tray matching none of
// them gets no block.
std::string InputSlotFeature(std::string_view trayText, const TextLookup& text) {
  std::string out;
  if (!text) return out;
  const auto holds = [&](int number) {
    const std::string wording = text(number);
    return trayText.find(wording) != std::string_view::npos;
  };
  std::string_view slot, number, tray;
  if (holds(121)) return out; // automatic tray choice: the printer decides
  if (holds(122)) {
    slot = "FRONT", number = "4", tray = "3";
  } else if (holds(123)) {
    slot = "UPPER", number = "1", tray = "0";
  } else {
    return out;
  }
  JobLines lines(out);
  lines.Line("featurebegin{").Line(std::string("%%BeginFeature: *InputSlot ") + std::string(slot)).Empty();
  lines.Line(" /DriverOps /ProcSet 2 copy resourcestatus{");
  lines.Line(std::string(" pop pop findresource ") + std::string(number) + " exch /setinputslot get exec");
  lines.Line(std::string(" }{pop pop}ifelse globaldict /OK@_CustTray ") + std::string(tray) + " put");
  lines.Lines({"%%EndFeature", "}featurecleanup"});
  return out;
}

// Only a model name containing "920" or "9420" gets a block; faceUpExit chooses the rear bin with
// the lower output type, otherwise the stacker with the upper one.
std::string OutputBinFeature(std::string_view printerModel, bool faceUpExit) {
  std::string out;
  if (printerModel.find("920") == std::string_view::npos &&
      printerModel.find("9420") == std::string_view::npos) {
    return out;
  }
  JobLines lines(out);
  lines.Line("featurebegin{");
  lines.Line(faceUpExit ? "%%BeginFeature: *OutputBin Rear" : "%%BeginFeature: *OutputBin Stacker").Empty();
  lines.Line(faceUpExit ? " << /OutputType (Lower) >> setpagedevice" : " << /OutputType (Upper) >> setpagedevice");
  lines.Lines({"%%EndFeature", "}featurecleanup"});
  return out;
}

// This block has no featurebegin wrapper. Each step first tests that its operator or procset
// exists, and stopped catches an error raised by setpapersizecheck.
std::string PaperSizeCheckFeature() {
  std::string out;
  JobLines(out).Lines({"%%BeginFeature: *OKPageSizeCheck False", "",
                       "statusdict /setpapersizecheck 2 copy known{",
                       "get false exch {exec}stopped {pop}if", "}{pop pop}ifelse",
                       "/DriverOps /ProcSet 2 copy resourcestatus{",
                       "pop pop findresource false exch /setpapersizecheckmode get exec",
                       "}{pop pop}ifelse", "%%EndFeature"});
  return out;
}

// Only blanks are trimmed. Example: "  A4 SEF portrait " trims to "A4 SEF portrait" and is cut to
// "A4 SEF"; a text of blanks alone gives an empty key.
std::string PaperKey(std::string_view paperText) {
  const std::size_t first = paperText.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = paperText.find_last_not_of(' ');
  std::string_view key = paperText.substr(first, last - first + 1);
  // Six characters, not bytes: never cut a UTF-8 sequence.
  std::size_t end = 0;
  // Each pass takes a lead byte and every continuation byte (10xxxxxx) after it, so a multibyte
  // character counts once.
  for (int chars = 0; end < key.size() && chars < 6; ++chars) {
    ++end;
    while (end < key.size() && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(key.substr(0, end));
}

namespace {

struct PaperRow {
  std::string_view key;
  std::string_view region;     // page-region name, or empty for the custom form
  std::string_view number;     // entry of the printer's paper table
  std::string_view sizeLine;   // custom form
  std::string_view offsets;
};

// Rows with a region name are set at the page's own size through PageRegionFeature; rows without
// one send their fixed custom size line instead.
constexpr std::array<PaperRow, 7> kPaperRows = {{
    {"A4", "A4", "0", {}, "12.99968 829.00067"},
    {"A3", "A3", "26", {}, "12.99968 1177.99938"},
    {"A4 SEF", {}, {}, "595 842 0 0 1", "12.99968 828.89007"},
    {"A5 SEF", "A5", "5", {}, "12.9997 582.00097"},
    {"A6 SEF", "A6", "20", {}, "12.99968 407.00125"},
    {"A4BC 2", {}, {}, "612 907 0 0 1", "12.99968 894"},
    {"A4XL 2", {}, {}, "612 1190 0 0 1", "12.99968 1177.99938"},
}};

std::string PageRegionFeature(std::string_view region, std::string_view number, int widthPt,
                              int heightPt) {
  std::string out;
  JobLines lines(out);
  lines.Line("featurebegin{").Line(std::string("%%BeginFeature: *PageRegion ") + std::string(region)).Empty();
  lines.Line(std::string(" /OK@setpageregion where{ pop ") + std::string(number) + " OK@setpageregion");
  lines.Lines({" }{", "  <<"});
  lines.Line("   /PageSize [" + PlainForm(widthPt) + " " + PlainForm(heightPt) + "]");
  lines.Lines({"   /MediaType globaldict /OK@MediaType 2 copy known{get}{pop pop null}ifelse",
               "  >> setpagedevice", " }ifelse", "%%EndFeature", "}featurecleanup"});
  return out;
}

std::string CustomPageFeature(std::string_view sizeLine) {
  std::string out;
  JobLines lines(out);
  lines.Lines({"featurebegin{", "%%BeginFeature: *CustomPageSize", ""});
  lines.Line(sizeLine);
  lines.Lines({"/DriverOps /ProcSet 2 copy resourcestatus{", "pop pop findresource /setcustompage get exec",
               "}{pop pop}ifelse", "", "", "%%EndFeature", "}featurecleanup"});
  return out;
}

} // namespace

PaperSetup PaperSetupFor(std::string_view paperText, int paperWidthPt, int paperHeightPt,
                         bool blankPageJob, bool customPaper) {
  const std::string key = customPaper ? std::string() : PaperKey(paperText);
  for (const PaperRow& row : kPaperRows) {
    // A user's own paper has an empty key, which no row holds, and on a blank page job the "A4
    // SEF" row is skipped; both reach the custom form below.
    if (row.key != key || (blankPageJob && row.key == "A4 SEF")) continue;
    PaperSetup setup;
    setup.pageSizeFeature = row.region.empty()
                                ? CustomPageFeature(row.sizeLine)
                                : PageRegionFeature(row.region, row.number, paperWidthPt, paperHeightPt);
    setup.mysetupOffsets = std::string(row.offsets);
    return setup;
  }
  // No row matched: the custom form takes the page's own size, with offsets of 12.99968 across and
  // the height less 13 down, so a height of 842 gives 829 before formatting.
  PaperSetup setup;
  setup.pageSizeFeature = CustomPageFeature(platform::MaskNumber(paperWidthPt, "#") + " " +
                                            platform::MaskNumber(paperHeightPt, "#") + " 0 0 1");
  setup.mysetupOffsets = platform::MaskNumber(12.99968, "#.####") + " " +
                         platform::MaskNumber(static_cast<double>(paperHeightPt) - 13.0, "#.####");
  return setup;
}

} // namespace print
