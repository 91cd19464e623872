/*
 * Checks the resolution readers and the header size check against small hand-built headers and
 * against 3 x 2 fixture files. The builders below append fields big- or little-endian at fixed
 * offsets. Each test presets the x and y it passes in, so a result equal to that preset shows the
 * reader left the axis alone. A table pins the expected dots per inch for each format. Prefix
 * cuts, file-name choice, byte swaps and a seeded mutation run then check that reads stay inside
 * the bytes and results stay positive and finite.
 */
#include "image/loading/image_header_size.h"
#include "image/loading/resolution_readers.h"
#include "image_test_support.h"
#include "picture_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

using namespace image;
using Bytes = std::vector<std::uint8_t>;

namespace {

void Add(Bytes& b, std::string_view s) { b.insert(b.end(), s.begin(), s.end()); }
// Writes the low 16 bits of v, high byte first when be is set: 0x1A01 gives 1A 01 big-endian and
// 01 1A little-endian.
void Add16(Bytes& b, unsigned v, bool be) {
  if (be) b.insert(b.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
  else b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
}
// Built from two halves so byte order follows Add16: high half first for big-endian, low half
// first otherwise.
void Add32(Bytes& b, std::uint32_t v, bool be) {
  if (be) { Add16(b, v >> 16, true); Add16(b, v & 0xFFFF, true); }
  else { Add16(b, v & 0xFFFF, false); Add16(b, v >> 16, false); }
}

// A PNG signature followed directly by a 9-byte pHYs chunk holding pixels per unit for x and y,
// then the unit byte, where 1 means metres; 11811 per metre is 11811 x 0.0254 = 299.9994 dpi.
Bytes Png(std::uint32_t ppmX, std::uint32_t ppmY, int unit) {
  // The last four bytes are the chunk length 9, big-endian.
  Bytes b = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 9};
  Add(b, "pHYs");
  Add32(b, ppmX, true);
  Add32(b, ppmY, true);
  b.push_back(std::uint8_t(unit));
  Add32(b, 0, true); // crc, not checked
  return b;
}

// A JPEG start marker and an APP0 segment of length 16, which counts its own 2 length bytes, the 5
// tag bytes, version 1.1, the unit, two densities and the empty thumbnail size: 2 + 5 + 2 + 1 + 4
// + 2.
Bytes Jfif(int unit, unsigned dx, unsigned dy) {
  Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
  // The explicit length keeps the closing zero byte that a plain literal would drop.
  Add(b, std::string_view("JFIF\0", 5));
  b.insert(b.end(), {1, 1, std::uint8_t(unit)});
  Add16(b, dx, true);
  Add16(b, dy, true);
  b.insert(b.end(), {0, 0});
  return b;
}

// An Exif APP1 whose TIFF header starts at 12, with XResolution and
// YResolution entries pointing at their rationals.
Bytes Exif(bool be, std::int32_t xn, std::int32_t xd, std::int32_t yn, std::int32_t yd) {
  // After 4 marker bytes, 2 length bytes and the 6-byte tag, the TIFF header begins at 12, and
  // offsets inside it count from there.
  Bytes b = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x40};
  Add(b, std::string_view("Exif\0\0", 6));
  Add(b, be ? "MM" : "II");
  Add16(b, 42, be);
  Add32(b, 8, be);
  Add16(b, 2, be);
  // Two 12-byte entries of type 5, a rational, with count 1: header 8 bytes, count 2, entries 24
  // and next link 4, so the x rational sits at 38 and the y one at 46.
  Add16(b, 282, be); Add16(b, 5, be); Add32(b, 1, be); Add32(b, 38, be);
  Add16(b, 283, be); Add16(b, 5, be); Add32(b, 1, be); Add32(b, 46, be);
  Add32(b, 0, be);
  Add32(b, std::uint32_t(xn), be); Add32(b, std::uint32_t(xd), be);
  Add32(b, std::uint32_t(yn), be); Add32(b, std::uint32_t(yd), be);
  return b;
}

