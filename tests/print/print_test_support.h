// Shared pieces of the print tests: the built-in wording of the texts the
// job reads, a request with sensible defaults, and small helpers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "print/job/job_writer.h"

namespace print::testing {

inline const std::map<int, std::string>& BuiltInTexts() {
  static const std::map<int, std::string> texts = {
      {0, "Quillmere Pro"},
      {39, "<<<<<    Creating print    >>>>>"},
      {40, "<<<<<       Printing       >>>>>"},
      {41, "<<<<<    Sent to Printer   >>>>>"},
      {101, "Printer Setting"},
      {102, "Light (64 - 74 g/m2)"},
      {103, "Medium Light (75 - 82 g/m2)"},
      {104, "Medium (83 - 104 g/m2)"},
      {105, "Heavy (105 - 120 g/m2)"},
      {106, "Ultra Heavy 1 (121 - 188 g/m2)"},
      {107, "Ultra Heavy 2 (189 - 220 g/m2)"},
      {108, "Ultra Heavy 3 (221 - 250 g/m2)"},
      {109, "Labels 1"},
      {110, "Labels 2"},
      {111, "Glossy"},
      {112, "Films"},
      {113, "Inksle 2.1"},
      {114, "KRV3.1"},
      {115, "KRV3.1+"},
      {116, "PLN4.5"},
      {117, "GQV5.4"},
      {118, "HDW6.2"},
      {119, "Zup7.8 mSheet (Magenta)"},
      {120, "MZQ8.1"},
      {121, "AUTO"},
      {122, "MultiPurpose Tray"},
      {123, "Tray 1"},
      {135, "The original image is to big\nfor the requested copies\nPlease reduce the size/resolution"},
      {140, "JVB1.2"},
      {141, "All FWK"},
      {142, "Zup7.8 tSheet (yellow)"},
      {170, "Quillmere ZUP Special 2"},
      {194, "Quillmere Q.One"},
      {195, "Quillmere BWZ 9.1"},
      {196, "Quillmere ZUP Lite"},
      {197, "Some other medium"},
      {198, "QLM ZUP Lite Hot Stamp Foil"},
      {199, "QLM UK Q Foil Dark"},
      {256, "Quillmere YDL Paper"},
      {257, "Quillmere YDL Film"},
  };
  return texts;
}

inline TextLookup BuiltInLookup() {
  return [](int number) {
    const auto it = BuiltInTexts().find(number);
    return it == BuiltInTexts().end() ? std::string() : it->second;
  };
}

// An A4 sheet, one copy of a small image, printed from the first tray.
inline PrintRequest SmallRequest(int widthPx, int heightPx) {
  PrintRequest r;
  r.caption = "Quillmere Pro - tiger.png";
  r.programTitle = "Quillmere Pro";
  r.paperText = "A4";
  r.trayText = "Tray 1";
  r.mediaText = "Heavy (105 - 120 g/m2)";
  r.printerName = "OKI-C711WT";
  r.printerModel = "C711WT";
  r.page.paperWidthPt = 595;
  r.page.paperHeightPt = 842;
  r.page.printableWidthPt = 569.08f;
  r.page.printableHeightPt = 815.97f;
  r.page.printWidthPt = 72;
  r.page.printHeightPt = 72;
  r.page.imageOffsetXPt = 113;
  r.page.imageOffsetYPt = 113;
  r.statsOption = "3";
  r.localTime.tm_year = 2024 - 1900;
  r.localTime.tm_mon = 2;
  r.localTime.tm_mday = 7;
  r.localTime.tm_hour = 9;
  r.localTime.tm_min = 5;
  r.localTime.tm_sec = 3;
  r.imageWidthPx = widthPx;
  r.imageHeightPx = heightPx;
  return r;
}

// One copy's raster with a recognisable value in every plane byte:
// plane k of row j, column i holds (k + 1) * 40 + (i + j) % 7, plane 5 zero.
inline std::vector<std::uint8_t> PatternRaster(int w, int h) {
  std::vector<std::uint8_t> raster(static_cast<std::size_t>(w) * h * 5, 0);
  for (int j = 0; j < h; ++j)
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < w; ++i)
        raster[(static_cast<std::size_t>(j) * 5 + k) * w + i] = static_cast<std::uint8_t>((k + 1) * 40 + (i + j) % 7);
  return raster;
}

// The text between two markers (first occurrence), or "" when absent.
inline std::string Between(std::string_view text, std::string_view from, std::string_view to) {
  const std::size_t a = text.find(from);
  if (a == std::string_view::npos) return {};
  const std::size_t b = text.find(to, a + from.size());
  if (b == std::string_view::npos) return {};
  return std::string(text.substr(a, b + to.size() - a));
}

} // namespace print::testing
