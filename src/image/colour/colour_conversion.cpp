#include "image/colour/colour_conversion.h"

#include "platform/parallel_rows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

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
void ConvertRange(const ColourTransform& transform, std::uint8_t* buf, std::size_t first, std::size_t last) {
  InkConverter converter(transform, last - first);
  std::uint8_t cmyk[kChunkPixels * 4];
  std::size_t end = last;
  while (end > first) {
    const std::size_t start = end - first > kChunkPixels ? end - kChunkPixels : first;
    converter.ToCmyk(buf + 4 * start, cmyk, end - start);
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

// Colours remembered per converter: 2^16 entries (512 KiB) stay in a
// core's own cache and miss a few percent of a photo's pixels.
constexpr int kMostRecentBits = 16;
constexpr int kFewestRecentBits = 8;

// Chunks converted without lookups after one that found almost nothing.
constexpr int kPlainChunks = 15;

std::uint32_t ColourKey(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}

} // namespace

InkConverter::InkConverter(const ColourTransform& transform, std::size_t pixels)
    : transform_(transform.get()), bits_(kFewestRecentBits) {
  // About one entry per four pixels, within the bounds above.
  while (bits_ < kMostRecentBits && (std::size_t{1} << (bits_ + 2)) < pixels) ++bits_;
  recent_.assign(std::size_t{1} << bits_, ~std::uint64_t{0}); // no 24-bit colour has all bits set
}

void InkConverter::Chunk(const std::uint8_t* rgba, std::uint8_t* cmyk, std::size_t count) {
  if (plainChunks_ > 0) { // colours that hardly repeat: the lookups would only cost
    --plainChunks_;
    cmsDoTransform(transform_, rgba, cmyk, static_cast<cmsUInt32Number>(count));
    return;
  }
  // Colours not remembered are gathered and converted in one library call.
  std::uint8_t missed[kChunkPixels * 4];
  std::uint8_t converted[kChunkPixels * 4];
  std::uint32_t at[kChunkPixels];
  std::size_t misses = 0;
  const int shift = 32 - bits_;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t key = ColourKey(rgba + 4 * i);
    const std::uint64_t entry = recent_[(key * 0x9E3779B1u) >> shift];
    if (static_cast<std::uint32_t>(entry >> 32) == key) {
      const std::uint32_t inks = static_cast<std::uint32_t>(entry);
      std::memcpy(cmyk + 4 * i, &inks, 4);
    } else {
      std::memcpy(missed + 4 * misses, rgba + 4 * i, 4);
      at[misses++] = static_cast<std::uint32_t>(i);
    }
  }
  if (misses == 0) return;
  if (misses * 8 > count * 7) plainChunks_ = kPlainChunks; // looked again after these
  cmsDoTransform(transform_, missed, converted, static_cast<cmsUInt32Number>(misses));
  for (std::size_t j = 0; j < misses; ++j) {
    std::uint32_t inks;
    std::memcpy(&inks, converted + 4 * j, 4);
    std::memcpy(cmyk + 4 * at[j], &inks, 4);
    const std::uint32_t key = ColourKey(missed + 4 * j);
    recent_[(key * 0x9E3779B1u) >> shift] = std::uint64_t{key} << 32 | inks;
  }
}

void InkConverter::ToCmyk(const std::uint8_t* rgba, std::uint8_t* cmyk, std::size_t count) {
  for (std::size_t done = 0; done < count; done += kChunkPixels) {
    Chunk(rgba + 4 * done, cmyk + 4 * done, std::min(kChunkPixels, count - done));
  }
}

void InkConverter::ToInk(const std::uint8_t* rgba, std::uint8_t* cmyka, std::size_t count) {
  std::uint8_t cmyk[kChunkPixels * 4];
  for (std::size_t done = 0; done < count; done += kChunkPixels) {
    const std::size_t n = std::min(kChunkPixels, count - done);
    const std::uint8_t* src = rgba + 4 * done;
    Chunk(src, cmyk, n);
    std::uint8_t* dst = cmyka + 5 * done;
    for (std::size_t i = 0; i < n; ++i, dst += 5) {
      std::memcpy(dst, cmyk + 4 * i, 4);
      dst[4] = src[4 * i + 3];
    }
  }
}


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
        b - a, [&](std::size_t first, std::size_t last) { ConvertRange(transform, buf, a + first, a + last); },
        [&](std::size_t done) { shown.Rows(count - b + done, count); });
    b = a;
  }
  ConvertRange(transform, buf, 0, b);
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
  ConversionOutcome out;
  try {
    ConvertPixelsToCmyk(transform, pixels, width, height, progress);
  } catch (const std::bad_alloc&) { // a converter's colour memory, on any thread
    std::vector<std::uint8_t>().swap(pixels);
    out.messages.push_back(OutOfMemoryMessage());
    out.closeProgram = true;
    return out;
  }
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
