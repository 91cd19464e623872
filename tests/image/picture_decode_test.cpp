// Damaged and unusual pictures through the real load path: each loads, or
// gives its message within the time limit, and the program and the picture
// loaded before come through unharmed.
#include "image/loading/image_header_size.h"
#include "image/loading/load_image_file.h"
#include "image/loading/picture_decode.h"
#include "image_test_support.h"
#include "picture_builders.h"
#include "support/thread_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

using namespace image;
using imagetest::Fixture;
using picturetest::Bytes;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::vector<std::vector<std::string>> kPicture = {{"MY", "CY", "CM"}, {"", "CMY", "C"}};

class PictureDecodeTest : public ::testing::Test {
protected:
  imagetest::ProfileFolders folders;
  State state;
  shell::PageGeometry page;
  PrepareInputs in = imagetest::DefaultInputs();

  std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
    const auto p = folders.root() / name;
    imagetest::WriteBytes(p, bytes);
    return p;
  }
  LoadOutcome Load(const std::filesystem::path& p) { return LoadImageFile(p.string(), in, state, page); }

  // What a failed load must leave: one error box, no path, and the picture
  // loaded before exactly as it was. False when there is not exactly one
  // message to look at further.
  bool ExpectRefusedAndIntact(const LoadOutcome& out, const State& before) {
    EXPECT_TRUE(out.path.empty());
    EXPECT_EQ(out.messages.size(), 1u);
    if (out.messages.size() == 1) {
      EXPECT_EQ(out.messages[0].icon, MessageIcon::Error);
    }
    EXPECT_EQ(state.imagePixels, before.imagePixels);
    EXPECT_EQ(state.pixelGrid.cells.size(), before.pixelGrid.cells.size());
    EXPECT_TRUE(std::equal(state.pixelGrid.cells.begin(), state.pixelGrid.cells.end(), before.pixelGrid.cells.begin(),
                           before.pixelGrid.cells.end(), [](const InkPixel& a, const InkPixel& b) {
                             return a.c == b.c && a.m == b.m && a.y == b.y && a.k == b.k && a.a == b.a;
                           }));
    EXPECT_EQ(state.imagePath, before.imagePath);
    EXPECT_EQ(state.loadedWidthPx, before.loadedWidthPx);
    EXPECT_EQ(state.naturalWidthPt, before.naturalWidthPt);
    EXPECT_TRUE(state.imageLoaded);
    return out.messages.size() == 1;
  }
};

// Survives: the file loads or is refused, the program going on either way
// (these crash the library only with some heaps the child inherits).
enum class Expect { Loads, Damaged, Refused, Survives };

struct Case {
  std::string name;
  Bytes bytes;
  Expect expect;
  float dpi = 0; // for files that load: the resolution they give
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const auto png = picturetest::PngWithAncillaryChunks();
  cases.push_back({"ancillary.png", png.bytes, Expect::Loads, 300});
  // Cut after each chunk before the image data: the library would stop on
  // some with its own error and wait for ever on others (the cut after the
  // chromaticity chunk); all are refused as damaged before it sees them.
  for (std::size_t i = 0; i < png.boundaries.size(); ++i)
    cases.push_back({"cut" + std::to_string(i) + ".png", Bytes(png.bytes.begin(), png.bytes.begin() + png.boundaries[i]),
                     Expect::Damaged});
  for (const char* f : {"crash-mutated.gif", "crash-mutated.tif"})
    cases.push_back({f, imagetest::ReadBytes(Fixture(f)), Expect::Survives});
  cases.push_back({"v5.bmp", picturetest::NewStyleBmp(124, 32), Expect::Loads, 72});
  cases.push_back({"v4.bmp", picturetest::NewStyleBmp(108, 24), Expect::Loads, 72});
  cases.push_back({"os2.bmp", picturetest::Os2Bmp(), Expect::Loads, 150});
  cases.push_back({"stray.jpg", picturetest::WithStrayBytesAfterFirstSegment(imagetest::ReadBytes(Fixture("rgb3x2.jpg"))),
                   Expect::Loads, 72});
  cases.push_back({"big.tif", picturetest::Tiff(true, 200, 2), Expect::Loads, 300}); // the classic reader finds none
  cases.push_back({"centimetres.tif", picturetest::Tiff(false, 118, 3), Expect::Loads, 299.72f});
  cases.push_back({"inches.tif", picturetest::Tiff(false, 118, 2), Expect::Loads, 118});
  return cases;
}

