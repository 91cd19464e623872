#include "image/loading/load_image_file.h"

#include "image/grids/image_grids.h"

#include "image/loading/image_file_types.h"
#include "image/loading/image_header_size.h"
#include "image/loading/image_library.h"
#include "image/loading/large_buffers.h"
#include "image/loading/picture_decode.h"
#include "platform/regular_file.h"
#include "image/loading/resolution_readers.h"

#include <IL/il.h>

#include <filesystem>
#include <limits>
#include <new>

namespace image {

namespace {

UserMessage ErrorBox(std::string text) { return FixedMessage(std::move(text), MessageIcon::Error); }

// The whole file, or the library's text for why it cannot be had. What is
// not a regular file (a folder, a FIFO, a device) is a read error.
std::string ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  platform::RegularFile file;
  const platform::RegularFile::Opened opened = file.Open(path);
  if (opened == platform::RegularFile::Opened::CannotOpen) return ImageLibraryErrorText(IL_COULD_NOT_OPEN_FILE);
  // The library takes the size as a 32-bit number.
  if (opened != platform::RegularFile::Opened::Ok || file.size() == 0 || file.size() > std::numeric_limits<ILuint>::max())
    return ImageLibraryErrorText(IL_FILE_READ_ERROR);
  const auto size = static_cast<std::size_t>(file.size());
  if (!file.ReadStart(size, bytes) || bytes.size() != size) return ImageLibraryErrorText(IL_FILE_READ_ERROR);
  return "";
}

// The messages for a decode that did not give a picture.
void ReportDecodeFailure(const DecodeReport& report, const std::string& path, LoadOutcome& outcome) {
  switch (report.status) {
  case DecodeStatus::Decoded: return;
  case DecodeStatus::LibraryError:
    outcome.messages.push_back(ErrorBox(ImageLibraryErrorText(report.libraryError)));
    return;
  case DecodeStatus::SizeRefused:
    outcome.messages.push_back(ErrorBox(CheckImageSize(report.width, report.height)));
    return;
  case DecodeStatus::ConvertFailed:
    outcome.messages.push_back(FixedMessage(kFailedToConvert, MessageIcon::Warning));
    if (report.libraryError != 0) outcome.messages.push_back(ErrorBox(ImageLibraryErrorText(report.libraryError)));
    return;
  case DecodeStatus::NoMemory:
    outcome.messages.push_back(ErrorBox(ImageLibraryErrorText(IL_OUT_OF_MEMORY)));
    return;
  case DecodeStatus::Damaged:
    outcome.messages.push_back(ErrorBox(DamagedFileMessage(path)));
    outcome.damaged = true;
    return;
  case DecodeStatus::NotStarted:
    outcome.messages.push_back(ErrorBox(NotStartedMessage(path)));
    outcome.notStarted = true;
    return;
  }
}

// The decoded R, G, B, A pixels into `pixels`. The load converts them
// straight into the grids, so no spare bytes for an in-place conversion are
// needed; `pixels` keeps its memory when it is about the right size.
bool TakeDecodedPixels(DecodedPixels& decoded, std::vector<std::uint8_t>& pixels) {
  const std::size_t bytes = decoded.size() / 4 * 4;
  pixels.clear();
  if (pixels.capacity() < bytes || pixels.capacity() / 2 > bytes) {
    pixels = {};
    ReserveLarge(pixels, bytes);
  }
  return decoded.MoveTo(pixels) && pixels.size() == bytes;
}

LoadOutcome LoadChecked(std::string path, const PrepareInputs& in, State& state, shell::PageGeometry& page) {
  LoadOutcome outcome;
  const auto progress = [&in](int v) { if (in.progress) in.progress(v); };
  const auto fail = [&outcome](std::string text) {
    outcome.messages.push_back(ErrorBox(std::move(text)));
    return std::move(outcome);
  };
  progress(1);
  path = WithoutQuotes(std::move(path));

  const ImageFileType type = ImageFileTypeFromName(path);
  if (type == ImageFileType::Unknown) return fail(ImageLibraryErrorText(IL_INVALID_EXTENSION));
  std::vector<std::uint8_t> bytes;
  if (auto e = ReadWholeFile(path, bytes); !e.empty()) return fail(e);
  const auto size = ReadHeaderSize(type, bytes);
  if (!size) return fail(ImageLibraryErrorText(IL_INVALID_FILE_HEADER));
  if (auto e = CheckImageSize(size->width, size->height); !e.empty()) return fail(e);
  if (!PictureDataPresent(type, bytes)) {
    ReportDecodeFailure({DecodeStatus::Damaged, 0, 0, 0}, path, outcome);
    return outcome;
  }
  const ImageResolution resolution = ReadImageResolution(path, bytes);

  DecodedPicture decoded = DecodePicture(type, bytes, in.flip, size->width * size->height);
  bytes = {};
  if (decoded.report.status != DecodeStatus::Decoded) {
    ReportDecodeFailure(decoded.report, path, outcome);
    return outcome;
  }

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
  if (!TakeDecodedPixels(decoded.pixels, state.imagePixels)) {
    ClearImage(state);
    outcome.messages.push_back(ErrorBox(DamagedFileMessage(path)));
    return outcome;
  }
  decoded.pixels = {}; // the decoder's copy is no longer needed
  progress(25);
  progress(70);

  ImageFacts facts{decoded.report.width, decoded.report.height, resolution.x, resolution.y, resolution.formatKind};
  outcome.shown = PrepareLoadedImage(state, page, facts, in, transform, PixelsAfterPrepare::GivenBack);
  ReleaseImagePixels(state); // the grids hold the picture from here on
  state.imagePath = path;
  state.loadedFlipped = in.flip;
  state.loadedWithRemoval = in.backgroundRemovalRequested;
  state.imageLoaded = true;
  outcome.path = path;
  return outcome;
}

} // namespace

// A name that only starts or only ends with a quote is a real file name on
// Linux: only quotes at both ends come off.
std::string WithoutQuotes(std::string path) {
  if (path.size() < 2 || path.front() != '"' || path.back() != '"') return path;
  const std::size_t first = path.find_first_not_of('"');
  if (first == std::string::npos) return {};
  return path.substr(first, path.find_last_not_of('"') - first + 1);
}

std::string DamagedFileMessage(const std::string& path) {
  return "The picture could not be decoded: the file is damaged or not supported\n" +
         std::filesystem::path(path).filename().string();
}

std::string NotStartedMessage(const std::string& path) {
  return "The picture cannot be opened now: no process could be started to read it. Close some programs and "
         "try again.\n" +
         std::filesystem::path(path).filename().string();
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
