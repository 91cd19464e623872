// The variable feature blocks of the job: copies, tray, page size, output
// bin, and the fixed blocks that sit between them.
#pragma once

#include <string>
#include <string_view>

#include "print/job/media_type_feature.h"

namespace print {

// The copy count of the job: the number in the copies field, rounded, kept
// within 1 to 99.
int JobCopyCount(std::string_view copiesText);

std::string TraySwitchFeature();
std::string NumCopiesFeature(int copies); // empty below 2 copies
std::string InputSlotFeature(std::string_view trayText, const TextLookup& text);
std::string OutputBinFeature(std::string_view printerModel, bool faceUpExit);
std::string PaperSizeCheckFeature();

struct PaperSetup {
  std::string pageSizeFeature;
  std::string mysetupOffsets; // two numbers with one blank between
};

// The page size block and the origin offsets for the chosen paper. The blank
// page knows no "A4 SEF" row: that paper takes the custom form there. One of
// the user's own papers (`customPaper`) always takes the custom form with
// the page's size, whatever its name begins with.
PaperSetup PaperSetupFor(std::string_view paperText, int paperWidthPt, int paperHeightPt,
                         bool blankPageJob, bool customPaper = false);

// The paper text trimmed of blanks and cut to six characters.
std::string PaperKey(std::string_view paperText);

// Number forms of the job: STR form (a blank before a non-negative number)
// and the plain form without it.
std::string StrForm(float value);
std::string StrForm(long long value);
std::string PlainForm(long long value);

} // namespace print
