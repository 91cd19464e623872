// Where the copies lie on the sheet, in the page preview's picture and in
// the raster of a job the queue received, so a test can compare the print
// with what the preview showed.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "print/job/job_writer.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/page_preview_layout.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_window_ids.h"

namespace printtest {

// Where the copies begin on the sheet, in points from its top-left corner.
struct CopyEdges {
  std::vector<double> across, down;
  double widthPt = 0, heightPt = 0; // a job's whole raster as it prints (its scale)
};

// Runs of `inside` positions along a line, and where each begins: a run
// begins after a position that is `outside` (or at the line's start);
// positions that are neither (frame lines drawn over the page) neither
// begin nor end one.
template <class Kind>
std::vector<int> RunStarts(int count, Kind kind) {
  std::vector<int> starts;
  bool in = false;
  for (int i = 0; i < count; ++i) {
    const int k = kind(i); // 1 inside, 0 outside, -1 neither
    if (k == 1 && !in) starts.push_back(i);
    if (k != -1) in = k == 1;
  }
  return starts;
}

// The red halves of the copies in the page preview's picture.
inline CopyEdges PreviewCopies(ui::Dialog d) {
  const raster::BitmapBits shown = ui::picture(d, shell::PreviewGraphic);
  const raster::BitmapBits& background = shell::PreviewBackgroundBits();
  const shell::PagePixels page = shell::PagePixelSize(background.Width(), background.Height(),
                                                      shell::Page().paperWidthPt, shell::Page().paperHeightPt);
  const auto kind = [&](int x, int y) {
    const raster::Bgra p = shown.Pixel(x, y);
    if (p.r > 150 && p.g < 110 && p.b < 110) return 1;                     // the picture's red half
    if (p.r == p.g && p.g == p.b && (p.r == 255 || p.r == 204)) return 0;  // the paper (checkerboard)
    return -1;
  };
  // A line through the red half of the first copy that shows.
  int redX = -1, redY = -1;
  for (int y = 0; y < page.height && redX < 0; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (kind(x, y) == 1) {
        redX = x + 2, redY = y + 2;
        break;
      }
    }
  }
  CopyEdges edges;
  if (redX < 0) return edges;
  const double ptX = static_cast<double>(shell::Page().paperWidthPt) / page.width;
  const double ptY = static_cast<double>(shell::Page().paperHeightPt) / page.height;
  for (int x : RunStarts(page.width, [&](int x) { return kind(x, redY); })) edges.across.push_back(x * ptX);
  for (int y : RunStarts(page.height, [&](int y) { return kind(redX, y); })) edges.down.push_back(y * ptY);
  return edges;
}

inline std::string LineBefore(const std::string& text, const std::string& end, std::size_t from) {
  const std::size_t at = text.find(end, from);
  if (at == std::string::npos) return {};
  const std::size_t start = text.rfind('\n', at);
  return text.substr(start + 1, at - start - 1);
}

// The copies in the raster of a received job, placed as the job places
// that raster: its origin 13 points in from the top-left corner of the
// sheet, moved by the job's translation and scaled to its size in points.
inline CopyEdges JobCopies(const std::string& job) {
  CopyEdges edges;
  long long cols = 0, rows = 0;
  double tx = 0, ty = 0, widthPt = 0, heightPt = 0;
  const std::size_t defs = job.find("/rows ");
  if (defs == std::string::npos) return edges;
  std::sscanf(job.c_str() + defs, "/rows %lld def\r\n/cols %lld def", &rows, &cols);
  std::sscanf(LineBefore(job, " translate", defs).c_str(), "%lf %lf", &tx, &ty);
  std::sscanf(LineBefore(job, " scale", job.find(" translate", defs)).c_str(), "%lf %lf", &widthPt, &heightPt);
  const std::string trailer = print::JobTrailer();
  const std::size_t bytes = static_cast<std::size_t>(cols * rows * 5);
  if (cols <= 0 || rows <= 0 || job.size() < bytes + trailer.size() + 1 ||
      job.compare(job.size() - 1 - trailer.size(), trailer.size(), trailer) != 0) {
    return edges;
  }
  const std::size_t first = job.size() - 1 - trailer.size() - bytes;
  // Yellow (plane 2) lies under the picture's red half only.
  const auto yellow = [&](long long x, long long y) {
    return static_cast<unsigned char>(job[first + static_cast<std::size_t>((y * 5 + 2) * cols + x)]) > 128 ? 1 : 0;
  };
  long long redX = -1, redY = -1;
  for (long long y = 0; y < rows && redX < 0; ++y) {
    for (long long x = 0; x < cols; ++x) {
      if (yellow(x, y)) {
        redX = x + 2, redY = y + 2;
        break;
      }
    }
  }
  edges.widthPt = widthPt, edges.heightPt = heightPt;
  if (redX < 0) return edges;
  const double originX = 12.99968 + tx, originY = 13 + ty;
  for (int x : RunStarts(static_cast<int>(cols), [&](int x) { return yellow(x, redY); })) {
    const double at = originX + x * widthPt / static_cast<double>(cols);
    if (at < shell::Page().paperWidthPt) edges.across.push_back(at); // on the sheet
  }
  for (int y : RunStarts(static_cast<int>(rows), [&](int y) { return yellow(redX, y); })) {
    const double at = originY + y * heightPt / static_cast<double>(rows);
    if (at < shell::Page().paperHeightPt) edges.down.push_back(at);
  }
  return edges;
}

inline std::string Shown(const std::vector<double>& v) {
  std::string s;
  for (double x : v) s += std::to_string(std::lround(x)) + " ";
  return s;
}

} // namespace printtest