TEST_F(PictureDecodeTest, EachFileLoadsOrGivesItsMessageInTime) {
  const milliseconds limit(1500);
  ScopedDecodeTimeLimit shorter(limit);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(Load(Fixture("rgb3x2.psd")).path.empty());
    const State before = state;
    const auto path = Write(c.name, c.bytes);
    const auto start = Clock::now();
    const auto out = Load(path);
    EXPECT_LT(Clock::now() - start, limit + milliseconds(1500));
    if (c.expect == Expect::Survives && !out.path.empty()) {
      EXPECT_TRUE(out.messages.empty());
      EXPECT_TRUE(state.imageLoaded);
      continue;
    }
    if (c.expect == Expect::Loads) {
      ASSERT_FALSE(out.path.empty()) << (out.messages.empty() ? "" : out.messages[0].text);
      EXPECT_TRUE(out.messages.empty());
      EXPECT_EQ(state.loadedWidthPx, 3);
      EXPECT_EQ(state.loadedHeightPx, 2);
      if (c.name != "stray.jpg") { // lossy: only the size is certain
        EXPECT_EQ(imagetest::Printed(state, false), kPicture);
      }
      EXPECT_NEAR(state.naturalWidthPt, 3 * 72 / c.dpi, 1e-3);
      continue;
    }
    if (!ExpectRefusedAndIntact(out, before)) continue;
    if (c.expect == Expect::Damaged) {
      EXPECT_EQ(out.messages[0].text, DamagedFileMessage(path.string()));
      EXPECT_NE(out.messages[0].text.find(c.name), std::string::npos);
    }
  }
}

// A decoder that crashes outright takes only its child process down: the
// load says the file is damaged and the picture before stays.
TEST_F(PictureDecodeTest, ACrashingDecoderIsReportedAsDamaged) {
  ASSERT_FALSE(Load(Fixture("rgb3x2.png")).path.empty());
  const State before = state;
  const auto path = Write("camera.gif", imagetest::ReadBytes(Fixture("rgb3x2.gif")));
  const ScopedDecodeCrash crash;
  const auto out = Load(path);
  if (!ExpectRefusedAndIntact(out, before)) return;
  EXPECT_EQ(out.messages[0].text, DamagedFileMessage(path.string()));
}

// Under a per-user process limit the decode child cannot start: the load
// says so once, in words of its own (not as a lack of memory), and the
// picture loaded before stays exactly as it was.
TEST_F(PictureDecodeTest, ADecodeThatCannotStartSaysSoAndChangesNothing) {
  const auto path = Write("small.png", imagetest::ReadBytes(Fixture("rgb3x2.png")));
  ASSERT_FALSE(Load(Fixture("rgb3x2.psd")).path.empty());
  const testsupport::LimitedRun run = testsupport::RunUnderThreadLimit(0, [&] {
    const State before = state;
    const auto out = Load(path);
    if (!out.path.empty()) return std::string("loaded");
    if (!out.notStarted || out.damaged || out.closeProgram) return std::string("not told apart");
    const bool intact = state.imageLoaded && state.imagePath == before.imagePath &&
                        state.imagePixels == before.imagePixels && state.loadedWidthPx == before.loadedWidthPx &&
                        state.pixelGrid.cells.size() == before.pixelGrid.cells.size() &&
                        imagetest::Printed(state, false) == kPicture;
    if (!intact) return std::string("the picture before changed");
    return out.messages.size() == 1 ? out.messages[0].text : std::to_string(out.messages.size()) + " messages";
  });
  if (!run.limited && !run.why.empty()) GTEST_SKIP() << "no process limit here: " << run.why;
  EXPECT_TRUE(run.exitedCleanly) << "wait status " << run.status;
  EXPECT_EQ(run.output, NotStartedMessage(path.string()));
  EXPECT_NE(run.output.find("small.png"), std::string::npos);
}

struct PngChunk {
  std::string kind;
  std::size_t start = 0, end = 0; // from its length field to past its CRC
};

