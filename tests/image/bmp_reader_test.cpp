// BMP files of every layout current software writes, decoded in the decode
// child, against reference pixels made beside the fixtures (Pillow's decode,
// or worked out by hand where Pillow cannot read the layout; see
// tests/fixtures/image/bmp/make_bmp_fixtures.py); and files that do not fit
// refused with the library's header message, sizes before any allocation.
#include "image/loading/bmp_reader.h"
#include "image/loading/image_library.h"
#include "image/loading/picture_decode.h"
#include "image_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace image;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BmpFixture(const std::string& name) { return imagetest::ReadBytes(imagetest::Fixture("bmp/" + name)); }

void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b.at(at) = static_cast<std::uint8_t>(v);
  b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// The rows of an R, G, B, A picture in the opposite order.
Bytes RowsReversed(const Bytes& rgba, int width) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  Bytes out;
  for (std::size_t at = rgba.size(); at >= row; at -= row) out.insert(out.end(), rgba.begin() + (at - row), rgba.begin() + at);
  return out;
}

struct Decoded {
  DecodeReport report;
  Bytes rgba;
};

// Through the decode child, as a load runs it.
Decoded DecodeInChild(const Bytes& file, bool flip) {
  DecodedPicture picture = DecodePicture(ImageFileType::Bmp, file, flip, 1000);
  Decoded out{picture.report, {}};
  if (picture.report.status == DecodeStatus::Decoded) {
    EXPECT_TRUE(picture.pixels.MoveTo(out.rgba));
  }
  return out;
}

TEST(BmpReaderTest, EachLayoutDecodesToTheReferencePixelsInBothRowOrders) {
  struct Layout { const char* name; int width, height; };
  const Layout layouts[] = {
      {"core_pal8", 5, 3},          // OS/2 header, three-byte palette entries, a short palette
      {"info_pal1", 11, 3},         // 1 bit, rows reaching into a second byte
      {"info_pal4", 5, 3},          //
      {"info_pal8_topdown", 5, 3},  // rows from the top, fifteen colours used
      {"info_rle8", 6, 4},          // runs, a stored run with its pad byte, a move, early end of line and picture
      {"info_rle4", 7, 3},          // the same for 4 bits, an odd stored run
      {"info_16", 5, 3},            // 16 bits without masks: 5-5-5
      {"info_565", 5, 3},           // 5-6-5 masks after a 40-byte header
      {"info_24", 5, 3},            //
      {"info_24_topdown", 5, 3},    //
      {"info_32", 5, 3},            // the fourth byte is filler, not alpha
      {"v4_555", 5, 3},             // masks in a 108-byte header
      {"v4_565_topdown", 5, 3},     //
      {"v4_4444_alpha", 5, 3},      // four bits of each, alpha included
      {"v5_24_topdown", 5, 3},      // 124-byte header
      {"v5_32_alpha", 5, 3},        //
      {"v5_32_no_alpha_mask", 5, 3}, // filler in the fourth byte, no alpha mask
      {"v5_32_masks_after_header", 5, 3}, // the masks again after the header: pixels at 150
      {"v5_1010102", 5, 3},         // ten bits a colour, two of alpha
      {"info56_32_alpha", 5, 3},    // the 56-byte header: four masks, no colour space
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    const Bytes file = BmpFixture(std::string(l.name) + ".bmp");
    const Bytes reference = BmpFixture(std::string(l.name) + ".rgba");
    ASSERT_EQ(reference.size(), static_cast<std::size_t>(l.width) * l.height * 4);
    for (const bool flip : {false, true}) {
      const Decoded d = DecodeInChild(file, flip);
      ASSERT_EQ(d.report.status, DecodeStatus::Decoded) << ImageLibraryErrorText(d.report.libraryError);
      EXPECT_EQ(d.report.width, l.width);
      EXPECT_EQ(d.report.height, l.height);
      // Flip delivers the bottom row first.
      EXPECT_EQ(d.rgba, flip ? RowsReversed(reference, l.width) : reference) << (flip ? "flipped" : "");
    }
  }
}

