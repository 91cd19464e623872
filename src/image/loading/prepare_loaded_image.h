// Turning a freshly decoded RGBA picture into the program's image: opacity
// and background, natural size and its fit into the printable area, colour
// conversion and the grids.
#pragma once

#include "image/colour/colour_conversion.h"
#include "image/grids/image_state.h"
#include "shell/page_setup/page_geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace image {

// What the preparation reads from the main window and the settings.
struct PrepareInputs {
  bool backgroundRemovalRequested = false; // user slot 4 of the main window
  int jpegArtifact = 0;     // integer value of [Active] "JPEG Artifact" (tolerance)
  std::string unit;         // [Active] "Unit"
  float printableWidthPt = 0;
  float printableHeightPt = 0;
  bool mirror = false; // MirrorCheck
  bool flip = false;   // FlipCheck
  ProfileNames profiles;   // [Active] "ICM Profile In" / "ICM Profile Out"
  std::function<void(int)> progress;   // ProgressBar
  std::function<void(int)> status;     // StatusLabel: a language text number, -1 empties it
  std::function<void()> fitImageToPage; // the page setup's FitImageToPage
};

// What the main window shows afterwards.
struct PrepareOutputs {
  bool rotateChecked = false; // RotateCheck
  std::string zoomText;       // ZoomEdit ("#.#%")
  std::string xSizeText;      // XSizeEdit
  std::string ySizeText;      // YSizeEdit
  bool fitNeeded = false;     // the grid fill found the print size too large
};

inline constexpr int kTextBackgroundRemoval = 37;
inline constexpr int kTextConversionProgress = 38;

// --- the steps, usable on their own ---

// True when some pixel has an opacity below 50 (R, G, B, A pixels).
bool HasTransparency(const std::uint8_t* rgba, std::size_t pixels);

struct BackgroundKey {
  std::uint8_t key[3] = {0, 0, 0};
  bool exact = true;  // format kind 1
  int tolerance = 0;  // m of the tolerant rule
  int centre[3] = {0, 0, 0};
};
BackgroundKey MakeBackgroundKey(const std::uint8_t* firstPixel, int formatKind, int tolerance);
bool IsBackground(const BackgroundKey& key, const std::uint8_t* rgb);

// Opacity of an opaque picture: all 255, or 0 for the background pixels.
void ApplyOpacity(std::uint8_t* rgba, std::size_t pixels, bool removeBackground,
                  const BackgroundKey& key, const std::function<void(int)>& progress);

struct FitDecision {
  bool rotate = false;
  bool scaled = false;
  float k = 1; // the scale when scaled
};
// Fits a natural size into the printable area (the four cases).
FitDecision FitNaturalSize(float naturalW, float naturalH, float printableW, float printableH);

// --- the whole preparation ---

struct ImageFacts {
  int width = 0;
  int height = 0;
  float xResolution = 300;
  float yResolution = 300;
  int formatKind = 0;
};

// What becomes of `state.imagePixels`: kept as the converted picture (C, M,
// Y, K, A per pixel), or given back once the grids hold the picture. A load
// gives it back, and then the colours are converted straight into the grids
// in one pass, with the same cells as a fill from the converted picture.
enum class PixelsAfterPrepare { Kept, GivenBack };

// `state.imagePixels` holds width x height R, G, B, A, plus width x height
// spare bytes when the converted picture is kept (it is converted in place);
// the transform is the print transform, already open.
PrepareOutputs PrepareLoadedImage(State& state, shell::PageGeometry& page, const ImageFacts& facts,
                                  const PrepareInputs& in, const ColourTransform& transform,
                                  PixelsAfterPrepare after = PixelsAfterPrepare::Kept);

} // namespace image
