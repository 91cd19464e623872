#include "image/colour/colour_conversion.h"

#include <algorithm>
#include <cmath>

namespace image {

namespace {

constexpr std::size_t kChunkPixels = 1 << 16;

int Percent(std::size_t done, std::size_t total) {
  return total == 0 ? 100 : static_cast<int>(std::nearbyint(100.0 * double(done) / double(total)));
}

} // namespace

void ConvertPixelsToCmyk(const ColourTransform& transform, std::vector<std::uint8_t>& pixels,
                         int width, int height, const ProgressFn& progress) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!transform || count == 0 || pixels.size() < count * 5) return;
  std::vector<std::uint8_t> cmyk(std::min(count, kChunkPixels) * 4);
  std::uint8_t* const buf = pixels.data();
  // Walk from the end: pixel i's five output bytes start at 5i, never below
  // the four input bytes of any pixel not yet converted, so the buffer can
  // be rewritten in place.
  std::size_t end = count;
  while (end > 0) {
    const std::size_t start = end > kChunkPixels ? end - kChunkPixels : 0;
    const std::size_t n = end - start;
    cmsDoTransform(transform.get(), buf + 4 * start, cmyk.data(), static_cast<cmsUInt32Number>(n));
    for (std::size_t i = end; i-- > start;) {
      const std::uint8_t alpha = buf[4 * i + 3];
      const std::uint8_t* src = cmyk.data() + 4 * (i - start);
      std::uint8_t* dst = buf + 5 * i;
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      dst[3] = src[3];
      dst[4] = alpha;
    }
    end = start;
    if (progress) progress(Percent(count - end, count));
  }
}

ConversionOutcome PrintTransformFailure(std::string detail) {
  ConversionOutcome out;
  out.messages.push_back(NumberedMessage(kTextOddImage, "Something odd with this image", MessageIcon::Warning));
  out.loadDefaultSettings = true;
  out.detail = std::move(detail);
  return out;
}

ConversionOutcome ConvertImageToCmyk(std::vector<std::uint8_t>& pixels, int width, int height,
                                     const ProfileNames& profiles, const ProgressFn& progress) {
  std::string error;
  const ColourTransform transform = ColourTransform::Open(profiles, true, error);
  if (!transform) {
    pixels.clear();
    pixels.shrink_to_fit();
    return PrintTransformFailure(error);
  }
  ConvertPixelsToCmyk(transform, pixels, width, height, progress);
  ConversionOutcome out;
  out.ok = true;
  return out;
}

ConversionOutcome TransformPreviewToScreen(std::vector<std::uint8_t>& data, int width, int height,
                                           const ProfileNames& profiles) {
  ConversionOutcome out;
  const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  if (data.size() < count * 5) {
    out.detail = "preview data smaller than its size";
    return out;
  }
  std::string error;
  const ColourTransform transform = ColourTransform::Open(profiles, false, error);
  if (!transform) {
    out.messages.push_back(NumberedMessage(kTextConversionFailure, "oops! Conversion failure", MessageIcon::Warning));
    out.detail = error;
    return out;
  }
  std::vector<std::uint8_t> screen(count * 4, 0);
  if (count != 0) {
    cmsDoTransform(transform.get(), data.data(), screen.data(), static_cast<cmsUInt32Number>(count));
  }
  data.swap(screen);
  out.ok = true;
  return out;
}

} // namespace image
