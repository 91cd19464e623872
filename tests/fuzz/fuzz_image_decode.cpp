// A picture file loaded the way the window loads it: LoadImageFile on a
// file of that name, with the shipped profiles, through decoding, the pixel
// copy and the whole preparation. Whatever the bytes - a file the image
// library itself crashes or hangs on included - the program survives, and
// the load either fails with its messages or yields a picture whose buffers
// match its size. The program's own BMP reader, and for JPEG files its
// marker reader and CMYK conversion (through the file's embedded profile),
// also run in this process, where the sanitizers see what they do: in the
// decoding child a fault of theirs would pass for a damaged file.
#include "fuzz_support.h"
#include "image_type_of.h"

#include "image/loading/bmp_reader.h"
#include "image/loading/cmyk_jpeg_pixels.h"
#include "image/loading/image_header_size.h"
#include "image/loading/load_image_file.h"
#include "image/loading/picture_decode.h"

#include <filesystem>
#include <pthread.h>
#include <sanitizer/common_interface_defs.h>

namespace {

// Pictures the header announces as larger than this are left out: they are
// legitimate, and decoding them would only measure the fuzzer's memory limit.
constexpr long long kLargestFuzzPixels = 4'000'000;

void InstallProfiles() {
  const auto profiles = fuzzsupport::Folders::Get().program() / "profiles";
  std::filesystem::create_directories(profiles);
  for (const char* name : {"sRGB.icm", "OKC711P2.ICM"})
    std::filesystem::copy_file(std::filesystem::path(QLM_PROFILE_DIR) / name, profiles / name,
                               std::filesystem::copy_options::overwrite_existing);
}

image::PrepareInputs Inputs(std::uint8_t choice) {
  image::PrepareInputs in;
  in.unit = "M";
  in.printableWidthPt = 569.08f;
  in.printableHeightPt = 815.97f;
  in.jpegArtifact = 5;
  in.flip = choice & 1;
  in.mirror = choice & 2;
  in.backgroundRemovalRequested = choice & 4;
  in.profiles = {"sRGB.icm", "OKC711P2.ICM"};
  return in;
}

// Holds the reader to its promises: started once, before any pixels, and a
// decoded picture is exactly width x height R, G, B, A pixels of a size
// within the caps.
class CheckingSink : public image::PixelSink {
public:
  bool Start(int width, int height) override {
    QLM_FUZZ_CHECK(starts++ == 0 && written == 0);
    QLM_FUZZ_CHECK(image::CheckImageSize(width, height).empty());
    expected = std::size_t(width) * std::size_t(height) * 4;
    return true;
  }
  bool Write(const std::uint8_t*, std::size_t bytes) override {
    QLM_FUZZ_CHECK(starts == 1 && bytes > 0 && written + bytes <= expected);
    written += bytes;
    return true;
  }
  int starts = 0;
  std::size_t expected = 0, written = 0;
};

void CheckBmpReader(const std::uint8_t* data, std::size_t size, bool flip) {
  CheckingSink sink;
  const image::DecodeReport report = image::DecodeBmp(image::ByteSpan(data, size), flip, sink);
  if (report.status == image::DecodeStatus::Decoded) {
    QLM_FUZZ_CHECK(sink.starts == 1 && sink.written == sink.expected);
    QLM_FUZZ_CHECK(sink.expected == std::size_t(report.width) * std::size_t(report.height) * 4);
  } else {
    QLM_FUZZ_CHECK(sink.starts == 0 && report.status != image::DecodeStatus::Damaged);
  }
}

// Every ink level in a small picture, converted as the file's markers say.
void CheckCmykJpeg(const std::uint8_t* data, std::size_t size) {
  const image::JpegColourMarkers markers = image::ReadJpegColourMarkers(image::ByteSpan(data, size));
  constexpr int kSide = 16;
  std::vector<std::uint8_t> cmyk(kSide * kSide * 4);
  for (std::size_t i = 0; i < cmyk.size(); ++i) cmyk[i] = static_cast<std::uint8_t>(i * 37);
  CheckingSink sink;
  sink.Start(kSide, kSide);
  QLM_FUZZ_CHECK(image::WriteCmykJpegPixels(markers, cmyk.data(), kSide, kSide, size & 1, sink));
  QLM_FUZZ_CHECK(sink.written == sink.expected);
}

} // namespace

// Under AddressSanitizer the decoding child runs without its address-space
// limit; this stands in for it: a picture that makes the library ask for more
// than the fuzzer's memory gets a failed allocation, as it does in the
// program, instead of ending the child through the fuzzer's allocation check.
extern "C" const char* __asan_default_options() {
  return "max_allocation_size_mb=2000:allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallProfiles();
  // The decoder runs in a forked child. A crash there is the case the
  // isolation exists for: the child just dies, without writing a finding
  // of its own; the program (this process) must survive it.
  pthread_atfork(nullptr, nullptr, [] { __sanitizer_set_death_callback(nullptr); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* extension = fuzzsupport::ImageExtensionFor(data, size);
  const image::ImageFileType type = image::ImageFileTypeFromName(std::string("x") + extension);
  if (const auto s = image::ReadHeaderSize(type, image::ByteSpan(data, size));
      s && (s->width > kLargestFuzzPixels || s->height > kLargestFuzzPixels ||
            s->width * s->height > kLargestFuzzPixels))
    return -1; // not added to the corpus
  if (type == image::ImageFileType::Bmp) CheckBmpReader(data, size, size && (data[size - 1] & 1));
  if (type == image::ImageFileType::Jpeg) CheckCmykJpeg(data, size);

  const auto file = fuzzsupport::Folders::Get().root() / (std::string("picture") + extension);
  fuzzsupport::WriteFile(file, data, size);
  // A decoder that hangs is stopped well inside the fuzzer's own time-out,
  // so that the program's handling of it is what gets tested.
  const image::ScopedDecodeTimeLimit limit(std::chrono::seconds(4));
  image::State state;
  shell::PageGeometry page;
  const image::LoadOutcome outcome =
      image::LoadImageFile("\"" + file.string() + "\"", Inputs(size ? data[size - 1] : 0), state, page);
  if (outcome.path.empty()) {
    QLM_FUZZ_CHECK(!outcome.messages.empty());
  } else {
    QLM_FUZZ_CHECK(outcome.path == file.string());
    const std::size_t pixels = static_cast<std::size_t>(state.loadedWidthPx) * state.loadedHeightPx;
    QLM_FUZZ_CHECK(pixels > 0);
    if (state.gridsHoldPicture) {
      QLM_FUZZ_CHECK(state.pixelGrid.cells.size() == pixels && state.previewGrid.cells.size() == pixels);
    } else {
      QLM_FUZZ_CHECK(state.imagePixels.size() == pixels * 5);
    }
  }
  return 0;
}
