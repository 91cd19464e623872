#include "image/loading/cmyk_jpeg_pixels.h"

#include "image/colour/icc_profiles.h"

#include <algorithm>
#include <vector>

namespace image {

namespace {

// Errors of an embedded profile only mean it is not used.
void IgnoreLog(cmsContext, cmsUInt32Number, const char*) {}

// The transform from the file's own CMYK profile to sRGB; empty when the
// profile is missing, unreadable or not a CMYK device profile.
class EmbeddedProfile {
public:
  EmbeddedProfile(const std::vector<std::uint8_t>& profile, bool inverted) {
    if (profile.empty()) return;
    context_.reset(cmsCreateContext(nullptr, nullptr));
    if (!context_) return;
    const auto context = static_cast<cmsContext>(context_.get());
    cmsSetLogErrorHandlerTHR(context, IgnoreLog);
    const ProfileHandle cmyk(
        cmsOpenProfileFromMemTHR(context, profile.data(), static_cast<cmsUInt32Number>(profile.size())));
    if (!cmyk || cmsGetColorSpace(cmyk.get()) != cmsSigCmykData) return;
    const cmsProfileClassSignature kind = cmsGetDeviceClass(cmyk.get());
    if (kind != cmsSigInputClass && kind != cmsSigDisplayClass && kind != cmsSigOutputClass &&
        kind != cmsSigColorSpaceClass)
      return; // a device link or abstract profile says nothing of the file's colours
    const ProfileHandle srgb(cmsCreate_sRGBProfileTHR(context));
    if (!srgb) return;
    transform_.reset(cmsCreateTransformTHR(context, cmyk.get(), inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8,
                                           srgb.get(), TYPE_RGB_8, INTENT_PERCEPTUAL, 0));
  }

  explicit operator bool() const { return transform_ != nullptr; }

  void Convert(const std::uint8_t* cmyk, std::uint8_t* rgb, int pixels) const {
    cmsDoTransform(transform_.get(), cmyk, rgb, static_cast<cmsUInt32Number>(pixels));
  }

private:
  ContextHandle context_; // outlives the transform (members go in reverse order)
  TransformHandle transform_;
};

std::uint8_t Complement(int ink, int black) {
  return static_cast<std::uint8_t>(((255 - ink) * (255 - black) + 127) / 255);
}

void ConvertPlain(const std::uint8_t* cmyk, std::uint8_t* rgba, int pixels, bool inverted) {
  const int flip = inverted ? 255 : 0;
  for (int i = 0; i < pixels; ++i, cmyk += 4, rgba += 4) {
    const int k = cmyk[3] ^ flip;
    rgba[0] = Complement(cmyk[0] ^ flip, k);
    rgba[1] = Complement(cmyk[1] ^ flip, k);
    rgba[2] = Complement(cmyk[2] ^ flip, k);
    rgba[3] = 255;
  }
}

void ExpandRgb(const std::uint8_t* rgb, std::uint8_t* rgba, int pixels) {
  for (int i = 0; i < pixels; ++i, rgb += 3, rgba += 4) {
    rgba[0] = rgb[0];
    rgba[1] = rgb[1];
    rgba[2] = rgb[2];
    rgba[3] = 255;
  }
}

} // namespace

bool WriteCmykJpegPixels(const JpegColourMarkers& markers, const std::uint8_t* cmyk, int width, int height,
                         bool reverseRows, PixelSink& sink) {
  const bool inverted = markers.adobe;
  const EmbeddedProfile profile(markers.iccProfile, inverted);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // Whole rows in blocks that stay in the cache on their way to the sink.
  const int rowsPerBlock = std::max(1, 16384 / std::max(1, width));
  std::vector<std::uint8_t> block(rowBytes * static_cast<std::size_t>(std::min(rowsPerBlock, height)));
  std::vector<std::uint8_t> rgb(profile ? static_cast<std::size_t>(width) * 3 : 0);
  for (int first = 0; first < height; first += rowsPerBlock) {
    const int rows = std::min(rowsPerBlock, height - first);
    for (int r = 0; r < rows; ++r) {
      const int source = reverseRows ? height - 1 - (first + r) : first + r;
      const std::uint8_t* in = cmyk + rowBytes * static_cast<std::size_t>(source);
      std::uint8_t* out = block.data() + rowBytes * static_cast<std::size_t>(r);
      if (profile) {
        profile.Convert(in, rgb.data(), width);
        ExpandRgb(rgb.data(), out, width);
      } else {
        ConvertPlain(in, out, width, inverted);
      }
    }
    if (!sink.Write(block.data(), rowBytes * static_cast<std::size_t>(rows))) return false;
  }
  return true;
}

} // namespace image