std::vector<PngChunk> ChunksOf(const Bytes& png) {
  std::vector<PngChunk> chunks;
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::size_t length = std::size_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8), at, at + 12 + length});
    at += 12 + length;
  }
  return chunks;
}

// PNGs as ImageMagick and Pillow write them (tests/fixtures/image/png), cut
// short before their image data as a broken download leaves them: after
// each chunk, inside each, between a chunk's length and its name, or with
// the image data missing. Each is refused as damaged by the check before the
// decode: no decode is even tried (one would report that it could not start).
TEST_F(PictureDecodeTest, PngsCutBeforeTheirImageDataAreRefusedBeforeAnyDecode) {
  struct Cut {
    std::string name;
    Bytes bytes;
  };
  std::vector<Cut> cuts, decoded;
  for (const std::string writer : {"imagemagick.png", "pillow.png"}) {
    const Bytes whole = imagetest::ReadBytes(Fixture("png/" + writer));
    const auto chunks = ChunksOf(whole);
    const auto upTo = [&](std::size_t end) { return Bytes(whole.begin(), whole.begin() + end); };
    Bytes withoutData = upTo(8);
    for (const PngChunk& c : chunks) {
      if (c.kind != "IDAT") withoutData.insert(withoutData.end(), whole.begin() + c.start, whole.begin() + c.end);
    }
    cuts.push_back({writer + " without its image data", withoutData});
    for (const PngChunk& c : chunks) {
      const std::string at = writer + " " + c.kind;
      if (c.kind == "IDAT") { // from here on the library stops at once on its own
        decoded.push_back({at + " begun", upTo(c.start + 8)});
        decoded.push_back({at + " cut inside", upTo((c.start + c.end) / 2)});
        decoded.push_back({"whole " + writer, whole});
        break;
      }
      if (c.kind != "IHDR") cuts.push_back({at + " cut inside", upTo((c.start + c.end) / 2)});
      cuts.push_back({"after " + at, upTo(c.end)});
      cuts.push_back({"after " + at + " and a length", upTo(c.end + 4)});
    }
  }
  for (const std::string kind : {"tRNS", "cHRM", "bKGD", "tEXt"}) { // the writers wrote them all
    EXPECT_TRUE(std::any_of(cuts.begin(), cuts.end(), [&](const Cut& c) { return c.name.ends_with(kind); })) << kind;
  }
  ASSERT_FALSE(Load(Fixture("rgb3x2.psd")).path.empty());
  {
    const ScopedDecodeStartFailure noDecode;
    for (const Cut& c : cuts) {
      SCOPED_TRACE(c.name);
      EXPECT_FALSE(PictureDataPresent(ImageFileType::Png, c.bytes));
      const State before = state;
      const auto path = Write("download.png", c.bytes);
      const auto out = Load(path);
      EXPECT_TRUE(out.damaged);
      if (ExpectRefusedAndIntact(out, before)) {
        EXPECT_EQ(out.messages[0].text, DamagedFileMessage(path.string()));
      }
    }
  }
  // Files that reach their image data go to the decoder, which loads the
  // whole ones and refuses the rest at once.
  for (const Cut& c : decoded) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(PictureDataPresent(ImageFileType::Png, c.bytes));
    const auto start = Clock::now();
    const auto out = Load(Write("download.png", c.bytes));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    if (c.name.starts_with("whole")) {
      EXPECT_FALSE(out.path.empty());
      EXPECT_EQ(imagetest::Printed(state, false), kPicture);
    } else {
      EXPECT_TRUE(out.path.empty());
      EXPECT_FALSE(out.damaged);
      EXPECT_EQ(out.messages.size(), 1u);
    }
  }
}

// Flip reaches the BMP reader too: the V5 picture arrives bottom row first.
TEST_F(PictureDecodeTest, NewStyleBmpFollowsFlip) {
  in.flip = true;
  ASSERT_FALSE(Load(Write("v5.bmp", picturetest::NewStyleBmp(124, 32))).path.empty());
  const std::vector<std::vector<std::string>> turned = {{"C", "CMY", ""}, {"CM", "CY", "MY"}};
  EXPECT_EQ(imagetest::Printed(state, false), turned);
}

