// RGB to CMYK for every loaded picture, and CMYK back to screen colours for
// the preview, through the two ICC profiles of the settings.
#pragma once

#include "image/colour/icc_profiles.h"
#include "image/loading/image_messages.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace image {

using ProgressFn = std::function<void(int)>;

// Language texts shown when a transform cannot be made.
inline constexpr int kTextOddImage = 134;        // "Something odd with this image"
inline constexpr int kTextConversionFailure = 133; // "oops! Conversion failure"

// R, G, B, A pixels to C, M, Y, K, A through the print transform, giving for
// every pixel exactly the library's own result. Neighbouring pixels of a
// photo repeat their colours far more often than the library's one-pixel
// cache can see, and one evaluation of the transform costs many lookups, so
// recent colours are remembered. Each thread uses its own converter.
class InkConverter {
public:
  // `pixels`: about how many pixels this converter will see, to size its
  // memory of colours (small work gets a small one).
  InkConverter(const ColourTransform& transform, std::size_t pixels);

  // `count` pixels of 4 bytes from `rgba` into `count` x 4 bytes C, M, Y, K
  // at `cmyk`; the A bytes are not read. The two must not overlap.
  void ToCmyk(const std::uint8_t* rgba, std::uint8_t* cmyk, std::size_t count);

  // The same into 5 bytes C, M, Y, K, A per pixel, A copied from `rgba`.
  void ToInk(const std::uint8_t* rgba, std::uint8_t* cmyka, std::size_t count);

private:
  void Chunk(const std::uint8_t* rgba, std::uint8_t* cmyk, std::size_t count);

  cmsHTRANSFORM transform_;
  int bits_;
  int plainChunks_ = 0; // chunks still to convert without lookups
  std::vector<std::uint64_t> recent_; // colour << 32 | C, M, Y, K; all ones when empty
};

// Rewrites `pixels` (width x height R, G, B, A followed by width x height
// spare bytes) in place as width x height C, M, Y, K, A; the opacity is kept
// exactly. Needs no second picture-sized buffer. Reports round(100 x done)
// as it goes.
void ConvertPixelsToCmyk(const ColourTransform& transform, std::vector<std::uint8_t>& pixels,
                         int width, int height, const ProgressFn& progress);

struct ConversionOutcome {
  bool ok = false;
  UserMessages messages;
  bool loadDefaultSettings = false; // the settings go back to their defaults
  bool closeProgram = false;        // out of memory: the program closes
  std::string detail;               // the library's reason, for diagnosis
};

// Opens the print transform and converts; on failure `pixels` is emptied.
// Memory that runs out on the way gives the memory message.
ConversionOutcome ConvertImageToCmyk(std::vector<std::uint8_t>& pixels, int width, int height,
                                     const ProfileNames& profiles, const ProgressFn& progress);

// The message and follow-up of a print transform that could not be made.
ConversionOutcome PrintTransformFailure(std::string detail);

// `data` holds width x height C, M, Y, K, A; on success it becomes width x
// height B, G, R, 0. On failure it is left as it was and the outcome carries
// the message to show.
ConversionOutcome TransformPreviewToScreen(std::vector<std::uint8_t>& data, int width, int height,
                                           const ProfileNames& profiles);

} // namespace image
