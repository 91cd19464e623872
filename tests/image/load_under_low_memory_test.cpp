// Loads that run out of memory, in the decode or in the preparation's row
// workers: each ends with the picture or with a message about memory, never
// with an abort and never as a damaged file. Each load runs in a child
// process of its own, so that an abort fails the test, not the test program.
#include "image/grids/image_grids.h"
#include "image/loading/image_library.h"
#include "image/loading/load_image_file.h"
#include "image_test_support.h"
#include "platform/parallel_rows.h"
#include "support/memory_limit.h"
#include "support/thread_limit.h"

#include <gtest/gtest.h>

#include <IL/il.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace image;

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// A picture whose colours change from pixel to pixel, as a photo's do, so
// the colour memory of the conversion is used, written by the image library
// as `type` (IL_PNG, IL_JPG). Empty when the library cannot write it.
std::vector<std::uint8_t> PhotoFile(int width, int height, ILenum type) {
  InitImageLibrary();
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF);
    }
  }
  LibraryImage image;
  std::vector<std::uint8_t> file;
  if (!ilTexImage(width, height, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data())) return file;
  const ILuint size = ilSaveL(type, nullptr, 0); // the size it needs
  if (size == 0) return file;
  file.resize(size);
  file.resize(ilSaveL(type, file.data(), size));
  ClearImageLibraryErrors();
  return file;
}

class LoadUnderLowMemoryTest : public ::testing::Test {
protected:
  imagetest::ProfileFolders folders;
  State state;
  shell::PageGeometry page;
  PrepareInputs in = imagetest::DefaultInputs();

  std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto p = folders.root() / name;
    imagetest::WriteBytes(p, bytes);
    return p;
  }

  // What a load came to, in a word: "picture", or its messages; a load that
  // failed must leave no picture half made.
  std::string LoadAndTell(const std::filesystem::path& path) {
    const LoadOutcome out = LoadImageFile(path.string(), in, state, page);
    if (!out.path.empty()) return out.messages.empty() && state.imageLoaded ? "picture" : "picture with messages";
    std::string told;
    for (const UserMessage& m : out.messages) told += m.text + "|";
    if (out.closeProgram) told += "close|";
    const bool halfMade = state.imageLoaded || !state.pixelGrid.cells.empty() || !state.imagePixels.empty();
    return halfMade ? told + "half made" : told;
  }
};

// The words of a load that ran out of memory after the picture was taken
// over: the program's memory message, and it closes.
std::string OutOfMemoryTold() { return OutOfMemoryMessage().text + "|close|"; }

// A started thread that runs out of memory in its rows, in either row pass
// of the preparation (the transparency test; the colour conversion into the
// grids, whose converters allocate on the threads), ends the load with the
// memory message; no picture is left half made.
TEST_F(LoadUnderLowMemoryTest, AWorkerThatRunsOutOfMemoryEndsTheLoadWithTheMessage) {
  const auto path = Write("photo.png", PhotoFile(400, 300, IL_PNG));
  const testsupport::ThreadsVariable threads(4); // the rows go to started threads
  for (const int pass : {1, 2}) {
    SCOPED_TRACE("row pass " + std::to_string(pass));
    const testsupport::ChildCheck run = testsupport::RunCheckInChild([] { return std::string(); }, [&] {
      const platform::ScopedWorkerFailure fail(pass);
      const std::string told = LoadAndTell(path);
      return fail.failed() == 1 ? told : "no worker failed: " + told;
    });
    EXPECT_TRUE(run.exitedCleanly) << "wait status " << run.status;
    EXPECT_EQ(run.output, OutOfMemoryTold());
  }
}

// A load under address-space limits from far too little to enough (as
// `ulimit -v` sets them): each ends with the picture or a message about
// memory, never with an abort, and never says that the file is damaged.
// The limits rise in steps of 4 MiB until the picture loads, then the last
// step is gone through again in steps of 256 KiB, where the row workers'
// own allocations are the first to fail.
TEST_F(LoadUnderLowMemoryTest, UnderARangeOfMemoryLimitsALoadEndsWithThePictureOrTheMemoryMessage) {
  if (!testsupport::kMemoryLimitWorks) GTEST_SKIP() << "no address-space limit under the sanitizers";
  const testsupport::ThreadsVariable threads(4);
  const std::string noMemory = ImageLibraryErrorText(IL_OUT_OF_MEMORY) + "|";
  for (const auto& [name, type] : {std::pair{"photo.png", IL_PNG}, std::pair{"photo.jpg", IL_JPG}}) {
    const auto path = Write(name, PhotoFile(1200, 900, type));
    // True when the load under `headroom` gave the picture.
    const auto loadsWith = [&](std::uint64_t headroom) {
      SCOPED_TRACE(std::string(name) + ", " + std::to_string(headroom / 1024) + " KiB left");
      const testsupport::MemoryLimitedRun run =
          testsupport::RunUnderMemoryLimit(headroom, [&] { return LoadAndTell(path); });
      EXPECT_TRUE(run.why.empty()) << run.why;
      EXPECT_TRUE(run.exitedCleanly) << "wait status " << run.status;
      EXPECT_TRUE(run.output == "picture" || run.output == OutOfMemoryTold() || run.output == noMemory)
          << run.output;
      return run.output == "picture";
    };
    std::uint64_t enough = 4 * kMiB;
    while (enough < 256 * kMiB && !loadsWith(enough) && !HasFailure()) enough += 4 * kMiB;
    if (HasFailure()) return;
    ASSERT_LT(enough, 256 * kMiB) << name << " never loads";
    // The heaps of earlier tests' threads serve what the limit refuses.
    if (enough == 4 * kMiB) GTEST_SKIP() << "room left by earlier tests in this program: run the test alone";
    for (std::uint64_t headroom = enough - 4 * kMiB; headroom < enough; headroom += kMiB / 4) loadsWith(headroom);
  }
}

} // namespace
