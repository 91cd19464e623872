/*
 * Converts a preview buffer of C, M, Y, K, A bytes into four-byte screen pixels with a LittleCMS
 * transform held in one function-local static cache. Each call stamps both resolved profile files
 * by path, write time and size. It reuses the kept transform only when both stamps match the
 * stored ones and a transform is present; otherwise it opens a new one and counts it. The pixels
 * are converted in parallel ranges into a new buffer, which is then swapped into `data`.
 * ForgetScreenTransform empties the transform, so the next call opens a new one.
 */
#include "image/preview/preview_render_screen.h"

#include "platform/parallel_rows.h"

#include <filesystem>
#include <optional>
#include <string>

namespace image {
namespace {

// What a transform was made from: the resolved files and their state.
struct ProfileStamp {
  std::filesystem::path path;
  std::filesystem::file_time_type written{};
  std::uintmax_t size = 0;
  friend bool operator==(const ProfileStamp&, const ProfileStamp&) = default;
};

// Uses the error_code overloads, so an unreadable or vanished file gives nullopt instead of
// throwing.
std::optional<ProfileStamp> StampOf(std::string_view setting, std::string_view defaultName) {
  const auto path = ResolveProfilePath(setting, defaultName);
  if (!path) return std::nullopt;
  std::error_code ec;
  ProfileStamp stamp;
  stamp.path = *path;
  stamp.written = std::filesystem::last_write_time(*path, ec);
  if (ec) return std::nullopt;
  stamp.size = std::filesystem::file_size(*path, ec);
  if (ec) return std::nullopt;
  return stamp;
}

struct Cache {
  ProfileStamp input, output;
  ColourTransform transform;
  int made = 0;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

} // namespace

ConversionOutcome TransformPreviewToScreenCached(std::vector<std::uint8_t>& data, int width, int height,
                                                 const ProfileNames& profiles) {
  ConversionOutcome out;
  // Negative sizes count as 0, so a zero or negative dimension converts nothing and leaves `data`
  // empty.
  const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  // Each source pixel takes five bytes; larger buffers are accepted and only the first count * 5
  // bytes are read.
  if (data.size() < count * 5) {
    out.detail = "preview data smaller than its size";
    return out;
  }
  Cache& cache = TheCache();
  const auto in = StampOf(profiles.input, kDefaultInputProfile);
  const auto outStamp = StampOf(profiles.output, kDefaultOutputProfile);
  const bool same = in && outStamp && cache.transform && *in == cache.input && *outStamp == cache.output;
  if (!same) {
    // Emptied before opening, so a failed open or a missing stamp leaves no transform that the
    // next call could reuse.
    cache.transform = ColourTransform{};
    std::string error;
    if (in && outStamp) {
      cache.transform = ColourTransform::Open(profiles, false, error);
      ++cache.made;
    }
    if (!cache.transform) {
      out.messages.push_back(NumberedMessage(kTextConversionFailure, "oops! Conversion failure", MessageIcon::Warning));
      out.detail = error.empty() ? "ICC profile not found" : error;
      return out;
    }
    // The stamps are stored only after a successful open, and both are known to exist because the
    // open runs only when both stamps were found.
    cache.input = *in;
    cache.output = *outStamp;
  }
  std::vector<std::uint8_t> screen(count * 4, 0);
  // The transform keeps no state between pixels and is shared by the threads.
  platform::ParallelRows(count, platform::ThreadsForPixels(count), [&](std::size_t first, std::size_t last) {
    cmsDoTransform(cache.transform.get(), data.data() + 5 * first, screen.data() + 4 * first,
                   static_cast<cmsUInt32Number>(last - first));
  });
  data.swap(screen);
  out.ok = true;
  return out;
}

int ScreenTransformsMade() { return TheCache().made; }

void ForgetScreenTransform() {
  // The stamps stay stored, but an empty transform makes `same` false, so the next conversion
  // reopens the profiles and raises the count.
  TheCache().transform = ColourTransform{};
}

} // namespace image
