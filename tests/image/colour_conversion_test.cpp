#include "image/colour/colour_conversion.h"
#include "image/colour/icc_profiles.h"
#include "image/grids/image_grids.h"
#include "image/loading/prepare_loaded_image.h"
#include "image_test_support.h"
#include "platform/parallel_rows.h"
#include "support/child_check.h"
#include "support/guarded_fifo.h"
#include "support/thread_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <unistd.h>

using namespace image;

namespace {

class ProfilesTest : public ::testing::Test {
protected:
  imagetest::ProfileFolders folders;
};

TEST_F(ProfilesTest, LookupOrderAndNoCurrentFolder) {
  // The shipped ones in the program's profiles folder.
  EXPECT_EQ(ResolveProfilePath("", kDefaultOutputProfile), folders.program() / "profiles" / "OKC711P2.ICM");
  EXPECT_EQ(ResolveProfilePath("sRGB.icm", kDefaultInputProfile), folders.program() / "profiles" / "sRGB.icm");

  // A user's own profile in the per-user folder, found by its bare name.
  std::filesystem::create_directories(folders.user() / "profiles");
  std::filesystem::copy_file(folders.program() / "profiles" / "sRGB.icm", folders.user() / "profiles" / "mine.icc");
  EXPECT_EQ(ResolveProfilePath("mine.icc", kDefaultInputProfile), folders.user() / "profiles" / "mine.icc");

  // A full path is taken as chosen, wherever it is.
  const auto chosen = folders.root() / "elsewhere.icm";
  std::filesystem::copy_file(folders.program() / "profiles" / "sRGB.icm", chosen);
  EXPECT_EQ(ResolveProfilePath(chosen.string(), kDefaultInputProfile), chosen);
  EXPECT_FALSE(ResolveProfilePath((folders.root() / "gone.icm").string(), kDefaultInputProfile));

  // A profile in the current folder only is not found.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(folders.root());
  EXPECT_FALSE(ResolveProfilePath("elsewhere.icm", kDefaultInputProfile));
  std::filesystem::current_path(cwd);
}

// Converts single pixels through the print direction.
std::array<int, 5> ToInk(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  std::vector<std::uint8_t> px = {r, g, b, a, 0};
  const auto out = ConvertImageToCmyk(px, 1, 1, {}, {});
  EXPECT_TRUE(out.ok) << out.detail;
  return {px[0], px[1], px[2], px[3], px[4]};
}

TEST_F(ProfilesTest, ShippedProfilesConvertKnownColours) {
  const auto white = ToInk(255, 255, 255, 255);
  EXPECT_LE(white[0] + white[1] + white[2] + white[3], 4);
  const auto black = ToInk(0, 0, 0, 255);
  EXPECT_GE(black[3], 200);
  EXPECT_GE(black[0] + black[1] + black[2], 600);
  const auto red = ToInk(255, 0, 0, 255);
  EXPECT_LT(red[0], 30);
  EXPECT_GT(red[1], 220);
  EXPECT_GT(red[2], 220);
  const auto grey = ToInk(128, 128, 128, 0); // transparent pixels still get inks
  EXPECT_NEAR(grey[0], grey[1], 3);
  EXPECT_NEAR(grey[1], grey[2], 3);
  EXPECT_GT(grey[0] + grey[3], 100);
  EXPECT_EQ(grey[4], 0);
}

// The in-place rewrite of a picture larger than one chunk gives exactly what
// converting each pixel into a separate buffer gives.
TEST_F(ProfilesTest, InPlaceConversionMatchesASeparateBuffer) {
  const int w = 301, h = 257;
  const std::size_t n = std::size_t(w) * h;
  std::vector<std::uint8_t> px(n * 5, 0);
  std::mt19937 rng(7);
  for (std::size_t i = 0; i < n * 4; ++i) px[i] = std::uint8_t(rng());
  const std::vector<std::uint8_t> rgba(px.begin(), px.begin() + n * 4);

  std::string error;
  const ColourTransform t = ColourTransform::Open({}, true, error);
  ASSERT_TRUE(t) << error;
  std::vector<std::uint8_t> cmyk(n * 4);
  cmsDoTransform(t.get(), rgba.data(), cmyk.data(), cmsUInt32Number(n));

  int last = -1;
  bool rising = true;
  ConvertPixelsToCmyk(t, px, w, h, [&](int v) { rising = rising && v >= last; last = v; });
  EXPECT_TRUE(rising);
  EXPECT_EQ(last, 100);
  for (std::size_t i = 0; i < n; ++i) {
    for (int c = 0; c < 4; ++c) ASSERT_EQ(px[5 * i + c], cmyk[4 * i + c]) << i;
    ASSERT_EQ(px[5 * i + 4], rgba[4 * i + 3]) << i;
  }
}

// Colours the converter remembers come out exactly as the library converts
// them alone: a picture of few colours, many sharing a place in its memory,
// black and white among them, in a random order.
TEST_F(ProfilesTest, RememberedColoursGiveTheLibrarysOwnResult) {
  std::string error;
  const ColourTransform t = ColourTransform::Open({}, true, error);
  ASSERT_TRUE(t) << error;
  std::mt19937 rng(11);
  std::vector<std::array<std::uint8_t, 3>> palette = {{0, 0, 0}, {255, 255, 255}, {0, 0, 1}, {1, 0, 0}};
  while (palette.size() < 3000) palette.push_back({std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng())});
  const std::size_t n = 20011; // several chunks and a part of one
  std::vector<std::uint8_t> rgba(n * 4);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& colour = palette[rng() % (i < 5000 ? 40 : palette.size())]; // long runs of few colours first
    std::copy(colour.begin(), colour.end(), rgba.begin() + std::ptrdiff_t(4 * i));
    rgba[4 * i + 3] = std::uint8_t(i);
  }
  std::vector<std::uint8_t> alone(n * 4);
  for (std::size_t i = 0; i < n; ++i) cmsDoTransform(t.get(), &rgba[4 * i], &alone[4 * i], 1);

  for (std::size_t memory : {std::size_t{100}, n}) { // the smallest memory and a larger one
    SCOPED_TRACE(memory);
    InkConverter converter(t, memory);
    std::vector<std::uint8_t> cmyk(n * 4), ink(n * 5);
    converter.ToCmyk(rgba.data(), cmyk.data(), n);
    EXPECT_TRUE(cmyk == alone);
    converter.ToInk(rgba.data(), ink.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      for (int c = 0; c < 4; ++c) ASSERT_EQ(ink[5 * i + c], alone[4 * i + c]) << i;
      ASSERT_EQ(ink[5 * i + 4], rgba[4 * i + 3]) << i;
    }
  }
}

