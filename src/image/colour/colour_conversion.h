// RGB to CMYK for every loaded picture, and CMYK back to screen colours for
// the preview, through the two ICC profiles of the settings.
#pragma once

#include "image/colour/icc_profiles.h"
#include "image/loading/image_messages.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace image {

using ProgressFn = std::function<void(int)>;

// Language texts shown when a transform cannot be made.
inline constexpr int kTextOddImage = 134;        // "Something odd with this image"
inline constexpr int kTextConversionFailure = 133; // "oops! Conversion failure"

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
  std::string detail;               // the library's reason, for diagnosis
};

// Opens the print transform and converts; on failure `pixels` is emptied.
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
