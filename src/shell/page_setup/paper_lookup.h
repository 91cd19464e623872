// What a paper name stands for: the one rule by which the paper list, the
// settings files, the custom paper dialog and the print job turn the name
// of the chosen paper into a size.
#pragma once

#include <optional>
#include <string_view>

#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/paper_sizes.h"

namespace shell {

struct NamedPaper {
  int widthPt = 0, heightPt = 0; // whole points
  bool trayLock = false;         // MultiPurpose Tray, tray list disabled
  // The record when the user's own paper gives the size (its size may still
  // be refused: IsUsableCustomPaperSize); nothing for a built-in paper.
  std::optional<CustomPaperRecord> custom;
};

// In this order, on the name without surrounding blanks:
//  1. the name of a built-in item of the paper list ("A3", "A4XL 216x420mm",
//     "A4", "A4 SEF", "A5 SEF", "A6 SEF") is that built-in paper;
//  2. a custom record whose whole name equals it is that record (the size
//     rounded to whole points; the tray lock above 1008 points high);
//  3. otherwise the built-in table by the name's first six characters.
// Nothing when none of them knows the name.
std::optional<NamedPaper> LookUpPaper(std::string_view name);

} // namespace shell
