#include "image/grids/image_grids.h"
#include "image/loading/load_image_file.h"
#include "image/loading/resolution_readers.h"
#include "image_test_support.h"
#include "support/guarded_fifo.h"

#include <gtest/gtest.h>

#include <IL/il.h>

#include <chrono>
#include <cmath>

using namespace image;
using imagetest::Fixture;

namespace {

class LoadImageFileTest : public ::testing::Test {
protected:
  imagetest::ProfileFolders folders;
  State state;
  shell::PageGeometry page;
  PrepareInputs in = imagetest::DefaultInputs();

  LoadOutcome Load(const std::filesystem::path& p) { return LoadImageFile(p.string(), in, state, page); }

  // The print grid as bytes, to see that a picture stayed as it was.
  std::string GridBytes() const {
    return std::string(reinterpret_cast<const char*>(state.pixelGrid.cells.data()),
                       state.pixelGrid.cells.size() * sizeof(InkPixel));
  }

  // Buffers and recorded sizes agree, so any refill stays inside them; the
  // picture's buffer is given back once the grids hold the picture.
  void ExpectConsistent() {
    EXPECT_TRUE(state.imagePixels.empty());
    EXPECT_TRUE(state.gridsHoldPicture);
    EXPECT_GE(state.pixelGrid.columns, state.loadedWidthPx);
    EXPECT_GE(state.pixelGrid.rows, state.loadedHeightPx);
  }
};

const std::vector<std::vector<std::string>> kPicture = {{"MY", "CY", "CM"}, {"", "CMY", "C"}};

TEST_F(LoadImageFileTest, EachLosslessFormatDecodesTopRowFirst) {
  struct Case { const char* file; float dpi; int kind; };
  for (const Case& c : {Case{"rgb3x2.png", 300, 1}, Case{"rgb3x2.bmp", 72, 1}, Case{"rgb3x2.tif", 2400, 1},
                        Case{"rgb3x2.psd", 200, 1}, Case{"rgb3x2.gif", 150, 1}}) {
    SCOPED_TRACE(c.file);
    const auto out = Load(Fixture(c.file));
    ASSERT_FALSE(out.path.empty()) << (out.messages.empty() ? "" : out.messages[0].text);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_TRUE(state.imageLoaded);
    EXPECT_EQ(state.loadedWidthPx, 3);
    EXPECT_EQ(state.loadedHeightPx, 2);
    EXPECT_EQ(state.imageFormatKind, c.kind);
    EXPECT_NEAR(state.naturalWidthPt, 3 * 72 / c.dpi, 1e-3);
    EXPECT_EQ(imagetest::Printed(state, false), kPicture);
    ExpectConsistent();
  }
}

TEST_F(LoadImageFileTest, JpegLoadsWithItsJfifDensity) {
  const auto out = Load(Fixture("rgb3x2.jpg"));
  ASSERT_FALSE(out.path.empty());
  EXPECT_EQ(state.loadedWidthPx, 3);
  EXPECT_EQ(state.imageFormatKind, 2);
  EXPECT_NEAR(state.naturalWidthPt, 3.0f, 1e-4); // 72 dpi
}

TEST_F(LoadImageFileTest, FlipLoadsBottomRowFirstAndTurnsThePicture) {
  in.flip = true;
  ASSERT_FALSE(Load(Fixture("rgb3x2.png")).path.empty());
  const std::vector<std::vector<std::string>> turned = {{"C", "CMY", ""}, {"CM", "CY", "MY"}};
  EXPECT_EQ(imagetest::Printed(state, false), turned);
}

// Every combination of Mirror, Flip and Rotate against the orientation table.
TEST_F(LoadImageFileTest, OrientationTable) {
  const auto& P = kPicture;
  const int W = 3, H = 2;
  for (int bits = 0; bits < 8; ++bits) {
    const bool mirror = bits & 1, flip = bits & 2, rotate = bits & 4;
    SCOPED_TRACE(testing::Message() << "mirror " << mirror << " flip " << flip << " rotate " << rotate);
    in.flip = flip;
    in.mirror = mirror;
    ASSERT_FALSE(Load(Fixture("rgb3x2.png")).path.empty());
    GridFillInputs fill{mirror, flip, rotate, 1000, 1000, {}, {}};
    ASSERT_TRUE(FillImageGrids(state, page, fill).filled);

    std::vector<std::vector<std::string>> want;
    const int rows = rotate ? W : H, cols = rotate ? H : W;
    for (int i = 0; i < rows; ++i) {
      want.emplace_back();
      for (int j = 0; j < cols; ++j) {
        std::string v;
        if (!rotate && !mirror && !flip) v = P[i][j];
        if (!rotate && mirror && !flip) v = P[i][W - 1 - j];             // left-right mirrored
        if (!rotate && !mirror && flip) v = P[H - 1 - i][W - 1 - j];     // 180 degrees
        if (!rotate && mirror && flip) v = P[H - 1 - i][j];              // upside down
        if (rotate && !mirror && !flip) v = P[j][W - 1 - i];             // 90 counter-clockwise
        if (rotate && !mirror && flip) v = P[H - 1 - j][i];              // 90 clockwise
        if (rotate && mirror && !flip) v = P[j][i];                      // left column on top
        if (rotate && mirror && flip) v = P[H - 1 - j][W - 1 - i];       // right column from the bottom
        want.back().push_back(v);
      }
    }
    EXPECT_EQ(imagetest::Printed(state, rotate), want);
    EXPECT_EQ(state.imageWidthPx, rotate ? 2 : 3);
    EXPECT_EQ(state.imageHeightPx, rotate ? 3 : 2);
  }
}

TEST_F(LoadImageFileTest, QuotedPathLoadsAndComesBackWithoutQuotes) {
  const std::string p = Fixture("rgb3x2.png").string();
  const auto out = LoadImageFile("\"" + p + "\"", in, state, page);
  EXPECT_EQ(out.path, p);
  EXPECT_EQ(state.imagePath, p);
}

// Quotes around a name are a shell's; a single quote at one end is part of
// the Linux file name.
TEST(LoadImageFileNames, QuotesAreStrippedOnlyInPairs) {
  const struct {
    const char* given;
    const char* path;
  } cases[] = {
      {"\"a.png\"", "a.png"},   {"\"a.png", "\"a.png"}, {"a.png\"", "a.png\""},
      {"\"\"", ""},           {"\"", "\""},           {"\"\"a.png\"\"", "a.png"},
      {"\"old\"/a.png\"", "old\"/a.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutQuotes(c.given), c.path) << c.given;
}

// Such names load, and come back as they are.
TEST_F(LoadImageFileTest, FilesWithAQuoteInTheirNameLoad) {
  const auto leading = folders.root() / "\"draft.png";
  std::filesystem::copy_file(Fixture("rgb3x2.png"), leading);
  const auto out = LoadImageFile(leading.string(), in, state, page);
  EXPECT_EQ(out.path, leading.string());
  const auto quotedDir = folders.root() / "old\"";
  std::filesystem::create_directories(quotedDir);
  const auto inside = quotedDir / "x.png";
  std::filesystem::copy_file(Fixture("rgb3x2.png"), inside);
  EXPECT_EQ(LoadImageFile("\"" + inside.string() + "\"", in, state, page).path, inside.string());
  EXPECT_EQ(LoadImageFile(inside.string(), in, state, page).path, inside.string());
}

TEST_F(LoadImageFileTest, ExtensionsSelectReaderAndBackgroundRule) {
  const auto jpeg = folders.root() / "photo.JPEG";
  std::filesystem::copy_file(Fixture("rgb3x2.jpg"), jpeg);
  ASSERT_FALSE(Load(jpeg).path.empty());
  EXPECT_EQ(state.imageFormatKind, 0);           // no reader: tolerant rule
  EXPECT_NEAR(state.naturalWidthPt, 0.72f, 1e-4); // 300 dpi default

  // A folder name with another format's extension selects nothing.
  std::filesystem::create_directories(folders.root() / "scans.png");
  const auto tiff = folders.root() / "scans.png" / "page.tiff";
  std::filesystem::copy_file(Fixture("rgb3x2.tif"), tiff);
  ASSERT_FALSE(Load(tiff).path.empty());
  EXPECT_EQ(state.imageFormatKind, 1);
  EXPECT_NEAR(state.naturalWidthPt, 3 * 72 / 2400.0f, 1e-5);
}

TEST_F(LoadImageFileTest, RefusedFilesKeepThePreviousPicture) {
  ASSERT_FALSE(Load(Fixture("rgb3x2.png")).path.empty());
  const std::string before = GridBytes();

  std::vector<std::uint8_t> corrupt = imagetest::ReadBytes(Fixture("rgb3x2.png"));
  for (std::size_t i = 41; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A; // pHYs and pixels
  imagetest::WriteBytes(folders.root() / "corrupt.png", corrupt);
  std::filesystem::copy_file(Fixture("rgb3x2.png"), folders.root() / "notes.txt");

  struct Case { std::filesystem::path path; std::string text; };
  for (const Case& c : {Case{folders.root() / "corrupt.png", ""},
                        Case{folders.root() / "notes.txt", "INVALID EXTENSION"},
                        Case{folders.root() / "missing.png", "UNABLE TO OPEN FILE"}}) {
    SCOPED_TRACE(c.path.string());
    const auto out = Load(c.path);
    EXPECT_TRUE(out.path.empty());
    ASSERT_EQ(out.messages.size(), 1u); // exactly one box
    EXPECT_EQ(out.messages[0].icon, MessageIcon::Error);
    if (!c.text.empty()) EXPECT_EQ(out.messages[0].text, c.text);
    EXPECT_EQ(GridBytes(), before);
    EXPECT_EQ(state.imagePath, Fixture("rgb3x2.png").string());
    ExpectConsistent();
  }
  // Mirror and Rotate after the failures work on the intact picture.
  GridFillInputs fill{true, false, true, 1000, 1000, {}, {}};
  EXPECT_TRUE(FillImageGrids(state, page, fill).filled);
}

// Whatever is not a regular file once links are followed gives its one
// message at once: a FIFO is never waited on, a device never read for ever.
TEST_F(LoadImageFileTest, WhatIsNotARegularFileIsRefusedAtOnce) {
  ASSERT_FALSE(Load(Fixture("rgb3x2.png")).path.empty());
  const std::string before = GridBytes();
  const auto root = folders.root();
  std::filesystem::create_directory(root / "folder.png");
  imagetest::WriteBytes(root / "empty.png", {});
  std::filesystem::create_symlink("/dev/zero", root / "zero.png");
  const testsupport::GuardedFifo fifo(root / "pipe.png");
  ASSERT_TRUE(fifo.made());
  std::filesystem::create_symlink(root / "pipe.png", root / "linked-pipe.png");
  const bool socket = testsupport::MakeSocketFile(root / "socket.png");

  struct Case { const char* name; std::string text; };
  const std::string readError = "FILE READ ERROR ";
  for (const Case& c : {Case{"folder.png", readError}, Case{"empty.png", readError}, Case{"zero.png", readError},
                        Case{"pipe.png", readError}, Case{"linked-pipe.png", readError},
                        Case{"socket.png", "UNABLE TO OPEN FILE"}}) {
    if (std::string(c.name) == "socket.png" && !socket) continue;
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    const auto out = Load(root / c.name);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(out.path.empty());
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].text, c.text);
    EXPECT_EQ(GridBytes(), before);
  }
  // The resolution readers open the file the same way.
  float x = 1, y = 2;
  const auto start = std::chrono::steady_clock::now();
  ReadPngResolution(root / "pipe.png", x, y);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
}

// Header sizes beyond the limits are refused before the decoder sees them.
TEST_F(LoadImageFileTest, HostileHeaderSizesAreRefusedBeforeDecoding) {
  auto png = imagetest::ReadBytes(Fixture("rgb3x2.png"));
  const auto setBE = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  struct Case { std::uint32_t w, h; };
  for (const Case& c : {Case{40000, 2}, Case{2, 30001}, Case{25000, 25000}, Case{0xFFFFFFFF, 0xFFFFFFFF}}) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    auto b = png;
    setBE(b, 16, c.w);
    setBE(b, 20, c.h);
    imagetest::WriteBytes(folders.root() / "huge.png", b);
    const auto out = Load(folders.root() / "huge.png");
    EXPECT_TRUE(out.path.empty());
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_NE(out.messages[0].text.find("too large"), std::string::npos) << out.messages[0].text;
    EXPECT_FALSE(state.imageLoaded);
  }
  // A GIF screen of 65535 x 65535 and a BMP whose negative height hides its size.
  auto gif = imagetest::ReadBytes(Fixture("rgb3x2.gif"));
  gif[6] = gif[7] = gif[8] = gif[9] = 0xFF;
  imagetest::WriteBytes(folders.root() / "huge.gif", gif);
  EXPECT_NE(Load(folders.root() / "huge.gif").messages.at(0).text.find("too large"), std::string::npos);
  auto bmp = imagetest::ReadBytes(Fixture("rgb3x2.bmp"));
  bmp[22] = 0x00; bmp[23] = 0x00; bmp[24] = 0xFF; bmp[25] = 0xBF; // -1,090,519,040 rows
  imagetest::WriteBytes(folders.root() / "huge.bmp", bmp);
  EXPECT_NE(Load(folders.root() / "huge.bmp").messages.at(0).text.find("too large"), std::string::npos);
}

// A profile that cannot be used: the load fails, the defaults are to be
// restored, and the previous picture is neither blanked nor replaced.
TEST_F(LoadImageFileTest, MissingProfileFailsTheLoadAndKeepsThePicture) {
  ASSERT_FALSE(Load(Fixture("rgb3x2.bmp")).path.empty());
  const std::string before = GridBytes();
  in.profiles.output = "NoSuchPrinter.icc";
  const auto out = Load(Fixture("rgb3x2.png"));
  EXPECT_TRUE(out.path.empty());
  EXPECT_TRUE(out.loadDefaultSettings);
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].textNumber, 134);
  EXPECT_EQ(out.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(GridBytes(), before);
  EXPECT_TRUE(state.imageLoaded);
  ExpectConsistent();

  // An input profile that is not an RGB profile cannot be combined either.
  in.profiles = {"OKC711P2.ICM", ""};
  EXPECT_TRUE(Load(Fixture("rgb3x2.png")).loadDefaultSettings);
}

