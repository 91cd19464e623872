// The preview's conversion from ink values to screen colours, with the
// transform kept between redraws: a slider drag redraws many times a second
// and must not open both profiles each time. The transform is made again
// only when a profile setting or a profile file changes.
#pragma once

#include "image/colour/colour_conversion.h"

#include <cstdint>
#include <vector>

namespace image {

// As TransformPreviewToScreen: `data` holds width x height C, M, Y, K, A and
// becomes width x height B, G, R, 0 on success; on failure it is unchanged
// and the outcome carries the message.
ConversionOutcome TransformPreviewToScreenCached(std::vector<std::uint8_t>& data, int width, int height,
                                                 const ProfileNames& profiles);

// How many transforms the cache has made (for tests and the benchmark).
int ScreenTransformsMade();
// Drops the kept transform.
void ForgetScreenTransform();

} // namespace image
