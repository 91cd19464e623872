#include "image/loading/load_image_file.h"

#include "image/grids/image_grids.h"

#include "image/loading/image_file_types.h"
#include "image/loading/image_header_size.h"
#include "image/loading/image_library.h"
#include "image/loading/large_buffers.h"
#include "image/loading/resolution_readers.h"

#include <IL/il.h>

#include <cstdio>
#include <algorithm>

#include <fstream>
#include <limits>
#include <new>

namespace image {

namespace {

UserMessage ErrorBox(std::string text) { return FixedMessage(std::move(text), MessageIcon::Error); }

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

// The whole file, or the library's text for why it cannot be had.
std::string ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ImageLibraryErrorText(IL_COULD_NOT_OPEN_FILE);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // The library takes the size as a 32-bit number.
  if (size <= 0 || static_cast<unsigned long long>(size) > std::numeric_limits<ILuint>::max())
    return ImageLibraryErrorText(IL_FILE_READ_ERROR);
  in.seekg(0);
  bytes.resize(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return ImageLibraryErrorText(IL_FILE_READ_ERROR);
  return "";
}

void StripQuotes(std::string& path) {
  while (!path.empty() && path.front() == '"') path.erase(path.begin());
  while (!path.empty() && path.back() == '"') path.pop_back();
}

struct Decoded {
  int width = 0;
  int height = 0;
};

// The library calls, each followed by its error check. Returns the failure
// text ("" on success); the decoded picture stays bound in `image`.
std::string Decode(ImageFileType type, std::vector<std::uint8_t>& bytes, bool flip,
                   std::unique_ptr<LibraryImage>& image, Decoded& out) {
  InitImageLibrary();
  ClearImageLibraryErrors();
  ilEnable(IL_ORIGIN_SET);
  if (auto e = TakeImageLibraryError(); !e.empty()) return e;
  ilOriginFunc(flip ? IL_ORIGIN_LOWER_LEFT : IL_ORIGIN_UPPER_LEFT);
  if (auto e = TakeImageLibraryError(); !e.empty()) return e;
  image = std::make_unique<LibraryImage>();
  if (auto e = TakeImageLibraryError(); !e.empty()) return e;
  if (image->name() == 0) return ImageLibraryErrorText(IL_UNKNOWN_ERROR);
  const ILboolean loaded = ilLoadL(LibraryType(type), bytes.data(), static_cast<ILuint>(bytes.size()));
  bytes.clear();
  bytes.shrink_to_fit();
  if (!loaded) {
    // A failed decode without an error code would leave the library's empty
    // placeholder picture; it is a failure all the same.
    auto e = TakeImageLibraryError();
    return e.empty() ? ImageLibraryErrorText(IL_UNKNOWN_ERROR) : e;
  }
  out.height = ilGetInteger(IL_IMAGE_HEIGHT);
  if (auto e = TakeImageLibraryError(); !e.empty()) return e;
  out.width = ilGetInteger(IL_IMAGE_WIDTH);
  if (auto e = TakeImageLibraryError(); !e.empty()) return e;
  return CheckImageSize(out.width, out.height);
}

// The decoded 8-bit picture expanded straight into R, G, B, A plus the spare
// bytes, in one pass and without the library's whole-picture conversion
// copy. Gives the bytes the library's own copy would give; false for any
// layout it does not know (palettes, 16 bits, ...), which then goes the
// library's way.
bool ExpandCommonLayouts(const Decoded& d, bool flip, std::vector<std::uint8_t>& pixels) {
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
  const std::size_t n = static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height);
  pixels.clear();
  if (pixels.capacity() < n * 5 || pixels.capacity() / 2 > n * 5) {
    pixels = {};
    ReserveLarge(pixels, n * 5);
  }
  constexpr std::size_t kBlock = 4096;
  std::uint8_t out[kBlock * 4];
  for (std::size_t start = 0; start < n; start += kBlock) {
    const std::size_t count = std::min(kBlock, n - start);
    const ILubyte* src = data + start * static_cast<std::size_t>(bpp);
    for (std::size_t i = 0; i < count; ++i, src += bpp) {
      out[4 * i] = src[r];
      out[4 * i + 1] = src[g];
      out[4 * i + 2] = src[b];
      out[4 * i + 3] = a < 0 ? 255 : src[a];
    }
    pixels.insert(pixels.end(), out, out + 4 * count);
  }
  pixels.resize(n * 5, 0);
  return true;
}

// Copies the decoded picture as R, G, B, A into the start of `pixels`.
bool CopyPixels(const Decoded& d, bool flip, std::vector<std::uint8_t>& pixels, LoadOutcome& outcome) {
  if (ExpandCommonLayouts(d, flip, pixels)) return true;
  const std::size_t n = static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height);
  pixels.assign(n * 5, 0);
  const ILuint copied = ilCopyPixels(0, 0, 0, static_cast<ILuint>(d.width), static_cast<ILuint>(d.height), 1,
                                     IL_RGBA, IL_UNSIGNED_BYTE, pixels.data());
  if (copied == 0) {
    outcome.messages.push_back(FixedMessage(kFailedToConvert, MessageIcon::Warning));
    if (auto e = TakeImageLibraryError(); !e.empty()) outcome.messages.push_back(ErrorBox(e));
    return false;
  }
  if (auto e = TakeImageLibraryError(); !e.empty()) {
    outcome.messages.push_back(ErrorBox(e));
    return false;
  }
  return true;
}

