// The copy layout of the page preview on plain values: where the copies go
// on the page (in preview pixels) and the gaps and offsets the print reads
// (in points). No window is involved.
#pragma once

namespace shell {

// The page in preview pixels, from the page picture's size and the paper:
// the full picture width and the height by the paper's aspect, or the full
// height when the picture is not that tall. Zero when the paper has no size.
struct PagePixels {
  int width = 0, height = 0;
};
PagePixels PagePixelSize(int pictureWidth, int pictureHeight, int paperWidthPt, int paperHeightPt);

struct LayoutInputs {
  int paperWidthPt = 0, paperHeightPt = 0; // PW, PH
  int pageWidthPx = 0, pageHeightPx = 0;   // Pw, Ph
  // The stored margins in points; the layout truncates them to whole points.
  float topPt = 0, leftPt = 0, rightPt = 0, bottomPt = 0;
  int copyWidthPx = 0, copyHeightPx = 0; // w, h: one rendered copy (0 under one pixel)
  bool autoTile = false;
  bool optimalLayout = false;
  double xCopies = 1, yCopies = 1; // the numbers in XCopyEdit / YCopyEdit
  int alignmentCode = 0;           // 0 never chosen, 1 centre .. 9 bottom left
};

struct CopyLayout {
  bool valid = false; // false: no page to lay out on (nothing changes)
  int mm = 0;         // g: one millimetre in preview pixels
  int left = 0, top = 0, right = 0, bottom = 0; // margins in preview pixels
  int availWidth = 0, availHeight = 0;          // aw, ah
  int across = 1, down = 1;                     // X, Y
  int spareX = 0, spareY = 0;                   // sx, sy (negative when the copies do not fit)
  int gapX = 0, gapY = 0;                       // gx, gy
  int x0 = 0, y0 = 0;                           // first copy, preview pixels
  // Published for the print, whole points.
  int tileGapXPt = 0, tileGapYPt = 0;
  int imageOffsetXPt = 0, imageOffsetYPt = 0;

  // Where copy (i, j), 1-based, has its top-left pixel (as x0, y0 count).
  int CopyX(int i) const { return x0 + (copyWidthPx + gapX) * (i - 1); }
  int CopyY(int j) const { return y0 + (copyHeightPx + gapY) * (j - 1); }
  int copyWidthPx = 0, copyHeightPx = 0;
};

CopyLayout LayOutCopies(const LayoutInputs& in);

// The copies of one direction that the composing visits, numbered from 1:
// `count` copies of `size` pixels start at `first` (counted from 1) and
// follow `step` pixels apart. Only copies that overlap the page (`pageSize`
// pixels) are visited; when the step is not positive (margins that leave no
// room) only the first copy can be, since no later one moves on. Empty
// (last < first) when no copy reaches the page.
struct CopyRange {
  int first = 1, last = 0;
  bool Empty() const { return last < first; }
};
CopyRange CopiesToCompose(int first, long long step, int size, int count, int pageSize);

// The number of copies of size `copy` (with a gap of `gap` between them) that
// fit strictly inside `avail`: trunc(avail / copy), lowered while
// copy X + gap (X - 1) >= avail. At least 0.
int CopiesThatFit(int avail, int copy, int gap);

} // namespace shell