// The same directory as Exif without the JPEG wrapper, so offsets count from the file start; a
// nonzero next links a second directory, and the table expects both axes to stay as received then.
Bytes Tiff(bool be, std::int32_t xn, std::int32_t xd, std::int32_t yn, std::int32_t yd, std::uint32_t next = 0) {
  Bytes b;
  Add(b, be ? "MM" : "II");
  Add16(b, 42, be);
  Add32(b, 8, be);
  Add16(b, 2, be);
  Add16(b, 282, be); Add16(b, 5, be); Add32(b, 1, be); Add32(b, 38, be);
  Add16(b, 283, be); Add16(b, 5, be); Add32(b, 1, be); Add32(b, 46, be);
  Add32(b, next, be);
  Add32(b, std::uint32_t(xn), be); Add32(b, std::uint32_t(xd), be);
  Add32(b, std::uint32_t(yn), be); Add32(b, std::uint32_t(yd), be);
  return b;
}

// A 50-byte BMP whose only set fields are the signature and the little-endian pixels per metre at
// 38 and 42; the header size at 14 stays 0.
Bytes Bmp(std::uint32_t ppmX, std::uint32_t ppmY) {
  Bytes b(50, 0);
  b[0] = 'B'; b[1] = 'M';
  for (int i = 0; i < 4; ++i) {
    b[38 + i] = std::uint8_t(ppmX >> (8 * i));
    b[42 + i] = std::uint8_t(ppmY >> (8 * i));
  }
  return b;
}

// A PSD signature padded to 30 bytes, then an 8BIM resource with id 0x03ED, an empty name and a
// 16-byte body.
Bytes Psd(unsigned dpiX, unsigned dpiY) {
  Bytes b;
  Add(b, "8BPS");
  b.resize(30, 0);
  Add(b, "8BIM");
  b.insert(b.end(), {0x03, 0xED, 0, 0});
  Add32(b, 16, true);
  // Each axis is a 16.16 fixed-point figure followed by two unit words; x carries the fraction
  // 0x8000, and the table still expects the whole number, 200.
  Add16(b, dpiX, true); Add16(b, 0x8000, true); Add16(b, 1, true); Add16(b, 1, true);
  Add16(b, dpiY, true); Add16(b, 0, true); Add16(b, 1, true); Add16(b, 1, true);
  return b;
}

// The same bytes with the 12-byte OS/2 header size: the fields at 38 and 42
// are then pixels or palette, not a resolution.
Bytes Os2(Bytes b) {
  b[14] = 12;
  return b;
}

using Reader = std::function<void(ByteSpan, float&, float&)>;

// One table row: the reader, its input and the x and y expected after starting both at 300.
struct Case {
  const char* name;
  Reader reader;
  Bytes bytes;
  float x, y;
};