// A picture as a camera gives it: smooth gradients in every channel, a sky
// whose blue changes while red and green stay, flat patches that repeat and
// a little noise. Many colours differ in one channel only.
std::vector<std::uint8_t> PhotoLikePicture(int w, int h) {
  std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
  std::mt19937 rng(5);
  const auto clamp = [](double v) { return std::uint8_t(std::clamp(v, 0.0, 255.0)); };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
      const int noise = int(rng() % 5) - 2;
      if (y < h / 3) { // sky
        p[0] = clamp(60 + y / 4), p[1] = clamp(110 + y / 5), p[2] = clamp(170 + x * 70.0 / w + noise);
      } else if (y < 2 * h / 3) { // a lit surface
        p[0] = clamp(128 + 100 * std::sin(x / 37.0 + y / 53.0) + noise);
        p[1] = clamp(128 + 90 * std::cos(x / 29.0 - y / 41.0));
        p[2] = clamp(128 + 80 * std::sin((x + y) / 61.0) + noise);
      } else { // patches of a few colours
        const int patch = (x / 32 + y / 32) % 6;
        p[0] = clamp(40 * patch), p[1] = clamp(200 - 30 * patch), p[2] = clamp(90 + 20 * patch + noise % 2);
      }
      p[3] = 255;
    }
  }
  return rgba;
}

// Such a picture comes out, byte for byte, as the library makes each pixel
// alone: through one converter that sees all of it (as one thread's share
// of a large photo does, long enough to look its colours up again), and in
// the grids whichever way the load converts (into the picture's own buffer,
// or row by row straight into the grids).
TEST_F(ProfilesTest, APhotoComesOutAsTheLibraryConvertsEachPixel) {
  const int w = 640, h = 480;
  const std::vector<std::uint8_t> rgba = PhotoLikePicture(w, h);
  const std::size_t n = std::size_t(w) * h;
  std::string error;
  const ColourTransform t = ColourTransform::Open({}, true, error);
  ASSERT_TRUE(t) << error;
  std::vector<std::uint8_t> alone(n * 4);
  for (std::size_t i = 0; i < n; ++i) cmsDoTransform(t.get(), &rgba[4 * i], &alone[4 * i], 1);

  InkConverter converter(t, n);
  std::vector<std::uint8_t> cmyk(n * 4);
  converter.ToCmyk(rgba.data(), cmyk.data(), n);
  std::size_t wrongBytes = 0;
  for (std::size_t i = 0; i < n * 4; ++i) wrongBytes += cmyk[i] != alone[i];
  EXPECT_EQ(wrongBytes, 0u) << "of " << n * 4 << " ink bytes";

  for (const auto after : {PixelsAfterPrepare::Kept, PixelsAfterPrepare::GivenBack}) {
    SCOPED_TRACE(after == PixelsAfterPrepare::Kept ? "converted in the picture" : "converted into the grids");
    State s;
    shell::PageGeometry page;
    s.imagePixels = rgba;
    PrepareLoadedImage(s, page, {w, h, 300, 300, 2}, imagetest::DefaultInputs(), t, after);
    ASSERT_EQ(s.loadedWidthPx, w);
    std::size_t wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* ink = &alone[(std::size_t(y) * w + x) * 4];
        const InkPixel& cell = s.pixelGrid.At(s.gridsReversed ? w - 1 - x : x, y);
        const InkPixel want{FoldBlack(ink[0], ink[3]), FoldBlack(ink[1], ink[3]), FoldBlack(ink[2], ink[3]), ink[3], 255};
        wrong += cell.c != want.c || cell.m != want.m || cell.y != want.y || cell.k != want.k || cell.a != want.a;
      }
    }
    EXPECT_EQ(wrong, 0u) << "of " << w * h << " pixels";
  }
}

