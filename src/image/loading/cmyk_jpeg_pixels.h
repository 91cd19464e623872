// Four-component JPEG pixels into the program's R, G, B, A. The image library
// hands CMYK JPEG pixels over as they are stored, four bytes a pixel, which
// read as R, G, B, A would turn K into the opacity. They are converted the
// way CMYK TIFF and PSD files come out of the library: the plain complement
// R = (1 - C)(1 - K), and so on. A file with an embedded CMYK ICC profile is
// converted through it into sRGB with Little CMS instead; a profile that
// cannot be used leaves the plain conversion. Data with Adobe's APP14 marker
// is stored inverted (255 = no ink), as Adobe's writers and ImageMagick
// store it.
#pragma once

#include "image/loading/jpeg_colour_markers.h"
#include "image/loading/picture_decoder.h"

#include <cstdint>

namespace image {

// Converts width x height pixels of C, M, Y, K at `cmyk` (rows in the
// order wanted, or the other way round when `reverseRows`) and writes
// them to the sink, which has been started. False when the sink has no
// room.
bool WriteCmykJpegPixels(const JpegColourMarkers& markers, const std::uint8_t* cmyk, int width, int height,
                         bool reverseRows, PixelSink& sink);

} // namespace image