TEST(ResolutionReaders, TableOfFiles) {
  const Reader png = PngResolutionFromBytes, jpg = JpegResolutionFromBytes, tif = TiffResolutionFromBytes,
               bmp = BmpResolutionFromBytes, psd = PsdResolutionFromBytes;
  // A PNG signature with no pHYs chunk, so the reader finds nothing to read.
  const Bytes noPhys = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 'I', 'D', 'A', 'T'};
  Bytes jfifThenExif = Jfif(1, 150, 150);
  const Bytes exif = Exif(false, 72, 1, 72, 1);
  // Skipping the Exif start marker places its APP1 right after the JFIF APP0; the row expects the
  // JFIF 150 to win over the Exif 72.
  jfifThenExif.insert(jfifThenExif.end(), exif.begin() + 2, exif.end());
  // Worked figures: 118 dots per cm x 2.54 = 299.72 dpi, 2835 ppm x 0.0254 = 72.009, 600/2 = 300,
  // and 1,516,000,000 ppm would be about 38.5 million dpi, past the limit; rows expecting 300, or
  // 150 for BMP, are axes rejected or left alone.
  const std::vector<Case> cases = {
      {"png 11811 ppm, metres", png, Png(11811, 11811, 1), 299.9994f, 299.9994f},
      {"png 11811 ppm, unit unknown", png, Png(11811, 11811, 0), 300, 300},
      {"png 2835 x 5670", png, Png(2835, 5670, 1), 72.00f, 144.018f},
      {"png without pHYs", png, noPhys, 300, 300},
      {"png zero density", png, Png(0, 11811, 1), 300, 300},
      {"jfif dots per cm", jpg, Jfif(2, 118, 118), 299.72f, 299.72f},
      {"jfif dots per inch", jpg, Jfif(1, 200, 96), 200, 96},
      {"jfif unit 0", jpg, Jfif(0, 72, 72), 300, 300},
      {"jfif 1200 dpi", jpg, Jfif(1, 1200, 1200), 300, 300},
      {"jfif 10 dpi", jpg, Jfif(1, 10, 10), 300, 300},
      {"exif little-endian", jpg, Exif(false, 72, 1, 72, 1), 72, 72},
      {"exif big-endian", jpg, Exif(true, 72, 1, 144, 1), 72, 144},
      {"exif zero denominator", jpg, Exif(false, 72, 0, 72, 1), 300, 300},
      {"exif zero over zero", jpg, Exif(true, 0, 0, 0, 0), 300, 300},
      {"jfif first, exif second", jpg, jfifThenExif, 150, 150},
      {"tiff 2400/1", tif, Tiff(false, 2400, 1, 2400, 1), 2400, 2400},
      {"tiff big-endian 72/1", tif, Tiff(true, 72, 1, 600, 2), 72, 300},
      {"tiff 5 dpi on one axis", tif, Tiff(false, 5, 1, 200, 1), 300, 200},
      {"tiff 10 passes", tif, Tiff(false, 10, 1, 10, 1), 10, 10},
      {"tiff two pages", tif, Tiff(false, 72, 1, 72, 1, 200), 300, 300},
      {"tiff zero denominator", tif, Tiff(false, 72, 0, 0, 0), 300, 300},
      {"tiff negative", tif, Tiff(false, -72, 1, 72, -1), 300, 300},
      {"bmp 2835 ppm", bmp, Bmp(2835, 2835), 72.00f, 72.00f},
      {"bmp zero", bmp, Bmp(0, 0), 150, 150},
      {"bmp y zero", bmp, Bmp(2835, 0), 150, 150},
      {"psd 200 x 100", psd, Psd(200, 100), 200, 100},
      {"psd zero", psd, Psd(0, 72), 300, 300},
      {"psd without block", psd, Bytes{'8', 'B', 'P', 'S', 0, 1}, 300, 300},
      // Figures below 1 or above 100,000 dpi are no resolution.
      {"png 0xFFFFFFFF ppm", png, Png(0xFFFFFFFF, 0xFFFFFFFF, 1), 300, 300},
      {"png below 1 dpi", png, Png(30, 11811, 1), 300, 300},
      {"png 100,000 dpi passes", png, Png(3937008, 3937008, 1), 100000, 100000},
      {"bmp 1.5e9 ppm", bmp, Bmp(1516000000, 1516000000), 150, 150},
      {"os/2 bmp has no fields", bmp, Os2(Bmp(2835, 2835)), 150, 150},
      {"tiff 200,000 dpi", tif, Tiff(false, 200000, 1, 72, 1), 300, 72},
      {"tiff centimetres", tif, picturetest::Tiff(false, 118, 3), 299.72f, 299.72f},
      {"tiff inches", tif, picturetest::Tiff(false, 118, 2), 118, 118},
      {"tiff 4 dpcm is 10.16 dpi", tif, picturetest::Tiff(false, 4, 3), 10.16f, 10.16f},
      {"bigtiff gives none", tif, picturetest::Tiff(true, 118, 2), 300, 300},
  };
  for (const Case& c : cases) {
    // 300 is the received value in every row, so a row expecting 300 passes whether the reader
    // skipped the axis or set its own default of 300.
    float x = 300, y = 300;
    c.reader(c.bytes, x, y);
    // The 0.01 tolerance absorbs the metric conversions, such as 299.9994 for 11811 ppm.
    EXPECT_NEAR(x, c.x, 0.01) << c.name;
    EXPECT_NEAR(y, c.y, 0.01) << c.name;
  }
}

