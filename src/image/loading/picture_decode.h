// Decoding a picture so that a damaged file cannot take the program down.
//
// The image library is old and crashes or loops forever on some damaged
// files. On Linux the decode runs in a forked child process that writes the
// pixels straight into a shared memory file; the child works under a memory
// limit and the parent waits for it with a wall-clock limit. Whatever happens
// to the child, the parent only ever sees a report. (On Windows the decode
// runs in-process behind the same function.)
#pragma once

#include "image/loading/image_file_types.h"
#include "image/loading/picture_decoder.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace image {

// The decoded R, G, B, A pixels, width x height x 4 bytes. Owns the shared
// memory file the child wrote them to (and reaps the child once they have
// been read), or, in-process, the buffer.
class DecodedPixels {
public:
  DecodedPixels() = default;
  DecodedPixels(int memoryFile, std::size_t bytes, long child); // takes over both
  explicit DecodedPixels(std::vector<std::uint8_t> owned);
  DecodedPixels(DecodedPixels&& other) noexcept;
  DecodedPixels& operator=(DecodedPixels&& other) noexcept;
  DecodedPixels(const DecodedPixels&) = delete;
  DecodedPixels& operator=(const DecodedPixels&) = delete;
  ~DecodedPixels();

  std::size_t size() const { return size_; }
  // Moves all the bytes to the end of `out`; false when they cannot all be
  // read. The file's pages are given back as they are copied, so the bytes
  // can be taken only once.
  bool MoveTo(std::vector<std::uint8_t>& out);

private:
  void Release();
  bool ReadPiece(std::size_t at, std::size_t n, std::vector<std::uint8_t>& out);
  int file_ = -1;
  long child_ = -1;
  std::size_t size_ = 0;
  std::vector<std::uint8_t> owned_;
};

struct DecodedPicture {
  DecodeReport report;  // status Decoded: `pixels` holds the picture
  DecodedPixels pixels;
};

// Decodes `bytes`, a file of `type` whose header announced `headerPixels`
// pixels (which sizes the shared memory, the child's memory limit and the
// time limit). A crash, a kill on a limit or a short result is reported as
// DecodeStatus::Damaged, a child that could not be started as NotStarted;
// the library's own failures as they are. But when the address-space limit
// left the child too little room to decode that many pixels, a failure
// other than a hang is NoMemory: memory, not the file, was short.
DecodedPicture DecodePicture(ImageFileType type, const std::vector<std::uint8_t>& bytes, bool flip,
                             long long headerPixels);

// Reaps a decode child that has reported (and any earlier one still
// exiting): waits for them when `wait`, else only takes those already gone.
void ReapDecodeChild(long child, bool wait);

// How long a decode of that many pixels may take: max(15 s, 200 ns a pixel).
std::chrono::milliseconds DecodeTimeLimit(long long headerPixels);

// For tests of hanging files: a shorter limit while the object lives.
class ScopedDecodeTimeLimit {
public:
  explicit ScopedDecodeTimeLimit(std::chrono::milliseconds limit);
  ~ScopedDecodeTimeLimit();
  ScopedDecodeTimeLimit(const ScopedDecodeTimeLimit&) = delete;
  ScopedDecodeTimeLimit& operator=(const ScopedDecodeTimeLimit&) = delete;

private:
  std::chrono::milliseconds previous_;
};

// For tests of decoders that crash: while the object lives, every decode
// child dies before it decodes, as a crashing library would take it down.
class ScopedDecodeCrash {
public:
  ScopedDecodeCrash();
  ~ScopedDecodeCrash();
  ScopedDecodeCrash(const ScopedDecodeCrash&) = delete;
  ScopedDecodeCrash& operator=(const ScopedDecodeCrash&) = delete;
};

// For tests of a system that refuses new processes: while the object lives,
// no decode child can be started, as under a per-user process limit.
class ScopedDecodeStartFailure {
public:
  ScopedDecodeStartFailure();
  ~ScopedDecodeStartFailure();
  ScopedDecodeStartFailure(const ScopedDecodeStartFailure&) = delete;
  ScopedDecodeStartFailure& operator=(const ScopedDecodeStartFailure&) = delete;
};

} // namespace image
