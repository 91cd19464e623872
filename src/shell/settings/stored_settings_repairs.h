// Settings that every build of the main window puts right before it uses
// them: the pattern setup, the four margins and the display unit.
#pragma once

namespace shell {

// [RIP Patten Setup] gets its defaults when "SizeX" is not above 0.
void RepairPatternSettings();

// The margins in points as the page counts them. A top, left or right margin
// below 12.96 pt is rewritten "1296"; a bottom one below 13.08 pt "1307" and
// counted as 13.08 pt. Margins that then still leave no printable area on
// the paper the window starts with (a hand-edited or damaged file: huge or
// not finite) are all rewritten and counted that way.
struct CountedMargins {
  float top = 0, left = 0, right = 0, bottom = 0;
};
CountedMargins RepairStoredMargins(int paperWidthPt, int paperHeightPt);

// The text number of the unit label for [Active] "Unit" ("I" 2, "C" 3,
// otherwise 4); a value other than those three is rewritten "M".
int RepairDisplayUnit();

} // namespace shell