// A field past the end of a short file leaves the values as received.
TEST(ResolutionReaders, TruncatedFilesKeepTheReceivedValues) {
  // One input per reader kind; the Exif and JFIF inputs both go through the JPEG reader.
  const std::vector<std::pair<Reader, Bytes>> files = {
      {PngResolutionFromBytes, Png(11811, 11811, 1)}, {JpegResolutionFromBytes, Exif(false, 72, 1, 72, 1)},
      {JpegResolutionFromBytes, Jfif(1, 200, 200)},   {TiffResolutionFromBytes, Tiff(true, 72, 1, 72, 1)},
      {BmpResolutionFromBytes, Bmp(2835, 2835)},      {PsdResolutionFromBytes, Psd(200, 200)}};
  for (std::size_t f = 0; f < files.size(); ++f) {
    const Bytes& whole = files[f].second;
    // The whole file's result is the third allowed outcome for each cut.
    float fullX = 123, fullY = 123;
    files[f].first(whole, fullX, fullY);
    // Every proper prefix, from empty up to one byte short, is fed in.
    for (std::size_t len = 0; len < whole.size(); ++len) {
      const Bytes part(whole.begin(), whole.begin() + len);
      float x = 123, y = 123;
      files[f].first(part, x, y);
      // Each axis: as received, the reader's default, or what the whole file gives.
      EXPECT_TRUE(x == 123 || x == 300 || x == fullX) << "file " << f << " cut at " << len << ": " << x;
      EXPECT_TRUE(y == 123 || y == 300 || y == fullY) << "file " << f << " cut at " << len << ": " << y;
    }
  }
  // Cut inside the found fields in particular: received values stay.
  float x = 123, y = 123;
  const Bytes png = Png(11811, 11811, 1);
  // The PNG fields end at offset 23 (signature 8, length 4, type 4, two 4-byte densities), so 24
  // bytes drop only the unit and x must stay as received.
  PngResolutionFromBytes(ByteSpan(png).first(24), x, y); // the unit byte missing
  EXPECT_EQ(x, 123);
  const Bytes bmp = Bmp(2835, 2835);
  x = y = 123;
  // Y pixels per metre occupy 42 to 45, so 45 bytes keep all of x but not y; x staying at 123
  // shows the pair is taken together or not at all.
  BmpResolutionFromBytes(ByteSpan(bmp).first(45), x, y);
  EXPECT_EQ(x, 123);
}

TEST(ResolutionReaders, ReadersOpenTheFileItself) {
  float x = 0, y = 0;
  // The GIF reader sets 150 from 0 even for a name with no file behind it.
  ReadGifResolution("anything.gif", x, y);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 150);
  x = y = 300;
  ReadPngResolution(imagetest::Fixture("rgb3x2.png"), x, y);
  EXPECT_NEAR(x, 300, 0.01);
  x = y = 300;
  ReadBmpResolution(imagetest::Fixture("rgb3x2.bmp"), x, y);
  EXPECT_NEAR(x, 72, 0.01);
  x = y = 300;
  ReadTiffResolution(imagetest::Fixture("rgb3x2.tif"), x, y);
  EXPECT_EQ(x, 2400);
  x = y = 300;
  ReadPsdResolution(imagetest::Fixture("rgb3x2.psd"), x, y);
  EXPECT_EQ(x, 200);
  x = y = 300;
  ReadJpegResolution(imagetest::Fixture("rgb3x2.jpg"), x, y);
  EXPECT_EQ(x, 72);
  x = y = 41;
  // A missing file leaves the received 41 unchanged.
  ReadPngResolution("/nonexistent/x.png", x, y);
  EXPECT_EQ(x, 41);
}

