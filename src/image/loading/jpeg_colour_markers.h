// What a JPEG file says about its colours outside the compressed data:
// Adobe's APP14 marker (whose presence means four-component data is stored
// inverted, 255 = no ink) and an embedded ICC profile (APP2 "ICC_PROFILE"
// chunks, possibly split over several markers). The file comes from
// outside: every length is checked against the bytes, and a file cut short
// yields what came before the cut.
#pragma once

#include "image/loading/resolution_readers.h"

#include <cstdint>
#include <vector>

namespace image {

struct JpegColourMarkers {
  // An APP14 "Adobe" marker was found. (Its transform byte, YCCK or CMYK,
  // is the decoder's business; inverted or not depends on the marker alone.)
  bool adobe = false;
  std::vector<std::uint8_t> iccProfile; // empty when none, or when its chunks do not add up
};

// Reads the markers up to the start of the compressed data.
JpegColourMarkers ReadJpegColourMarkers(ByteSpan file);

} // namespace image
