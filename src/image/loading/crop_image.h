// Auto-crop: cut the converted picture down to the box around its content
// plus a margin, keeping its resolution.
#pragma once

#include "image/grids/image_state.h"
#include "shell/page_setup/page_geometry.h"

#include <functional>
#include <string>

namespace image {

struct CropBox {
  int left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty when right < left
  bool empty() const { return right < left || bottom < top; }
};

// The box around the non-empty pixels of a picture of C, M, Y, K, A pixels:
// with transparency a pixel counts when A is not 0, without it when it has
// any ink. Widened by the margin and clamped to the picture.
CropBox ContentBox(const std::uint8_t* inkPixels, int width, int height, bool opaque, int margin);

struct CropInputs {
  int margin = 2;
  std::string unit; // [Active] "Unit"
  std::function<void(int)> progress;
};

struct CropResult {
  bool cropped = false;
  std::string xSizeText; // XSizeEdit, set when cropped
  std::string ySizeText; // YSizeEdit
};

// Crops `state.imagePixels` (laid out by the loaded width and height, which
// is how the buffer is laid out even when Rotate swapped the image sizes)
// when that makes it smaller in both directions. A picture without content
// is left alone. The caller refills the grids afterwards.
CropResult CropImageToContent(State& state, shell::PageGeometry& page, const CropInputs& in);

} // namespace image