TEST(ResolutionReaders, ChoiceByFileNameExtension) {
  const Bytes tiff = Tiff(false, 600, 1, 600, 1);
  struct Pick { const char* name; int kind; float x; };
  // Only the last path part's extension counts, so a directory named like a picture does not; TIFF
  // matching ignores case; a.jpeg gets the same kind as a name without an extension, while a.jpg
  // gets its own kind and keeps 300 because the bytes are TIFF.
  for (const Pick& p : {Pick{"a.tif", 1, 600}, Pick{"a.TIFF", 1, 600}, Pick{"a.jpeg", 0, 300},
                        Pick{"/x/scan.jpg.d/a.tif", 1, 600}, Pick{"/x/scan.png/a", 0, 300},
                        Pick{"a.gif", 1, 150}, Pick{"a.jpg", 2, 300}}) {
    const ImageResolution r = ReadImageResolution(p.name, tiff);
    EXPECT_EQ(r.formatKind, p.kind) << p.name;
    EXPECT_EQ(r.x, p.x) << p.name;
  }
}

TEST(ResolutionReaders, ByteSwaps) {
  // Each swap reverses the byte order: 0x1A01 becomes 0x011A and 0x12345678 becomes 0x78563412.
  EXPECT_EQ(SwapExifBytes16(0x1A01), 0x011A);
  EXPECT_EQ(SwapTiffBytes16(0x00FF), 0xFF00);
  EXPECT_EQ(SwapExifBytes32(0x12345678u), 0x78563412u);
  EXPECT_EQ(SwapTiffBytes32(0x000000FFu), 0xFF000000u);
}

TEST(HeaderSize, EachFixtureAnnouncesThreeByTwo) {
  struct F { const char* file; ImageFileType type; };
  for (const F& f : {F{"rgb3x2.png", ImageFileType::Png}, F{"rgb3x2.jpg", ImageFileType::Jpeg},
                     F{"rgb3x2.gif", ImageFileType::Gif}, F{"rgb3x2.tif", ImageFileType::Tiff},
                     F{"rgb3x2.bmp", ImageFileType::Bmp}, F{"rgb3x2.psd", ImageFileType::Psd}}) {
    const auto size = ReadHeaderSize(f.type, imagetest::ReadBytes(imagetest::Fixture(f.file)));
    ASSERT_TRUE(size) << f.file;
    EXPECT_EQ(size->width, 3) << f.file;
    EXPECT_EQ(size->height, 2) << f.file;
  }
  // PNG bytes read as JPEG give no size.
  EXPECT_FALSE(ReadHeaderSize(ImageFileType::Jpeg, imagetest::ReadBytes(imagetest::Fixture("rgb3x2.png"))));
  // 30000 x 16666 = 499,980,000 pixels passes and 30000 x 16667 = 500,010,000 fails; an empty
  // string means accepted.
  EXPECT_EQ(CheckImageSize(30000, 16666), "");
  EXPECT_NE(CheckImageSize(30000, 16667), ""); // just over 500 Mpx
  // A picture 30001 wide and one row high is refused though its area is small, so the width has a
  // cap of its own.
  EXPECT_NE(CheckImageSize(30001, 1), "");
  EXPECT_EQ(CheckImageSize(0, 5), "BAD DIMENSIONS");
}