TEST(BmpReaderTest, FilesThatDoNotFitAreRefusedWithTheHeaderMessage) {
  struct Case {
    const char* what;
    const char* fixture;
    std::function<void(Bytes&)> change;
  };
  const Case cases[] = {
      {"pixel offset past the end", "info_24.bmp", [](Bytes& b) { Put32(b, 10, static_cast<std::uint32_t>(b.size() + 4)); }},
      {"pixel offset inside the header", "v5_32_alpha.bmp", [](Bytes& b) { Put32(b, 10, 100); }},
      {"pixel offset over the masks after the header", "info_565.bmp", [](Bytes& b) { Put32(b, 10, 60); }},
      {"no room for a palette", "info_pal4.bmp", [](Bytes& b) { Put32(b, 10, 54); }},
      {"pixels cut short", "info_24.bmp", [](Bytes& b) { b.resize(b.size() - 2); }},
      {"pixels cut short after a gap", "v5_32_masks_after_header.bmp", [](Bytes& b) { b.resize(b.size() - 1); }},
      {"masks overlap", "v5_32_alpha.bmp", [](Bytes& b) { Put32(b, 58, 0x00FFFF00); }},
      {"alpha overlaps blue", "v5_32_alpha.bmp", [](Bytes& b) { Put32(b, 66, 0x000000FF); }},
      {"red mask empty", "v5_32_alpha.bmp", [](Bytes& b) { Put32(b, 54, 0); }},
      {"mask with a hole", "v4_555.bmp", [](Bytes& b) { Put32(b, 54, 0x5C00); }},
      {"mask beyond the pixel's 16 bits", "v4_555.bmp", [](Bytes& b) { Put32(b, 54, 0x1F0000); }},
      {"embedded JPEG", "info_24.bmp", [](Bytes& b) { Put32(b, 30, 4); }},
      {"run-length on 24 bits", "info_24.bmp", [](Bytes& b) { Put32(b, 30, 1); }},
      {"7 bits a pixel", "info_24.bmp", [](Bytes& b) { Put16(b, 28, 7); }},
      {"move past the picture", "info_rle8.bmp", [](Bytes& b) { b.at(b.size() - 9) = 4; }},
      {"move past the row's end", "info_rle8.bmp", [](Bytes& b) { b.at(b.size() - 10) = 5; }},
      {"encoding ends before the picture", "info_rle8.bmp", [](Bytes& b) { b.resize(b.size() - 4); }},
      {"stored run ends before its pixels", "info_rle8.bmp", [](Bytes& b) {
         const Bytes stream = {3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 9, 1, 2};
         std::copy(stream.begin(), stream.end(), b.end() - 24);
         b.resize(b.size() - 24 + stream.size());
       }},
      {"run-length rows from the top", "info_rle8.bmp", [](Bytes& b) { Put32(b, 22, static_cast<std::uint32_t>(-4)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = BmpFixture(c.fixture);
    ASSERT_EQ(DecodeInChild(file, false).report.status, DecodeStatus::Decoded); // the fixture itself loads
    c.change(file);
    const Decoded d = DecodeInChild(file, false);
    EXPECT_EQ(d.report.status, DecodeStatus::LibraryError);
    EXPECT_EQ(ImageLibraryErrorText(d.report.libraryError), "INVALID FILE HEADER");
  }
}

// Runs that reach past the end of their row, as writers pad rows with them:
// the pixels past the file's width are dropped, nothing wraps into the next
// row, and the rest of the picture is as the file says.
TEST(BmpReaderTest, RunsPastTheirRowLoseOnlyThePixelsPastTheWidth) {
  // A pixel of the reference picture (top row first) copied over another.
  struct Copy { int toX, toY, fromX, fromY; };
  struct Case {
    const char* what;
    const char* fixture;
    int width;
    std::function<void(Bytes&)> change;
    std::vector<Copy> differences; // from the fixture's own picture
  };
  // info_rle8 (6 x 4), bottom row: a run of three 1s, then 2 3 1 stored.
  // info_rle4 (7 x 3), bottom row: a run of seven pixels 1 2 1 2 1 2 1.
  const Case cases[] = {
      {"run past the row", "info_rle8.bmp", 6, [](Bytes& b) { b.at(b.size() - 24) = 7; },
       {{3, 3, 0, 3}, {4, 3, 0, 3}, {5, 3, 0, 3}}},
      {"stored run past the row", "info_rle8.bmp", 6, [](Bytes& b) { b.at(b.size() - 24) = 4; },
       {{3, 3, 0, 3}, {4, 3, 3, 3}, {5, 3, 4, 3}}},
      {"stored run that starts at the row's end", "info_rle8.bmp", 6, [](Bytes& b) { b.at(b.size() - 24) = 6; },
       {{3, 3, 0, 3}, {4, 3, 0, 3}, {5, 3, 0, 3}}},
      {"4-bit run past the row", "info_rle4.bmp", 7, [](Bytes& b) { b.at(b.size() - 22) = 12; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = BmpFixture(c.fixture);
    Bytes expected = BmpFixture(std::string(c.fixture, std::strlen(c.fixture) - 4) + ".rgba");
    c.change(file);
    const Bytes reference = expected;
    const auto at = [&](int x, int y) { return static_cast<std::size_t>((y * c.width + x) * 4); };
    for (const Copy& d : c.differences)
      std::copy_n(reference.begin() + at(d.fromX, d.fromY), 4, expected.begin() + at(d.toX, d.toY));
    const Decoded d = DecodeInChild(file, false);
    ASSERT_EQ(d.report.status, DecodeStatus::Decoded) << ImageLibraryErrorText(d.report.libraryError);
    EXPECT_EQ(d.rgba, expected);
  }
}

// Run-length files as programs write them, against the same picture as a
// PNG decoded the way a load decodes it: ImageMagick's RLE8, which pads
// every row to whole 32-bit words with one more run; GIMP's RLE4; and RLE4
// padded in ImageMagick's manner (ImageMagick writes no RLE4). See
// tests/fixtures/image/bmp/make_rle_writer_fixtures.py.
TEST(BmpReaderTest, RunLengthFilesFromWritersMatchTheSamePictureAsPng) {
  for (const int width : {61, 62, 63, 64}) {
    const std::string w = std::to_string(width);
    const Bytes png = BmpFixture("stripes_w" + w + ".png");
    for (const bool flip : {false, true}) {
      DecodedPicture wanted = DecodePicture(ImageFileType::Png, png, flip, 1000);
      ASSERT_EQ(wanted.report.status, DecodeStatus::Decoded) << ImageLibraryErrorText(wanted.report.libraryError);
      Bytes reference;
      ASSERT_TRUE(wanted.pixels.MoveTo(reference));
      for (const char* writer : {"im_rle8_w", "gimp_rle4_w", "padded_rle4_w"}) {
        SCOPED_TRACE(writer + w + (flip ? " flipped" : ""));
        const Decoded d = DecodeInChild(BmpFixture(writer + w + ".bmp"), flip);
        ASSERT_EQ(d.report.status, DecodeStatus::Decoded) << ImageLibraryErrorText(d.report.libraryError);
        EXPECT_EQ(d.report.width, width);
        EXPECT_EQ(d.report.height, 8);
        EXPECT_EQ(d.rgba, reference);
      }
    }
  }
}

// A sink that only counts: a refusal must come before it is started.
class CountingSink : public PixelSink {
public:
  bool Start(int, int) override { return ++starts, true; }
  bool Write(const std::uint8_t*, std::size_t bytes) override { return written += bytes, true; }
  int starts = 0;
  std::size_t written = 0;
};

// In the decode child a picture may take only what its header's size allows
// (here 1000 pixels' worth above the start-up allowance), so a reader that
// allocated for the claimed size first would report no memory instead.
TEST(BmpReaderTest, HostileSizesAreRefusedBeforeAnythingIsAllocated) {
  struct Case {
    const char* what;
    std::uint32_t width, height;
    DecodeStatus expect;
    std::vector<std::string> fixtures;
    std::size_t cut = 0; // bytes taken off the end
  };
  const std::vector<std::string> all = {"info_24.bmp", "info_pal1.bmp", "v5_32_alpha.bmp", "info_rle8.bmp"};
  const std::vector<std::string> plain = {"info_24.bmp", "info_pal1.bmp", "v5_32_alpha.bmp"};
  const Case cases[] = {
      {"zero width", 0, 3, DecodeStatus::SizeRefused, all},
      {"zero height", 5, 0, DecodeStatus::SizeRefused, all},
      {"negative width", static_cast<std::uint32_t>(-5), 3, DecodeStatus::SizeRefused, all},
      {"largest width", 0x7FFFFFFF, 3, DecodeStatus::SizeRefused, all},
      {"most negative height", 5, 0x80000000u, DecodeStatus::SizeRefused, all},
      {"a side over the cap", 30001, 1, DecodeStatus::SizeRefused, all},
      {"a picture over the cap", 30000, 30000, DecodeStatus::SizeRefused, all},
      // Within the caps, but the pixels are not in the file.
      {"rows not in the file", 30000, 16000, DecodeStatus::LibraryError, plain},
      {"one row longer than the file", 30000, 1, DecodeStatus::LibraryError, plain},
      // An encoded picture of that size may be held in a few bytes; this one
      // ends before its fourth row.
      {"encoding ends before the picture", 30000, 16000, DecodeStatus::LibraryError, {"info_rle8.bmp"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& fixture : c.fixtures) {
      SCOPED_TRACE(fixture);
      Bytes file = BmpFixture(fixture);
      Put32(file, 18, c.width);
      Put32(file, 22, c.height);
      file.resize(file.size() - c.cut);
      CountingSink sink;
      EXPECT_EQ(DecodeBmp(file, false, sink).status, c.expect);
      EXPECT_EQ(sink.starts, 0);
      EXPECT_EQ(sink.written, 0u);
      EXPECT_EQ(DecodeInChild(file, false).report.status, c.expect);
    }
  }
}

} // namespace
