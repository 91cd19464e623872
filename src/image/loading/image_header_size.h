// The picture size a file's header announces, read before anything is
// decoded so that a hostile header cannot make the decoder allocate
// gigabytes (or overflow its own size arithmetic).
#pragma once

#include "image/loading/image_file_types.h"
#include "image/loading/resolution_readers.h"

#include <optional>
#include <string>

namespace image {

inline constexpr long long kMaxImageSidePx = 30000;
inline constexpr long long kMaxImagePixels = 500'000'000;

struct HeaderSize {
  long long width = 0;
  long long height = 0;
};

// The width and height in the header of a file of the given type; no value
// when the bytes are not such a file or the size cannot be found in them.
std::optional<HeaderSize> ReadHeaderSize(ImageFileType type, ByteSpan file);

// False when the file plainly ends before its picture: a PNG whose chunks
// reach the end of the file, or its end chunk, before any image data chunk
// begins, or one of whose chunks before the image data runs past the end (a
// download cut short). The image library does not stop on such a file; it
// waits for bytes that never come. True for every other file, which the
// decoder itself judges.
bool PictureDataPresent(ImageFileType type, ByteSpan file);

// "" when the size may be decoded, else the message that refuses it.
std::string CheckImageSize(long long width, long long height);

} // namespace image
