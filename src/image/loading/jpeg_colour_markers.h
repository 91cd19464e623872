// What a JPEG file says about its colours outside the compressed data: the
// number of components of its frame, Adobe's APP14 marker (whose presence
// means four-component data is stored inverted, 255 = no ink) and an
// embedded ICC profile (APP2 "ICC_PROFILE" chunks, possibly split over
// several markers). The file comes from outside: every length is checked
// against the bytes, and a file cut short yields what came before the cut.
#pragma once

#include "image/loading/resolution_readers.h"

#include <cstdint>
#include <vector>

namespace image {

struct JpegColourMarkers {
  int components = 0;       // of the first frame header; 0 when none was found
  bool adobe = false;       // an APP14 "Adobe" marker was found
  int adobeTransform = -1;  // its transform byte (0 CMYK/RGB, 1 YCbCr, 2 YCCK)
  std::vector<std::uint8_t> iccProfile; // empty when none, or when its chunks do not add up
};

// Reads the markers up to the start of the compressed data.
JpegColourMarkers ReadJpegColourMarkers(ByteSpan file);

} // namespace image