TEST_F(ProfilesTest, FailuresReportTheirTexts) {
  std::vector<std::uint8_t> px = {1, 2, 3, 4, 0};
  const auto out = ConvertImageToCmyk(px, 1, 1, {"", "absent.icc"}, {});
  EXPECT_FALSE(out.ok);
  EXPECT_TRUE(out.loadDefaultSettings);
  EXPECT_TRUE(px.empty());
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].textNumber, 134);
  EXPECT_NE(out.detail.find("absent.icc"), std::string::npos);

  // A file that is no profile: the library's complaint ends in the detail.
  imagetest::WriteBytes(folders.user() / "junk.icc", std::vector<std::uint8_t>(300, 0x41));
  std::vector<std::uint8_t> px2 = {1, 2, 3, 4, 0};
  const auto junk = ConvertImageToCmyk(px2, 1, 1, {"junk.icc", ""}, {});
  EXPECT_FALSE(junk.ok);
  EXPECT_NE(junk.detail.find("junk.icc"), std::string::npos);
}

// A converter that runs out of memory on a started thread: the conversion
// fails with the memory message and the program is to close; the picture is
// emptied. In a child, so that an abort fails only this test.
TEST_F(ProfilesTest, AConversionThatRunsOutOfMemoryOnAThreadSaysSo) {
  const testsupport::ThreadsVariable threads(4);
  const testsupport::ChildCheck run = testsupport::RunCheckInChild([] { return std::string(); }, [] {
    const int w = 400, h = 300;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 5, 128);
    const platform::ScopedWorkerFailure fail;
    const auto out = ConvertImageToCmyk(px, w, h, {}, {});
    std::string told = out.ok ? "ok" : "failed";
    for (const auto& m : out.messages) told += "|" + m.text;
    if (out.closeProgram) told += "|close";
    return told + (px.empty() ? "|emptied" : "|kept") + (fail.failed() == 1 ? "" : "|no worker failed");
  });
  EXPECT_TRUE(run.exitedCleanly) << "wait status " << run.status;
  EXPECT_EQ(run.output, "failed|" + OutOfMemoryMessage().text + "|close|emptied");
}

TEST_F(ProfilesTest, PreviewTransformBackToScreen) {
  std::vector<std::uint8_t> data = {0, 0, 0, 0, 255, 255, 255, 255, 229, 7, 0, 247, 249, 0, 9};
  ASSERT_TRUE(TransformPreviewToScreen(data, 3, 1, {}).ok);
  ASSERT_EQ(data.size(), 12u);
  EXPECT_GE(data[0], 250); // white: B, G, R high
  EXPECT_GE(data[2], 250);
  EXPECT_EQ(data[3], 0);
  EXPECT_LE(data[4] + data[5] + data[6], 15); // black
  EXPECT_GT(data[10], 230);                   // red in R
  EXPECT_LT(data[8], 30);
  EXPECT_EQ(data[11], 0);

  std::vector<std::uint8_t> kept = {1, 2, 3, 4, 5};
  const auto out = TransformPreviewToScreen(kept, 1, 1, {"absent.icm", ""});
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.messages.at(0).textNumber, 133);
  EXPECT_EQ(kept, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
}

} // namespace

// A chosen profile that is not a regular file is not found, at once.
TEST_F(ProfilesTest, AProfileThatIsNotARegularFileIsNotFoundAtOnce) {
  const testsupport::NotRegularFiles paths(folders.root(), "chosen.icc");
  ASSERT_TRUE(paths.made());
  for (const auto& chosen : paths.paths()) {
    SCOPED_TRACE(chosen.string());
    std::string error;
    const auto took = testsupport::TimeOf([&] {
      EXPECT_FALSE(ColourTransform::Open({chosen.string(), ""}, true, error));
    });
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(error, "ICC profile not found: " + chosen.string());
  }
}

// Found as a profile and then swapped for a FIFO before it is read: the
// read is refused instead of waiting for the FIFO's writer.
TEST_F(ProfilesTest, AProfileSwappedForAFifoIsNeverWaitedOn) {
  const auto chosen = folders.root() / "chosen.icc";
  const testsupport::SwappingPath swapping(chosen, folders.program() / "profiles" / "sRGB.icm");
  for (int i = 0; i < 100; ++i) {
    std::string error;
    const auto took = testsupport::TimeOf([&] { ColourTransform::Open({chosen.string(), ""}, true, error); });
    ASSERT_LT(took, std::chrono::seconds(1)) << "call " << i;
    if (!error.empty()) {
      EXPECT_TRUE(error.starts_with("ICC profile ")) << error;
    }
  }
}
