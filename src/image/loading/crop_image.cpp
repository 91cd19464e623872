#include "image/loading/crop_image.h"

#include "image/loading/size_field_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace image {

CropBox ContentBox(const std::uint8_t* px, int width, int height, bool opaque, int margin) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = px + static_cast<std::size_t>(y) * width * 5;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = row + 5 * x;
      const bool content = opaque ? (p[0] | p[1] | p[2] | p[3]) != 0 : p[4] != 0;
      if (!content) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  CropBox box;
  if (right < 0) return box; // no content: no box
  box.left = std::max(0, left - margin);
  box.top = std::max(0, top - margin);
  box.right = std::min(width - 1, right + margin);
  box.bottom = std::min(height - 1, bottom + margin);
  return box;
}

CropResult CropImageToContent(State& s, shell::PageGeometry& page, const CropInputs& in) {
  CropResult result;
  if (in.progress) in.progress(1);
  const int width = s.loadedWidthPx, height = s.loadedHeightPx;
  const std::size_t n = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  if (n == 0 || s.imagePixels.size() < n * 5 || s.naturalWidthPt <= 0 || s.naturalHeightPt <= 0)
    return result;
  const float px = static_cast<float>(width) / (s.naturalWidthPt / 72.0f);
  const float py = static_cast<float>(height) / (s.naturalHeightPt / 72.0f);

  const CropBox box = ContentBox(s.imagePixels.data(), width, height, s.imageOpaque, std::max(in.margin, 0));
  if (box.empty()) return result;
  const int w2 = box.right - box.left + 1, h2 = box.bottom - box.top + 1;
  if (!(width > w2 && height > h2)) return result;

  // Rows move towards the start, so copying in place never overwrites a
  // row that is still to be read.
  std::uint8_t* buf = s.imagePixels.data();
  for (int i = 0; i < h2; ++i) {
    const std::uint8_t* from = buf + (static_cast<std::size_t>(box.top + i) * width + box.left) * 5;
    std::memmove(buf + static_cast<std::size_t>(i) * w2 * 5, from, static_cast<std::size_t>(w2) * 5);
    if (in.progress) in.progress(static_cast<int>(std::nearbyint(50.0 * i / h2)));
  }
  s.imagePixels.resize(static_cast<std::size_t>(w2) * h2 * 5);
  s.imagePixels.shrink_to_fit();

  s.loadedWidthPx = s.imageWidthPx = w2;
  s.loadedHeightPx = s.imageHeightPx = h2;
  s.naturalWidthPt = 72.0f * static_cast<float>(w2) / px;
  s.naturalHeightPt = 72.0f * static_cast<float>(h2) / py;
  page.printWidthPt = s.naturalWidthPt;
  page.printHeightPt = s.naturalHeightPt;
  result.cropped = true;
  result.xSizeText = SizeFieldText(s.naturalWidthPt, in.unit);
  result.ySizeText = SizeFieldText(s.naturalHeightPt, in.unit);
  return result;
}

} // namespace image
