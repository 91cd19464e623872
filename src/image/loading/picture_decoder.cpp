#include "image/loading/picture_decoder.h"

#include "image/loading/bmp_reader.h"
#include "image/loading/cmyk_jpeg_pixels.h"
#include "image/loading/image_header_size.h"
#include "image/loading/image_library.h"

#include <IL/il.h>

#include <algorithm>

namespace image {

namespace {

ILenum LibraryType(ImageFileType type) {
  switch (type) {
  case ImageFileType::Png: return IL_PNG;
  case ImageFileType::Jpeg: return IL_JPG;
  case ImageFileType::Gif: return IL_GIF;
  case ImageFileType::Tiff: return IL_TIF;
  case ImageFileType::Bmp: return IL_BMP;
  case ImageFileType::Psd: return IL_PSD;
  case ImageFileType::Unknown: break;
  }
  return IL_TYPE_UNKNOWN;
}

// The most recent pending library error, the rest of its stack cleared.
std::uint32_t TakeErrorCode() {
  const std::uint32_t code = ilGetError();
  ClearImageLibraryErrors();
  return code;
}

DecodeReport LibraryFailure(std::uint32_t code) { return {DecodeStatus::LibraryError, code, 0, 0}; }

// The decoded 8-bit picture expanded straight into R, G, B, A in one pass,
// without the library's whole-picture conversion copy. Gives the bytes the
// library's own copy would give; false for any layout it does not know
// (palettes, 16 bits, ...), which then goes the library's way.
bool ExpandCommonLayouts(int width, int height, bool flip, PixelSink& sink, bool& written) {
  const ILint format = ilGetInteger(IL_IMAGE_FORMAT);
  const ILint type = ilGetInteger(IL_IMAGE_TYPE);
  const ILint bpp = ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL);
  const ILint origin = ilGetInteger(IL_IMAGE_ORIGIN);
  const ILubyte* data = ilGetData();
  ClearImageLibraryErrors();
  if (!data || type != IL_UNSIGNED_BYTE || origin != (flip ? IL_ORIGIN_LOWER_LEFT : IL_ORIGIN_UPPER_LEFT))
    return false;
  int r = 0, g = 1, b = 2, a = -1;
  switch (format) {
  case IL_RGB: if (bpp != 3) return false; break;
  case IL_RGBA: if (bpp != 4) return false; a = 3; break;
  case IL_BGR: if (bpp != 3) return false; r = 2; b = 0; break;
  case IL_BGRA: if (bpp != 4) return false; r = 2; b = 0; a = 3; break;
  case IL_LUMINANCE: if (bpp != 1) return false; r = g = b = 0; break;
  case IL_LUMINANCE_ALPHA: if (bpp != 2) return false; r = g = b = 0; a = 1; break;
  default: return false;
  }
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (format == IL_RGBA) {
    written = sink.Write(data, n * 4);
    return true;
  }
  // In blocks that stay in the cache on their way to the sink.
  constexpr std::size_t kBlock = 16384;
  std::vector<std::uint8_t> block(kBlock * 4);
  const ILubyte* src = data;
  for (std::size_t start = 0; start < n; start += kBlock) {
    const std::size_t count = std::min(kBlock, n - start);
    std::uint8_t* out = block.data();
    for (std::size_t i = 0; i < count; ++i, src += bpp, out += 4) {
      out[0] = src[r];
      out[1] = src[g];
      out[2] = src[b];
      out[3] = a < 0 ? 255 : src[a];
    }
    if (!sink.Write(block.data(), count * 4)) {
      written = false;
      return true;
    }
  }
  written = true;
  return true;
}

// A JPEG's four components are C, M, Y, K (JPEG has no opacity); the library
// hands them over unconverted as R, G, B, A. False for any other layout.
bool ExpandCmykJpeg(const std::vector<std::uint8_t>& bytes, int width, int height, bool flip, PixelSink& sink,
                    bool& written) {
  const ILubyte* data = ilGetData();
  const bool cmyk = data && ilGetInteger(IL_IMAGE_FORMAT) == IL_RGBA &&
                    ilGetInteger(IL_IMAGE_TYPE) == IL_UNSIGNED_BYTE && ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL) == 4;
  const bool reverse = ilGetInteger(IL_IMAGE_ORIGIN) != (flip ? IL_ORIGIN_LOWER_LEFT : IL_ORIGIN_UPPER_LEFT);
  ClearImageLibraryErrors();
  if (!cmyk) return false;
  written = WriteCmykJpegPixels(ReadJpegColourMarkers(bytes), data, width, height, reverse, sink);
  return true;
}

} // namespace

DecodeReport DecodeWithLibrary(ImageFileType type, const std::vector<std::uint8_t>& bytes, bool flip,
                               PixelSink& sink) {
  if (type == ImageFileType::Bmp) return DecodeBmp(bytes, flip, sink);
  InitImageLibrary();
  ClearImageLibraryErrors();
  ilEnable(IL_ORIGIN_SET);
  if (auto e = TakeErrorCode()) return LibraryFailure(e);
  ilOriginFunc(flip ? IL_ORIGIN_LOWER_LEFT : IL_ORIGIN_UPPER_LEFT);
  if (auto e = TakeErrorCode()) return LibraryFailure(e);
  LibraryImage image;
  if (auto e = TakeErrorCode()) return LibraryFailure(e);
  if (image.name() == 0) return LibraryFailure(IL_UNKNOWN_ERROR);
  if (!ilLoadL(LibraryType(type), bytes.data(), static_cast<ILuint>(bytes.size()))) {
    // A failed decode without an error code would leave the library's empty
    // placeholder picture; it is a failure all the same.
    const std::uint32_t e = TakeErrorCode();
    return LibraryFailure(e ? e : IL_UNKNOWN_ERROR);
  }
  const int height = ilGetInteger(IL_IMAGE_HEIGHT);
  if (auto e = TakeErrorCode()) return LibraryFailure(e);
  const int width = ilGetInteger(IL_IMAGE_WIDTH);
  if (auto e = TakeErrorCode()) return LibraryFailure(e);
  if (!CheckImageSize(width, height).empty()) return {DecodeStatus::SizeRefused, 0, width, height};
  if (!sink.Start(width, height)) return {DecodeStatus::NoMemory, 0, width, height};
  bool written = false;
  if ((type == ImageFileType::Jpeg && ExpandCmykJpeg(bytes, width, height, flip, sink, written)) ||
      ExpandCommonLayouts(width, height, flip, sink, written))
    return {written ? DecodeStatus::Decoded : DecodeStatus::NoMemory, 0, width, height};
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  const ILuint copied = ilCopyPixels(0, 0, 0, static_cast<ILuint>(width), static_cast<ILuint>(height), 1, IL_RGBA,
                                     IL_UNSIGNED_BYTE, rgba.data());
  if (copied == 0) return {DecodeStatus::ConvertFailed, TakeErrorCode(), width, height};
  if (auto e = TakeErrorCode()) return {DecodeStatus::LibraryError, e, width, height};
  if (!sink.Write(rgba.data(), rgba.size())) return {DecodeStatus::NoMemory, 0, width, height};
  return {DecodeStatus::Decoded, 0, width, height};
}

} // namespace image
