// CMYK JPEGs as ImageMagick writes them (Adobe's inverted CMYK, baseline and
// progressive, one with an embedded CMYK profile) load as the RGB picture
// they were made from, and print like it; their markers are read safely.
#include "image/loading/cmyk_jpeg_pixels.h"
#include "image/loading/jpeg_colour_markers.h"
#include "image/loading/load_image_file.h"
#include "image/loading/picture_decode.h"
#include "image/separation/separation.h"
#include "image_test_support.h"
#include "picture_builders.h"
#include "separation_fixture.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

using namespace image;
using picturetest::Bytes;

namespace {

std::filesystem::path CmykFixture(const std::string& name) { return imagetest::Fixture("cmyk_jpeg/" + name); }

// The offset of the marker of the first APP2 "ICC_PROFILE" segment after
// `from`; 0 when there is none.
std::size_t IccSegmentAt(const Bytes& jpeg, std::size_t from = 0) {
  const std::string kSignature("ICC_PROFILE", 12);
  const auto it = std::search(jpeg.begin() + from + 4, jpeg.end(), kSignature.begin(), kSignature.end());
  return it == jpeg.end() ? 0 : static_cast<std::size_t>(it - jpeg.begin()) - 4;
}

// The file with its one ICC segment split into `parts` segments, written in
// the order `order` gives (chunk numbers from 1), as writers split larger
// profiles.
Bytes SplitProfile(const Bytes& jpeg, int parts, const std::vector<int>& order) {
  const std::size_t at = IccSegmentAt(jpeg);
  const std::size_t length = jpeg[at + 2] << 8 | jpeg[at + 3];
  const Bytes profile(jpeg.begin() + at + 4 + 14, jpeg.begin() + at + 2 + length);
  const std::size_t piece = (profile.size() + parts - 1) / parts;
  Bytes out(jpeg.begin(), jpeg.begin() + at);
  for (int number : order) {
    const std::size_t from = std::min(profile.size(), piece * (number - 1));
    const std::size_t to = std::min(profile.size(), from + piece);
    Bytes segment = {0xFF, 0xE2};
    picturetest::Be(segment, 2 + 14 + (to - from), 2);
    picturetest::Append(segment, std::string("ICC_PROFILE", 12));
    segment.push_back(static_cast<std::uint8_t>(number));
    segment.push_back(static_cast<std::uint8_t>(parts));
    segment.insert(segment.end(), profile.begin() + from, profile.begin() + to);
    picturetest::Append(out, segment);
  }
  out.insert(out.end(), jpeg.begin() + at + 2 + length, jpeg.end());
  return out;
}

Bytes Decoded(ImageFileType type, const Bytes& file, bool flip) {
  DecodedPicture picture = DecodePicture(type, file, flip, 64 * 48);
  EXPECT_EQ(picture.report.status, DecodeStatus::Decoded);
  Bytes rgba;
  EXPECT_TRUE(picture.pixels.MoveTo(rgba));
  return rgba;
}

struct Difference {
  double mean = 0;
  int largest = 0;
};

// Over the colour bytes of two R, G, B, A pictures.
Difference ColourDifference(const Bytes& a, const Bytes& b) {
  Difference d;
  long long sum = 0, n = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (i % 4 == 3) continue;
    const int delta = std::abs(int(a[i]) - int(b[i]));
    sum += delta;
    ++n;
    d.largest = std::max(d.largest, delta);
  }
  d.mean = n ? double(sum) / double(n) : 0;
  return d;
}

struct CmykCase {
  const char* name;
  Bytes file;
  // JPEG's loss, and the profile's round trip, which is coarse near black
  // (its inks mix in linear light).
  double meanTolerance;
  int largestTolerance;
};