// Files the decoder takes are never refused by the size check before it.
TEST(HeaderSize, TakesWhatTheDecoderTakes) {
  const Bytes jpeg = imagetest::ReadBytes(imagetest::Fixture("rgb3x2.jpg"));
  Bytes filled = jpeg;
  // Two 0xFF bytes right after the start marker, where a marker's leading 0xFF may repeat.
  filled.insert(filled.begin() + 2, {0xFF, 0xFF}); // fill bytes before a marker
  struct F { const char* name; ImageFileType type; Bytes bytes; };
  for (const F& f : {F{"stray bytes", ImageFileType::Jpeg, picturetest::WithStrayBytesAfterFirstSegment(jpeg)},
                     F{"fill bytes", ImageFileType::Jpeg, filled},
                     F{"bigtiff", ImageFileType::Tiff, picturetest::Tiff(true, 300, 2)},
                     F{"os/2 bmp", ImageFileType::Bmp, picturetest::Os2Bmp()},
                     F{"v5 bmp", ImageFileType::Bmp, picturetest::NewStyleBmp(124, 32)}}) {
    const auto size = ReadHeaderSize(f.type, f.bytes);
    ASSERT_TRUE(size) << f.name;
    EXPECT_EQ(size->width, 3) << f.name;
    EXPECT_EQ(size->height, 2) << f.name;
  }
  // The caps hold for BigTIFF's 64-bit sizes too.
  Bytes huge = picturetest::Tiff(true, 300, 2);
  // In this BigTIFF the width value field is taken to start at 54, with the entry's type word 10
  // bytes before it.
  const std::size_t widthValue = 34 + 8 + 12; // first entry's value
  huge[widthValue - 10] = 16;                  // type LONG8
  // Little-endian, so a 1 in byte 5 makes the value 2^40.
  for (int i = 0; i < 8; ++i) huge[widthValue + i] = i == 5 ? 1 : 0; // 2^40
  const auto size = ReadHeaderSize(ImageFileType::Tiff, huge);
  // Passes when the reader gives no size or the size check refuses the 2^40 width.
  EXPECT_TRUE(!size || !CheckImageSize(size->width, size->height).empty());
}

// Mutated and cut headers of every kind: the readers and the header check
// must stay inside the bytes (run under AddressSanitizer to see it).
TEST(ResolutionReaders, MutatedHeadersNeverReadOutside) {
  std::vector<Bytes> seeds = {Png(11811, 11811, 1), Exif(false, 72, 1, 72, 1), Exif(true, 72, 1, 72, 1),
                              Jfif(2, 118, 118), Tiff(false, 72, 1, 72, 1), Tiff(true, 72, 1, 72, 1),
                              Bmp(2835, 2835), Psd(200, 200)};
  for (const char* f : {"rgb3x2.png", "rgb3x2.jpg", "rgb3x2.gif", "rgb3x2.tif", "rgb3x2.bmp", "rgb3x2.psd"})
    seeds.push_back(imagetest::ReadBytes(imagetest::Fixture(f)));
  const Reader readers[] = {PngResolutionFromBytes, JpegResolutionFromBytes, TiffResolutionFromBytes,
                            BmpResolutionFromBytes, PsdResolutionFromBytes};
  const ImageFileType types[] = {ImageFileType::Png, ImageFileType::Jpeg, ImageFileType::Gif,
                                 ImageFileType::Tiff, ImageFileType::Bmp, ImageFileType::Psd};
  // A fixed seed makes every run mutate the same way, so a failure can be replayed.
  std::mt19937 rng(20240611);
  for (int round = 0; round < 3000; ++round) {
    Bytes b = seeds[rng() % seeds.size()];
    const int edits = 1 + int(rng() % 6);
    for (int e = 0; e < edits && !b.empty(); ++e) {
      // Edits stay within the first 64 bytes, where the headers and their offsets lie; a third of
      // them write 0xFF.
      const std::size_t at = rng() % std::min<std::size_t>(b.size(), 64);
      b[at] = (rng() % 3 == 0) ? 0xFF : std::uint8_t(rng());
    }
    // Then cut to a random length from empty to whole.
    b.resize(rng() % (b.size() + 1));
    // Dropping spare capacity puts the allocation's end at the last byte, so a read one past it is
    // reported.
    b.shrink_to_fit(); // the sanitizer then sees the exact end
    for (const auto& r : readers) {
      float x = 300, y = 300;
      r(b, x, y);
      // Starting from 300, no reader may leave zero, a negative number, infinity or NaN.
      EXPECT_TRUE(std::isfinite(x) && x > 0 && std::isfinite(y) && y > 0);
    }
    // Only memory access is checked here; the sizes themselves are discarded.
    for (const auto t : types) (void)ReadHeaderSize(t, b);
  }
}

} // namespace
