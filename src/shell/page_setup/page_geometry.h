// Page geometry in PostScript points, owned by the shell's page setup.
#pragma once

namespace shell {

struct PageGeometry {
  int paperWidthPt = 595; // whole points; A4 at start
  int paperHeightPt = 842;
  float printableWidthPt = 0; // paper less the four stored margins
  float printableHeightPt = 0;
  float printWidthPt = 0; // one copy of the image on paper
  float printHeightPt = 0;
  float zoomFactor = 1;   // printed size / natural size
  // Published by the page preview on every redraw, read by the print.
  float tileGapXPt = 0, tileGapYPt = 0;
  float imageOffsetXPt = 0, imageOffsetYPt = 0;
};

PageGeometry& Page();

} // namespace shell
