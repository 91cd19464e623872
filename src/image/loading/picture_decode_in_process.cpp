// The decode in the program's own process, for Windows, where there is no
// fork; the same function as the child-process decode elsewhere.
#if defined(_WIN32)

#include "image/loading/picture_decode.h"

#include <new>

namespace image {

namespace {

bool g_failStart = false;

class VectorSink : public PixelSink {
public:
  explicit VectorSink(std::vector<std::uint8_t>& out) : out_(out) {}
  bool Start(int width, int height) override {
    out_.clear();
    out_.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return true;
  }
  bool Write(const std::uint8_t* rgba, std::size_t bytes) override {
    out_.insert(out_.end(), rgba, rgba + bytes);
    return true;
  }

private:
  std::vector<std::uint8_t>& out_;
};

} // namespace

DecodedPicture DecodePicture(ImageFileType type, const std::vector<std::uint8_t>& bytes, bool flip,
                             long long /*headerPixels*/) {
  if (g_failStart) return {{DecodeStatus::NotStarted, 0, 0, 0}, {}};
  std::vector<std::uint8_t> pixels;
  DecodeReport report;
  try {
    VectorSink sink(pixels);
    report = DecodeWithLibrary(type, bytes, flip, sink);
  } catch (const std::bad_alloc&) {
    return {{DecodeStatus::NoMemory, 0, 0, 0}, {}};
  }
  if (report.status != DecodeStatus::Decoded) return {report, {}};
  return {report, DecodedPixels(std::move(pixels))};
}

// A crash here would be the program's own: there is no child to let die.
ScopedDecodeCrash::ScopedDecodeCrash() = default;
ScopedDecodeCrash::~ScopedDecodeCrash() = default;
// Stands for a decode that cannot start, as the child-process decode has.
ScopedDecodeStartFailure::ScopedDecodeStartFailure() { g_failStart = true; }
ScopedDecodeStartFailure::~ScopedDecodeStartFailure() { g_failStart = false; }

} // namespace image

#endif