std::vector<CmykCase> CmykCases() {
  const Bytes icc = imagetest::ReadBytes(CmykFixture("photo64x48_cmyk_icc.jpg"));
  return {{"baseline", imagetest::ReadBytes(CmykFixture("photo64x48_cmyk.jpg")), 2, 24},
          {"progressive", imagetest::ReadBytes(CmykFixture("photo64x48_cmyk_prog.jpg")), 2, 24},
          {"embedded profile", icc, 3.5, 64},
          {"embedded profile in three segments, last first", SplitProfile(icc, 3, {3, 1, 2}), 3.5, 64}};
}

TEST(CmykJpegTest, DecodesToItsRgbOriginal) {
  for (const bool flip : {false, true}) {
    const Bytes original = Decoded(ImageFileType::Png, imagetest::ReadBytes(CmykFixture("photo64x48.png")), flip);
    ASSERT_EQ(original.size(), 64u * 48u * 4u);
    for (const CmykCase& c : CmykCases()) {
      SCOPED_TRACE(std::string(c.name) + (flip ? ", flipped" : ""));
      const Bytes rgba = Decoded(ImageFileType::Jpeg, c.file, flip);
      ASSERT_EQ(rgba.size(), original.size());
      for (std::size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 255) << "pixel " << i / 4;
      const Difference d = ColourDifference(rgba, original);
      EXPECT_LT(d.mean, c.meanTolerance);
      EXPECT_LT(d.largest, c.largestTolerance);
    }
  }
}

class VectorSink : public PixelSink {
public:
  bool Start(int, int) override { return true; }
  bool Write(const std::uint8_t* rgba, std::size_t bytes) override {
    pixels.insert(pixels.end(), rgba, rgba + bytes);
    return true;
  }
  Bytes pixels;
};

// Without a profile the inks are taken as the complement of the colour, as
// CMYK TIFF and PSD files come out of the image library; Adobe's marker
// means the bytes are stored inverted. Rows come out in the order asked for.
TEST(CmykJpegTest, WithoutAProfileTheInksAreTheComplementOfTheColour) {
  struct Case {
    std::array<std::uint8_t, 4> cmyk;
    std::array<std::uint8_t, 4> rgba;
  };
  const Case cases[] = {{{0, 0, 0, 0}, {255, 255, 255, 255}},   {{255, 0, 0, 0}, {0, 255, 255, 255}},
                        {{0, 255, 255, 128}, {127, 0, 0, 255}}, {{0, 0, 0, 255}, {0, 0, 0, 255}},
                        {{64, 128, 192, 32}, {167, 111, 55, 255}}};
  for (const bool adobe : {false, true}) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(std::string(adobe ? "inverted" : "plain") + (reverse ? ", rows reversed" : ""));
      Bytes stored, expected;
      for (const Case& c : cases) { // one pixel a row
        for (const std::uint8_t v : c.cmyk) stored.push_back(adobe ? 255 - v : v);
      }
      for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[reverse ? std::size(cases) - 1 - i : i];
        expected.insert(expected.end(), c.rgba.begin(), c.rgba.end());
      }
      JpegColourMarkers markers;
      markers.adobe = adobe;
      VectorSink sink;
      ASSERT_TRUE(WriteCmykJpegPixels(markers, stored.data(), 1, static_cast<int>(std::size(cases)), reverse, sink));
      EXPECT_EQ(sink.pixels, expected);
    }
  }
}

