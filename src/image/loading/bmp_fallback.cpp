/*
 * Decodes BMP files whose information header is 108 or 124 bytes through the stb_image reader. The
 * reader is built here with BMP only and memory input. The file is checked by its signature and
 * header size, then measured, size-checked and decoded to RGBA. The rows go to the sink top first
 * or, with flip, bottom first. Any failure the library reports comes back as LibraryError with a
 * fixed code.
 */
#include "image/loading/picture_decoder.h"

#include "image/loading/byte_reader.h"
#include "image/loading/image_header_size.h"


// One translation unit holds the reader, its functions kept private to it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// The reader refuses any side longer than 30000 pixels.
#define STBI_MAX_DIMENSIONS 30000
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <memory>

namespace image {

bool IsNewStyleBmp(const std::vector<std::uint8_t>& bytes) {
  const ByteReader in{bytes, false};
  // A file shorter than 18 bytes cannot hold the header-size field at offset 14.
  if (bytes.size() < 18 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const auto headerSize = in.U32(14);
  return headerSize == 108u || headerSize == 124u;
}

DecodeReport DecodeNewStyleBmp(const std::vector<std::uint8_t>& bytes, bool flip, PixelSink& sink) {
  DecodeReport report;
  // The failure report is preset, so each early return below hands back the same library error.
  report.status = DecodeStatus::LibraryError;
  report.libraryError = 0x0508; // what the image library said of the header
  // The reader takes an int length, so larger files are refused before the cast.
  if (!IsNewStyleBmp(bytes) || bytes.size() > 0x7FFFFFFF) return report;
  int w = 0, h = 0, channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  // Reading only the header first lets the size check run before any pixel memory is taken.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return report;
  if (!CheckImageSize(w, h).empty()) return {DecodeStatus::SizeRefused, 0, w, h};
  // Asking for 4 channels gives RGBA whatever the file stores. The pointer frees the pixels on
  // every return.
  const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(stbi_load_from_memory(data, length, &w, &h, &channels, 4),
                                                        stbi_image_free);
  if (!rgba) return report;
  if (!sink.Start(w, h)) return {DecodeStatus::NoMemory, 0, w, h};
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    // With h 3 and flip set, row 0 of the output takes reader row 2.
    const int from = flip ? h - 1 - y : y; // the reader gives the top row first
    if (!sink.Write(rgba.get() + row * static_cast<std::size_t>(from), row)) return {DecodeStatus::NoMemory, 0, w, h};
  }
  return {DecodeStatus::Decoded, 0, w, h};
}

} // namespace image
