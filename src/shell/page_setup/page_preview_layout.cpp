#include "shell/page_setup/page_preview_layout.h"

#include "platform/number_forms.h"

#include <algorithm>
#include <cmath>

namespace shell {
namespace {

// Saturates: stored margins come from a text file and may be absurd.
int RoundEven(double v) {
  if (std::isnan(v)) return 0;
  const double r = platform::RoundHalfEven(v);
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

// Placement of a single copy in the alignment grid: column and row as
// 0 (left/top), 1 (centre/middle) or 2 (right/bottom).
struct Cell {
  int column, row;
};
bool AlignmentCell(int code, Cell& cell) {
  switch (code) {
    case 2: cell = {1, 0}; return true; // top centre
    case 3: cell = {2, 0}; return true; // top right
    case 4: cell = {0, 0}; return true; // top left
    case 5: cell = {0, 1}; return true; // middle left
    case 6: cell = {2, 1}; return true; // middle right
    case 7: cell = {1, 2}; return true; // bottom centre
    case 8: cell = {2, 2}; return true; // bottom right
    case 9: cell = {0, 2}; return true; // bottom left
    default: return false;
  }
}

int CopyCount(double typed) {
  const double n = platform::RoundHalfEven(typed);
  if (!(n >= 1)) return 1; // also NaN
  return n > 1e6 ? 1000000 : static_cast<int>(n);
}

void Place(const LayoutInputs& in, CopyLayout& o) {
  o.x0 = o.left;
  o.y0 = o.top;
  const int code = o.across + o.down > 2 ? -1 : in.alignmentCode;
  Cell cell{};
  if (AlignmentCell(code, cell)) {
    const int hx = o.spareX / 2, hy = o.spareY / 2; // C++ division truncates
    o.x0 = o.left + hx * cell.column;
    o.y0 = o.top + hy * cell.row;
    return;
  }
  if (in.optimalLayout) { // one block, 1 mm apart, centred
    o.x0 = o.left + o.spareX / 2;
    o.y0 = o.top + o.spareY / 2;
    o.gapX = o.gapY = o.mm;
    return;
  }
  if (o.across > 1) { // spare room shared by the X + 1 spaces
    const int share = o.spareX / (o.across + 1);
    o.gapX = share + o.mm;
    o.x0 = o.left + share;
  }
  if (o.down > 1) {
    const int share = o.spareY / (o.down + 1);
    o.gapY = share + o.mm;
    o.y0 = o.top + share;
  }
}

} // namespace

PagePixels PagePixelSize(int pictureWidth, int pictureHeight, int paperWidthPt, int paperHeightPt) {
  if (paperWidthPt <= 0 || paperHeightPt <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
  PagePixels p;
  p.width = pictureWidth;
  p.height = static_cast<int>(static_cast<double>(pictureWidth) * paperHeightPt / paperWidthPt);
  if (pictureHeight < p.height) {
    p.height = pictureHeight;
    p.width = static_cast<int>(static_cast<double>(pictureHeight) * paperWidthPt / paperHeightPt);
  }
  return p;
}

int CopiesThatFit(int avail, int copy, int gap) {
  if (copy <= 0) return 0;
  int n = avail / copy;
  // Lowering below one copy changes nothing: the caller takes at least one.
  while (n > 1 && static_cast<long long>(copy) * n + static_cast<long long>(gap) * (n - 1) >= avail) --n;
  if (n == 1 && copy >= avail) n = 0;
  return std::max(n, 0);
}

CopyRange CopiesToCompose(int first, long long step, int size, int count, int pageSize) {
  // 0-based pixels: copy k (from 0) covers [left + step k, left + step k + size).
  const long long left = static_cast<long long>(first) - 1;
  const auto overlaps = [&](long long k) { return left + step * k < pageSize && left + step * k + size > 0; };
  if (count <= 0 || size <= 0 || pageSize <= 0) return {};
  if (count == 1 || step <= 0) return overlaps(0) ? CopyRange{1, 1} : CopyRange{};
  // First k with left + step k + size > 0, last k with left + step k < pageSize.
  const long long behind = 1 - size - left; // step k must reach this
  const long long from = behind <= 0 ? 0 : (behind + step - 1) / step;
  const long long room = pageSize - 1 - left;
  if (room < 0) return {};
  const long long to = std::min<long long>(count - 1, room / step);
  if (from > to) return {};
  return {static_cast<int>(from + 1), static_cast<int>(to + 1)};
}

CopyLayout LayOutCopies(const LayoutInputs& in) {
  CopyLayout o;
  const int PW = in.paperWidthPt, PH = in.paperHeightPt, Pw = in.pageWidthPx, Ph = in.pageHeightPx;
  o.copyWidthPx = in.copyWidthPx;
  o.copyHeightPx = in.copyHeightPx;
  // A copy under one pixel (size 0) is still laid out: the print reads the
  // gaps and offsets of the last layout.
  if (PW <= 0 || PH <= 0 || Pw <= 0 || Ph <= 0 || in.copyWidthPx < 0 || in.copyHeightPx < 0) return o;

  // Margins beyond any paper (a hand-edited settings file) are held to a
  // bound that keeps every pixel sum below in range.
  auto bounded = [](double pt) { return std::isfinite(pt) ? std::clamp(std::trunc(pt), -1e5, 1e5) : 0.0; };
  const double T = bounded(in.topPt), L = bounded(in.leftPt);
  const double R = bounded(in.rightPt), B = bounded(in.bottomPt);
  o.mm = static_cast<int>(2.835 * Pw / PW);
  o.left = RoundEven(Pw * L / PW);
  o.top = RoundEven(Ph * T / PH);
  o.right = RoundEven(Pw * R / PW);
  o.bottom = RoundEven(Ph * B / PH);
  o.availWidth = Pw - o.left - o.right;
  o.availHeight = Ph - o.top - o.bottom;

  if (in.autoTile) {
    o.across = CopiesThatFit(o.availWidth, in.copyWidthPx, o.mm);
    o.down = CopiesThatFit(o.availHeight, in.copyHeightPx, o.mm);
  } else {
    o.across = CopyCount(in.xCopies);
    o.down = CopyCount(in.yCopies);
  }
  o.across = std::max(1, o.across);
  o.down = std::max(1, o.down);

  o.spareX = static_cast<int>(std::clamp<long long>(
      static_cast<long long>(o.availWidth) - static_cast<long long>(in.copyWidthPx) * o.across -
          static_cast<long long>(o.mm) * (o.across - 1), -(1LL << 30), 1LL << 30));
  o.spareY = static_cast<int>(std::clamp<long long>(
      static_cast<long long>(o.availHeight) - static_cast<long long>(in.copyHeightPx) * o.down -
          static_cast<long long>(o.mm) * (o.down - 1), -(1LL << 30), 1LL << 30));

  Place(in, o);

  o.tileGapXPt = RoundEven(static_cast<double>(PW) * o.gapX / Pw);
  o.tileGapYPt = RoundEven(static_cast<double>(PH) * o.gapY / Ph);
  o.imageOffsetXPt = RoundEven(static_cast<double>(PW) * o.x0 / Pw);
  o.imageOffsetYPt = RoundEven(static_cast<double>(PH) * o.y0 / Ph);
  o.valid = true;
  return o;
}

} // namespace shell
