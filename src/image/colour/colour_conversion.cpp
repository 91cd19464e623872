#include "image/colour/colour_conversion.h"

#include "platform/parallel_rows.h"

#include <algorithm>
#include <cmath>

namespace image {

namespace {

// Pixels converted per library call: the CMYK of one chunk stays in the
// cache and on the stack, so threads never wait on the allocator.
constexpr std::size_t kChunkPixels = 4096;

// Pictures below this many pixels convert on the calling thread alone.
constexpr std::size_t kSerialPixels = 1 << 16;

// Converts pixels [first, last) in place, from the end of the range: pixel
// i's five output bytes start at 5i, never below the four input bytes of
// any pixel of the range not yet converted.
void ConvertRange(cmsHTRANSFORM transform, std::uint8_t* buf, std::size_t first, std::size_t last) {
  std::uint8_t cmyk[kChunkPixels * 4];
  std::size_t end = last;
  while (end > first) {
    const std::size_t start = end - first > kChunkPixels ? end - kChunkPixels : first;
    cmsDoTransform(transform, buf + 4 * start, cmyk, static_cast<cmsUInt32Number>(end - start));
    for (std::size_t i = end; i-- > start;) {
      const std::uint8_t alpha = buf[4 * i + 3];
      const std::uint8_t* src = cmyk + 4 * (i - start);
      std::uint8_t* dst = buf + 5 * i;
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      dst[3] = src[3];
      dst[4] = alpha;
    }
    end = start;
  }
}

} // namespace

void ConvertPixelsToCmyk(const ColourTransform& transform, std::vector<std::uint8_t>& pixels,
                         int width, int height, const ProgressFn& progress) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!transform || count == 0 || pixels.size() < count * 5) return;
  std::uint8_t* const buf = pixels.data();
  platform::PercentSteps shown(progress);
  // From the end in waves [a, b) with 5a >= 4b: every output byte of a wave
  // lies at or beyond 4b, past the input of every pixel still to come, so
  // the pixels of one wave can be converted by several threads at once.
  // The transform was made without its one-pixel cache and is shared.
  std::size_t b = count;
  while (b > kSerialPixels) {
    const std::size_t a = (4 * b + 4) / 5;
    platform::ParallelRows(
        b - a, [&](std::size_t first, std::size_t last) { ConvertRange(transform.get(), buf, a + first, a + last); },
        [&](std::size_t done) { shown.Rows(count - b + done, count); });
    b = a;
  }
  ConvertRange(transform.get(), buf, 0, b);
  shown.Rows(count, count);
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
  const auto convert = [&](std::size_t first, std::size_t last) {
    cmsDoTransform(transform.get(), data.data() + 5 * first, screen.data() + 4 * first,
                   static_cast<cmsUInt32Number>(last - first));
  };
  // A preview as large as the page is worth the threads; a small one is not.
  if (count >= kSerialPixels) platform::ParallelRows(count, convert);
  else if (count != 0) convert(0, count);
  data.swap(screen);
  out.ok = true;
  return out;
}

} // namespace image
