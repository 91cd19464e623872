// A picture file loaded the way the window loads it: LoadImageFile on a
// file of that name, with the shipped profiles, through decoding, the pixel
// copy and the whole preparation. Whatever the bytes - a file the image
// library itself crashes or hangs on included - the program survives, and
// the load either fails with its messages or yields a picture whose buffers
// match its size.
#include "fuzz_support.h"
#include "image_type_of.h"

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
