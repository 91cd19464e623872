// The decode of one file's bytes into 8-bit R, G, B, A: BMP files by our own
// reader (the image library refuses the newer headers and misreads 16-bit
// and run-length pictures), every other format by the image library. This is
// the code that may crash or hang on a damaged file; the program runs it
// through DecodePicture (picture_decode.h), never directly.
#pragma once

#include "image/loading/image_file_types.h"

#include <cstdint>
#include <vector>

namespace image {

enum class DecodeStatus : std::uint32_t {
  Decoded,       // the pixels are in the target
  LibraryError,  // the library reported `libraryError`
  SizeRefused,   // the decoded size is beyond the caps (width and height say which)
  ConvertFailed, // the pixel copy failed; `libraryError` is what it left pending (0: none)
  NoMemory,      // no room for the pixels
  Damaged,       // the decoder crashed, hung or gave a short result
  NotStarted,    // no process could be started for the decode (a per-user process limit)
};

struct DecodeReport {
  DecodeStatus status = DecodeStatus::Damaged;
  std::uint32_t libraryError = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Where the pixels go: Start once with the decoded size, then Write with
// consecutive pieces of the R, G, B, A rows (width x height x 4 bytes in
// all). Either returns false when there is no room.
class PixelSink {
public:
  virtual ~PixelSink() = default;
  virtual bool Start(int width, int height) = 0;
  virtual bool Write(const std::uint8_t* rgba, std::size_t bytes) = 0;
};

// Decodes `bytes` (a file of type `type`) with the first row the top of the
// picture, or its bottom when `flip`, and writes R, G, B, A rows into the
// sink. Uses and leaves behind the library's global state (BMP files aside).
DecodeReport DecodeWithLibrary(ImageFileType type, const std::vector<std::uint8_t>& bytes, bool flip,
                               PixelSink& sink);

} // namespace image