TEST_F(LoadImageFileTest, TransparencyAndSizesAreShown) {
  in.unit = "I";
  const auto out = Load(Fixture("rgba3x2.png")); // no pHYs: 300 dpi
  ASSERT_FALSE(out.path.empty());
  EXPECT_FALSE(state.imageOpaque);
  EXPECT_EQ(state.pixelGrid.At(2, 1).a, 0);
  EXPECT_EQ(state.pixelGrid.At(0, 0).a, 255);
  EXPECT_EQ(out.shown.xSizeText, "0.010");
  EXPECT_EQ(out.shown.ySizeText, "0.007");
  EXPECT_EQ(out.shown.zoomText, "100.0%");
  EXPECT_FALSE(out.shown.rotateChecked);
}

// A BMP as a public test suite writes them (124-byte header, 32-bit masks,
// the masks again after the header so the pixels start at 150) loads
// through the program's path into the same print grid as the PNG of the
// same picture.
TEST_F(LoadImageFileTest, BmpWithMasksAfterItsHeaderLoadsLikeThePngOfThePicture) {
  ASSERT_FALSE(Load(Fixture("bmp/picture5x3.png")).path.empty());
  const std::string fromPng = GridBytes();
  const auto out = Load(Fixture("bmp/v5_32_masks_after_header.bmp"));
  ASSERT_FALSE(out.path.empty()) << (out.messages.empty() ? "" : out.messages[0].text);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(state.loadedWidthPx, 5);
  EXPECT_EQ(state.loadedHeightPx, 3);
  EXPECT_NEAR(state.naturalWidthPt, 5.0f, 1e-3); // 2835 pixels a metre: 72 dpi
  EXPECT_TRUE(state.imageOpaque);
  EXPECT_EQ(GridBytes(), fromPng);
  ExpectConsistent();
}

TEST_F(LoadImageFileTest, NoDecodedPictureStaysBehindInTheLibrary) {
  for (int i = 0; i < 10; ++i) {
    ASSERT_FALSE(Load(Fixture("rgb3x2.png")).path.empty());
    Load(Fixture("missing.png"));
  }
  // Deleted names are handed out again; ten leaked pictures would push the
  // next name past 10.
  ILuint name = 0;
  ilGenImages(1, &name);
  EXPECT_LE(name, 2u);
  ilDeleteImages(1, &name);
  ExpectConsistent();
}

} // namespace