// A profile that cannot be used leaves the plain conversion: the file loads
// as it would without one. (Through the profile it looks clearly different.)
TEST(CmykJpegTest, AProfileThatCannotBeUsedLeavesThePlainConversion) {
  const Bytes icc = imagetest::ReadBytes(CmykFixture("photo64x48_cmyk_icc.jpg"));
  const std::size_t at = IccSegmentAt(icc);
  ASSERT_NE(at, 0u);
  const std::size_t length = icc[at + 2] << 8 | icc[at + 3];
  Bytes without(icc.begin(), icc.begin() + at);
  without.insert(without.end(), icc.begin() + at + 2 + length, icc.end());
  const Bytes plain = Decoded(ImageFileType::Jpeg, without, false);
  EXPECT_GT(ColourDifference(plain, Decoded(ImageFileType::Jpeg, icc, false)).mean, 10);

  // An sRGB profile in the place of the CMYK one.
  Bytes rgbProfile;
  {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    ASSERT_TRUE(cmsSaveProfileToMem(srgb, nullptr, &size));
    rgbProfile.resize(size);
    ASSERT_TRUE(cmsSaveProfileToMem(srgb, rgbProfile.data(), &size));
    cmsCloseProfile(srgb);
  }
  Bytes rgbSegment = {0xFF, 0xE2};
  picturetest::Be(rgbSegment, 2 + 14 + rgbProfile.size(), 2);
  picturetest::Append(rgbSegment, std::string("ICC_PROFILE", 12));
  rgbSegment.insert(rgbSegment.end(), {1, 1});
  picturetest::Append(rgbSegment, rgbProfile);
  Bytes withRgb(without.begin(), without.begin() + at);
  picturetest::Append(withRgb, rgbSegment);
  withRgb.insert(withRgb.end(), without.begin() + at, without.end());

  Bytes garbled = icc;
  for (std::size_t i = at + 4 + 14 + 128; i < at + 2 + length; ++i) garbled[i] = static_cast<std::uint8_t>(i * 7);
  Bytes headerless = icc; // the profile's signature "acsp" gone
  headerless[at + 4 + 14 + 36] = 'x';

  const std::pair<const char*, Bytes> cases[] = {{"garbled tags", garbled},
                                                 {"no profile signature", headerless},
                                                 {"an sRGB profile", withRgb},
                                                 {"one of two chunks", SplitProfile(icc, 2, {2})}};
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Decoded(ImageFileType::Jpeg, file, false), plain);
  }
}

TEST(JpegColourMarkersTest, ReadsWhatTheWritersPutThere) {
  const JpegColourMarkers rgb = ReadJpegColourMarkers(imagetest::ReadBytes(imagetest::Fixture("rgb3x2.jpg")));
  EXPECT_FALSE(rgb.adobe);

  for (const char* name : {"photo64x48_cmyk.jpg", "photo64x48_cmyk_prog.jpg"}) {
    SCOPED_TRACE(name);
    const JpegColourMarkers cmyk = ReadJpegColourMarkers(imagetest::ReadBytes(CmykFixture(name)));
    EXPECT_TRUE(cmyk.adobe);
    EXPECT_TRUE(cmyk.iccProfile.empty());
  }

  const Bytes icc = imagetest::ReadBytes(CmykFixture("photo64x48_cmyk_icc.jpg"));
  const JpegColourMarkers whole = ReadJpegColourMarkers(icc);
  ASSERT_GT(whole.iccProfile.size(), 128u);
  const ByteSpan profile(whole.iccProfile);
  const std::uint32_t declared = profile[0] << 24 | profile[1] << 16 | profile[2] << 8 | profile[3];
  EXPECT_EQ(declared, whole.iccProfile.size());
  EXPECT_EQ(std::string(profile.begin() + 36, profile.begin() + 40), "acsp");

  const struct {
    int parts;
    std::vector<int> order;
  } splits[] = {{3, {1, 2, 3}}, {3, {3, 1, 2}}, {5, {2, 4, 1, 5, 3}}, {1, {1}}};
  for (const auto& split : splits) {
    SCOPED_TRACE(split.parts);
    EXPECT_EQ(ReadJpegColourMarkers(SplitProfile(icc, split.parts, split.order)).iccProfile, whole.iccProfile);
  }
}