// The library's own errors still reach the user as its texts.
TEST_F(PictureDecodeTest, LibraryErrorsKeepTheirTexts) {
  ASSERT_FALSE(Load(Fixture("rgb3x2.png")).path.empty());
  const State before = state;
  auto bmp = picturetest::NewStyleBmp(124, 32);
  bmp[14] = 64; // an information header of a size no reader knows
  const auto out = Load(Write("odd.bmp", bmp));
  if (ExpectRefusedAndIntact(out, before)) {
    EXPECT_EQ(out.messages[0].text, "INVALID FILE HEADER");
  }
  const auto cut = picturetest::PngWithAncillaryChunks();
  // Cut inside its image data: the library stops on it with its own error.
  const auto cutOut = Load(Write("cut.png", Bytes(cut.bytes.begin(), cut.bytes.begin() + cut.boundaries.back() + 20)));
  if (ExpectRefusedAndIntact(cutOut, before)) {
    EXPECT_EQ(cutOut.messages[0].text, "LIB PNG ERROR");
  }
}

// A few hundred mutations of each format's file through the load path, each
// with a short limit: the process survives every one, and every refusal
// leaves the picture before it intact.
TEST_F(PictureDecodeTest, MutationLoopSurvivesEveryFile) {
  const milliseconds limit(700);
  ScopedDecodeTimeLimit shorter(limit);
  struct Seed { std::string name; Bytes bytes; };
  std::vector<Seed> seeds;
  for (const char* f : {"rgb3x2.png", "rgb3x2.jpg", "rgb3x2.gif", "rgb3x2.tif", "rgb3x2.bmp", "rgb3x2.psd"})
    seeds.push_back({f, imagetest::ReadBytes(Fixture(f))});
  seeds.push_back({"v5.bmp", picturetest::NewStyleBmp(124, 32)});
  seeds.push_back({"ancillary.png", picturetest::PngWithAncillaryChunks().bytes});
  std::mt19937 rng(13);
  int files = 0, loaded = 0, refused = 0, killed = 0;
  const auto loopStart = Clock::now();
  for (const Seed& seed : seeds) {
    const ImageFileType type = ImageFileTypeFromName(seed.name);
    for (int round = 0; round < 150; ++round) {
      Bytes b = seed.bytes;
      const int edits = 1 + int(rng() % 4);
      for (int e = 0; e < edits; ++e) {
        const std::size_t at = rng() % b.size();
        switch (rng() % 3) {
        case 0: b[at] ^= std::uint8_t(1u << (rng() % 8)); break;
        case 1: b[at] = std::uint8_t(rng()); break;
        default: b[at] = (rng() % 2) ? 0xFF : 0x00; break;
        }
      }
      if (rng() % 4 == 0) b.resize(1 + rng() % b.size());
      // Pictures announced as huge would only measure the colour conversion.
      const auto size = ReadHeaderSize(type, b);
      if (size && size->width * size->height > 1'000'000) continue;
      SCOPED_TRACE(seed.name + " round " + std::to_string(round));
      const State before = state;
      const auto start = Clock::now();
      const auto out = Load(Write("mutated" + std::filesystem::path(seed.name).extension().string(), b));
      const auto took = Clock::now() - start;
      ++files;
      if (!out.path.empty()) {
        ++loaded;
        EXPECT_GE(state.pixelGrid.columns, state.loadedWidthPx);
        EXPECT_GE(state.pixelGrid.rows, state.loadedHeightPx);
        EXPECT_EQ(state.previewGrid.cells.size(), state.pixelGrid.cells.size());
        continue;
      }
      (took >= limit ? killed : refused) += 1;
      EXPECT_LT(took, limit + milliseconds(3000));
      if (before.imageLoaded) {
        ExpectRefusedAndIntact(out, before);
      } else {
        EXPECT_EQ(out.messages.size(), 1u);
        EXPECT_FALSE(state.imageLoaded);
      }
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - loopStart).count();
  std::printf("mutation loop: %d files, %d loaded, %d refused, %d killed on the limit, %.1f s\n", files, loaded,
              refused, killed, seconds);
  RecordProperty("files", files);
  RecordProperty("loaded", loaded);
  RecordProperty("refused", refused);
  RecordProperty("killed", killed);
}

} // namespace