LoadOutcome LoadChecked(std::string path, const PrepareInputs& in, State& state, shell::PageGeometry& page) {
  LoadOutcome outcome;
  const auto progress = [&in](int v) { if (in.progress) in.progress(v); };
  const auto fail = [&outcome](std::string text) {
    outcome.messages.push_back(ErrorBox(std::move(text)));
    return std::move(outcome);
  };
  progress(1);
  StripQuotes(path);

  const ImageFileType type = ImageFileTypeFromName(path);
  if (type == ImageFileType::Unknown) return fail(ImageLibraryErrorText(IL_INVALID_EXTENSION));
  std::vector<std::uint8_t> bytes;
  if (auto e = ReadWholeFile(path, bytes); !e.empty()) return fail(e);
  const auto size = ReadHeaderSize(type, bytes);
  if (!size) return fail(ImageLibraryErrorText(IL_INVALID_FILE_HEADER));
  if (auto e = CheckImageSize(size->width, size->height); !e.empty()) return fail(e);
  const ImageResolution resolution = ReadImageResolution(path, bytes);

  std::unique_ptr<LibraryImage> image;
  Decoded decoded;
  if (auto e = Decode(type, bytes, in.flip, image, decoded); !e.empty()) return fail(e);

  
  // The profiles are tried before the previous picture is given up, so a
  // missing profile leaves that picture in place.
  std::string detail;
  const ColourTransform transform = ColourTransform::Open(in.profiles, true, detail);
  if (!transform) {
    auto failure = PrintTransformFailure(detail);
    outcome.messages = std::move(failure.messages);
    outcome.loadDefaultSettings = true;
    return outcome;
  }

  // From here on the new picture replaces the old one. The old buffers are
  // kept as storage: a reload of the same picture then writes into memory
  // that is already mapped.
  RecycleImage(state);
  progress(5);
  if (!CopyPixels(decoded, in.flip, state.imagePixels, outcome)) {
    ClearImage(state);
    return outcome;
  }
  image.reset(); // the library's copy is no longer needed
  progress(25);
  progress(70);

  ImageFacts facts{decoded.width, decoded.height, resolution.x, resolution.y, resolution.formatKind};
  outcome.shown = PrepareLoadedImage(state, page, facts, in, transform, PixelsAfterPrepare::GivenBack);
  ReleaseImagePixels(state); // the grids hold the picture from here on
  state.imagePath = path;
  state.imageLoaded = true;
  outcome.path = path;
  return outcome;
}

} // namespace

UserMessage OutOfMemoryMessage() {
  return FixedMessage("1 Unable to allocate memory.\r\nPlease Reduce resolution of the image\r\nQuillmere pro will close",
                      MessageIcon::Error, "Quillmere Pro");
}

void RecycleImage(State& state) {
  State kept;
  kept.imagePixels = std::move(state.imagePixels);
  kept.imagePixels.clear();
  kept.pixelGrid.cells = std::move(state.pixelGrid.cells);
  kept.pixelGrid.cells.clear();
  kept.previewGrid.cells = std::move(state.previewGrid.cells);
  kept.previewGrid.cells.clear();
  std::swap(state, kept);
}

void ClearImage(State& state) {
  State empty;
  std::swap(state, empty); // releases the old buffers here, not later
}

LoadOutcome LoadImageFile(std::string path, const PrepareInputs& in, State& state,
                          shell::PageGeometry& page) {
  try {
    return LoadChecked(std::move(path), in, state, page);
  } catch (const std::bad_alloc&) {
    ClearImage(state);
    LoadOutcome outcome;
    outcome.messages.push_back(OutOfMemoryMessage());
    outcome.closeProgram = true;
    return outcome;
  }
}

LoadOutcome LoadImageFile(std::string path, const PrepareInputs& in) {
  return LoadImageFile(std::move(path), in, ImageState(), shell::Page());
}

} // namespace image