// Chunks that do not make one profile give none, and no length in the file
// can make the reader leave its bytes: every cut of the file reads either
// the whole profile or none.
TEST(JpegColourMarkersTest, BrokenChunksAndCutFilesGiveNoProfile) {
  const Bytes icc = imagetest::ReadBytes(CmykFixture("photo64x48_cmyk_icc.jpg"));
  const std::vector<std::uint8_t> whole = ReadJpegColourMarkers(icc).iccProfile;
  const Bytes split = SplitProfile(icc, 3, {1, 2, 3});
  const std::size_t second = IccSegmentAt(split, IccSegmentAt(split)); // the second chunk's segment
  const auto edited = [&split](std::size_t at, std::initializer_list<std::uint8_t> values) {
    Bytes b = split;
    std::copy(values.begin(), values.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  const std::pair<const char*, Bytes> cases[] = {
      {"a chunk missing", SplitProfile(icc, 3, {1, 3})},
      {"a chunk twice", SplitProfile(icc, 3, {1, 2, 2, 3})},
      {"chunk number 0", edited(second + 4 + 12, {0})},
      {"chunk number past the count", edited(second + 4 + 12, {4})},
      {"counts that differ", edited(second + 4 + 13, {4})},
      {"segment length 0", edited(second + 2, {0, 0})},
      {"segment length 1", edited(second + 2, {0, 1})},
      {"segment length past the end", edited(second + 2, {0xFF, 0xFF})},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    const JpegColourMarkers m = ReadJpegColourMarkers(file);
    EXPECT_TRUE(m.iccProfile.empty());
    EXPECT_TRUE(m.adobe); // read before the profile
  }
  for (std::size_t size = 0; size <= split.size(); ++size) {
    const JpegColourMarkers m = ReadJpegColourMarkers(ByteSpan(split.data(), size));
    if (!m.iccProfile.empty()) {
      ASSERT_EQ(m.iccProfile, whole) << "cut at " << size;
    }
  }
  EXPECT_TRUE(ReadJpegColourMarkers(ByteSpan()).iccProfile.empty());
}

// Through the program's load and separations: the raster of a CMYK JPEG is
// that of its RGB original, the white plane included (garbled, the white
// covered two thirds of the picture and the dark parts printed as holes).
TEST(CmykJpegTest, LoadsAndPrintsLikeItsRgbOriginal) {
  imagetest::ProfileFolders folders;
  const auto print = [](const std::filesystem::path& picture, PrintRaster& raster) {
    State state;
    shell::PageGeometry page;
    const LoadOutcome out = LoadImageFile(picture.string(), imagetest::DefaultInputs(), state, page);
    ASSERT_FALSE(out.path.empty());
    EXPECT_TRUE(out.messages.empty());
    EXPECT_TRUE(state.imageOpaque);
    const ToneCurveTables tables = image::testing::IdentityTables();
    const PatternMask noMask;
    SeparationSource source{&state.pixelGrid, state.imageWidthPx, state.imageHeightPx, &tables, &noMask};
    ASSERT_TRUE(BuildPrintPlanes(image::testing::NeutralSettings(), source, raster));
  };
  PrintRaster original;
  print(CmykFixture("photo64x48.png"), original);
  ASSERT_EQ(original.size(), 64u * 48u * 5u);
  const auto written = folders.root() / "split.jpg";
  imagetest::WriteBytes(written, SplitProfile(imagetest::ReadBytes(CmykFixture("photo64x48_cmyk_icc.jpg")), 3, {2, 3, 1}));
  for (const auto& file : {CmykFixture("photo64x48_cmyk.jpg"), CmykFixture("photo64x48_cmyk_prog.jpg"),
                           CmykFixture("photo64x48_cmyk_icc.jpg"), written}) {
    SCOPED_TRACE(file.filename().string());
    PrintRaster raster;
    print(file, raster);
    ASSERT_EQ(raster.size(), original.size());
    for (int plane = 0; plane < 5; ++plane) {
      long long sum = 0;
      for (std::size_t i = static_cast<std::size_t>(plane) * 64; i < raster.size(); i += 64 * 5)
        for (std::size_t x = 0; x < 64; ++x) sum += std::abs(int(raster[i + x]) - int(original[i + x]));
      EXPECT_LT(double(sum) / (64 * 48), 4) << "plane " << plane;
    }
  }
}

} // namespace
