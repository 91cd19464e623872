// The print commands against a spooler stand-in that keeps what it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "print/output/print_command.h"
#include "print_test_support.h"

namespace print {
namespace {

using testing::BuiltInLookup;
using testing::PatternRaster;
using testing::SmallRequest;

// Records everything the opener and its documents receive. Each opened entry reads
// "printer|document name".
struct Spool {
  std::vector<std::string> opened; // "printer|document name"
  std::string bytes;
  bool finished = false;
  bool refuseOpen = false;
  // Matched against the zero-based count of Write calls, so 0 fails the first write. -1 never
  // matches because the count starts at 0.
  int failWriteAt = -1; // the write call that fails
  int writes = 0;
  // Size of the biggest single Write, used to prove that the sheet is sent in bands.
  std::size_t largestWrite = 0;
};

class MemoryDocument : public platform::RawDocument {
 public:
  explicit MemoryDocument(Spool& spool) : spool_(spool) {}
  platform::SpoolResult Write(const void* data, std::size_t size) override {
    // The post-increment counts the failing call too, and a failed write appends nothing.
    if (spool_.writes++ == spool_.failWriteAt) return platform::SpoolResult::Failed("the line went down");
    spool_.bytes.append(static_cast<const char*>(data), size);
    spool_.largestWrite = std::max(spool_.largestWrite, size);
    return {};
  }
  platform::SpoolResult Finish() override {
    spool_.finished = true;
    return {};
  }

 private:
  Spool& spool_;
};

// Logs every open attempt, refused ones included. A refusal sets result to Failed and returns no
// document.
DocumentOpener OpenerFor(Spool& spool) {
  return [&spool](std::string_view printer, std::string_view name, platform::SpoolResult& result)
             -> std::unique_ptr<platform::RawDocument> {
    spool.opened.push_back(std::string(printer) + "|" + std::string(name));
    if (spool.refuseOpen) {
      result = platform::SpoolResult::Failed("no such printer");
      return nullptr;
    }
    return std::make_unique<MemoryDocument>(spool);
  };
}

// Collects every hook call of a print so that tests can check messages, progress and statistics
// afterwards.
struct Seen {
  std::vector<int> progress;
  std::vector<std::string> status, errors, stats;
  std::string copiesText;
  int reports = 0;
  std::size_t reportedBytes = 0;
  PrintHooks Hooks() {
    PrintHooks h;
    h.progress = [this](int p) { progress.push_back(p); };
    h.status = [this](std::string_view t) { status.emplace_back(t); };
    h.showError = [this](std::string_view t) { errors.emplace_back(t); };
    h.writeStat = [this](std::string_view k, std::string_view v) { stats.push_back(std::string(k) + "=" + std::string(v)); };
    h.setCopiesText = [this](std::string_view t) { copiesText = t; };
    h.showStatistics = [this](const TonerCount& sheet, const auto&) {
      ++reports;
      // Counts five bytes per sheet cell. A 12 x 10 request reports 14 x 12 x 5 = 840 bytes,
      // matching the 14 and 12 pixel counts written as statistics.
      reportedBytes = static_cast<std::size_t>(sheet.columns() * sheet.rows() * 5);
    };
    return h;
  }
};

TEST(PrintCurrentImage, SendsHeaderRasterTrailerAndEndOfJobAsOneDocument) {
  PrintRequest r = SmallRequest(12, 10);
  r.caption = "Quillmere Pro - a.png";
  r.copiesText = "0";
  std::vector<std::uint8_t> raster = PatternRaster(12, 10);
  // The call under test empties the raster it is given, so the expected job is built from a copy.
  std::vector<std::uint8_t> expectedRaster = raster;
  const PrintJob expected = BuildPrintJob(r, expectedRaster, BuiltInLookup());
  Spool spool;
  Seen seen;
  ASSERT_EQ(PrintCurrentImage(r, raster, BuiltInLookup(), seen.Hooks(), OpenerFor(spool)), PrintOutcome::Sent);
  // The document name is the caption after its program-title prefix, followed by the copy counts.
  ASSERT_EQ(spool.opened, std::vector<std::string>{"OKI-C711WT|a.png 1 x1"});
  // The end-of-job byte 0x04 follows the trailer within the same document.
  EXPECT_EQ(spool.bytes, expected.header + std::string(expectedRaster.begin(), expectedRaster.end()) +
                             expected.trailer + '\x04');
  EXPECT_EQ(spool.writes, 3);
  EXPECT_TRUE(spool.finished);
  EXPECT_EQ(seen.status.back(), "<<<<<    Sent to Printer   >>>>>");
  EXPECT_EQ(std::vector<int>(seen.progress.end() - 4, seen.progress.end()), (std::vector<int>{10, 20, 90, 100}));
  EXPECT_EQ(seen.stats, (std::vector<std::string>{"Xpixel= 14", "Ypixel= 12", "Xpoint= 72", "Ypoint= 72"}));
  // A copy count of "0" is written back as "1".
  EXPECT_EQ(seen.copiesText, "1");
  // No statistics report accompanies this ordinary send.
  EXPECT_EQ(seen.reports, 0);
  EXPECT_TRUE(raster.empty()); // released once sent
}

// The sheet of copies goes to the spooler as it is made, a band at a time:
// the same bytes as the whole tiled raster, never a sheet-sized buffer.
TEST(PrintCurrentImage, TheSheetGoesOutInBandsWithTheBytesOfTheWholeSheet) {
  PrintRequest r = SmallRequest(700, 300);
  r.xCopiesText = "3";
  r.yCopiesText = "4";
  r.page.tileGapXPt = 12;
  r.page.tileGapYPt = 20;
  r.page.printWidthPt = 150;
  r.page.printHeightPt = 100;
  std::vector<std::uint8_t> raster = PatternRaster(700, 300);
  std::vector<std::uint8_t> expectedRaster = raster;
  const PrintJob expected = BuildPrintJob(r, expectedRaster, BuiltInLookup());
  ASSERT_EQ(expected.status, JobStatus::Ready);
  // 3 x 4 copies push the tiled raster past 12 MiB (12,582,912 bytes), while no write may exceed 5
  // MiB (5,242,880 bytes), so the sheet has to go out in pieces.
  ASSERT_GT(expectedRaster.size(), std::size_t{12} << 20);
  Spool spool;
  Seen seen;
  ASSERT_EQ(PrintCurrentImage(r, raster, BuiltInLookup(), seen.Hooks(), OpenerFor(spool)), PrintOutcome::Sent);
  // EXPECT_TRUE on == keeps a failure from printing two strings of over 12 MiB.
  EXPECT_TRUE(spool.bytes == expected.header + std::string(expectedRaster.begin(), expectedRaster.end()) +
                                 expected.trailer + '\x04');
  EXPECT_LE(spool.largestWrite, std::size_t{5} << 20);
  EXPECT_EQ(std::vector<int>(seen.progress.end() - 4, seen.progress.end()), (std::vector<int>{10, 20, 90, 100}));

  // A write refused part-way through the sheet ends the print as a failure.
  Spool broken;
  // The fourth write, at count 3, fails.
  broken.failWriteAt = 3;
  // Refilled, since the successful print above emptied it.
  raster = PatternRaster(700, 300);
  Seen failed;
  EXPECT_EQ(PrintCurrentImage(r, raster, BuiltInLookup(), failed.Hooks(), OpenerFor(broken)), PrintOutcome::SpoolerFailed);
  // A failed write leaves the document unfinished and shows exactly one error.
  EXPECT_FALSE(broken.finished);
  EXPECT_EQ(failed.errors.size(), 1u);
}

TEST(PrintCurrentImage, StatisticsOptions) {
  PrintRequest r = SmallRequest(12, 10);
  r.statsOption = "1";
  std::vector<std::uint8_t> raster = PatternRaster(12, 10);
  Spool spool;
  Seen seen;
  // Option "1" reports statistics without opening any document.
  EXPECT_EQ(PrintCurrentImage(r, raster, BuiltInLookup(), seen.Hooks(), OpenerFor(spool)), PrintOutcome::StatisticsOnly);
  EXPECT_TRUE(spool.opened.empty());
  EXPECT_EQ(seen.reports, 1);
  EXPECT_EQ(seen.reportedBytes, 14u * 12 * 5);
  EXPECT_EQ(seen.stats.size(), 4u);

  // Option "2" reports the same statistics and also sends the job.
  r.statsOption = "2";
  raster = PatternRaster(12, 10);
  // Reset so that the second run's hook calls are counted on their own.
  seen = {};
  EXPECT_EQ(PrintCurrentImage(r, raster, BuiltInLookup(), seen.Hooks(), OpenerFor(spool)), PrintOutcome::Sent);
  EXPECT_EQ(seen.reports, 1);
  EXPECT_EQ(seen.reportedBytes, 14u * 12 * 5);
}

TEST(PrintCurrentImage, SpoolerFailuresAreShownAndNeverReportedAsSent) {
  PrintRequest r = SmallRequest(12, 10);
  // -2 refuses the open itself and, as a write index, never matches. 0, 1 and 2 fail the first,
  // second and third write.
  for (int failAt : {-2, 0, 1, 2}) {
    Spool spool;
    spool.refuseOpen = failAt == -2;
    spool.failWriteAt = failAt;
    Seen seen;
    std::vector<std::uint8_t> raster = PatternRaster(12, 10);
    r.statsOption = "2";
    EXPECT_EQ(PrintCurrentImage(r, raster, BuiltInLookup(), seen.Hooks(), OpenerFor(spool)), PrintOutcome::SpoolerFailed);
    ASSERT_EQ(seen.errors.size(), 1u) << failAt;
    EXPECT_NE(seen.errors[0].find(failAt == -2 ? "no such printer" : "the line went down"), std::string::npos);
    for (const std::string& s : seen.status) EXPECT_EQ(s.find("Sent"), std::string::npos) << failAt;
    EXPECT_FALSE(spool.finished);
    // statsOption "2" adds a report when a send succeeds, but none is shown when spooling fails.
    EXPECT_EQ(seen.reports, 0);
  }
}

TEST(PrintCurrentImage, TooManyCopiesShowText135AndSendNothing) {
  PrintRequest r = SmallRequest(12, 10);
  r.xCopiesText = "20000";
  r.yCopiesText = "20000";
  // The printable area is made huge so that only the 20000 x 20000 copy count can refuse the job.
  // The error shown is text 135 of the lookup.
  r.page.printableWidthPt = 1e9f;
  r.page.printableHeightPt = 1e9f;
  std::vector<std::uint8_t> raster = PatternRaster(12, 10);
  Spool spool;
  Seen seen;
  EXPECT_EQ(PrintCurrentImage(r, raster, BuiltInLookup(), seen.Hooks(), OpenerFor(spool)), PrintOutcome::NotSent);
  EXPECT_TRUE(spool.opened.empty());
  EXPECT_EQ(seen.errors, std::vector<std::string>{BuiltInLookup()(135)});
  // The job is refused before any statistics are written.
  EXPECT_TRUE(seen.stats.empty());
}

// A picture whose file claims millions of dpi prints a speck: it is refused
// with one message, never "Sent to Printer". One point on either side
// still prints.
TEST(PrintCurrentImage, PictureUnderOnePointIsRefused) {
  // A NaN width is refused like any size under one point, while exactly 1 x 1 points still sends.
  const struct {
    float widthPt, heightPt;
    bool sent;
  } cases[] = {{0.00006f, 0.00004f, false}, {72, 0.5f, false}, {0.99f, 72, false},
               {std::nanf(""), 72, false}, {1, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.widthPt << " x " << c.heightPt);
    PrintRequest r = SmallRequest(12, 10);
    r.page.printWidthPt = c.widthPt;
    r.page.printHeightPt = c.heightPt;
    std::vector<std::uint8_t> raster = PatternRaster(12, 10);
    Spool spool;
    Seen seen;
    const PrintOutcome outcome = PrintCurrentImage(r, raster, BuiltInLookup(), seen.Hooks(), OpenerFor(spool));
    if (c.sent) {
      EXPECT_EQ(outcome, PrintOutcome::Sent);
      continue;
    }
    EXPECT_EQ(outcome, PrintOutcome::NotSent);
    EXPECT_TRUE(spool.opened.empty());
    ASSERT_EQ(seen.errors.size(), 1u);
    EXPECT_NE(seen.errors[0].find("less than one point"), std::string::npos) << seen.errors[0];
    for (const std::string& s : seen.status) EXPECT_EQ(s.find("Sent"), std::string::npos);
    ASSERT_FALSE(seen.progress.empty());
    // Progress ends at 0 for a refused picture.
    EXPECT_EQ(seen.progress.back(), 0);
  }
}

TEST(PrintCommands, DocumentNames) {
  PrintRequest r = SmallRequest(12, 10);
  r.caption = "Quillmere Pro - tiger.png";
  r.xCopiesText = "2";
  r.yCopiesText = "3";
  // The caption prefix is removed, and the column and row copy counts follow as " 2 x3".
  EXPECT_EQ(ImageDocumentName(r), "tiger.png 2 x3");
  r.caption = "Quillmere Pro - caf\xc3\xa9\r\n\x1b" "E.png";
  // Carriage return, line feed and escape are removed while the UTF-8 letter is kept, so the "E"
  // after the escape stays in the name.
  EXPECT_EQ(ImageDocumentName(r), "caf\xc3\xa9" "E.png 2 x3");
  r.caption = "Programme - a.png";
  r.programTitle = "Programme";
  // The stripped prefix follows programTitle, here "Programme".
  EXPECT_EQ(ImageDocumentName(r), "a.png 2 x3");
  // Up to the 255 bytes the spooler keeps, never half a character.
  r.programTitle = "Quillmere Pro";
  // 242 + 4 gives 246 bytes, and with " 2 x3" the name is 251 bytes and fits whole.
  const std::string name246 = std::string(242, 'n') + ".png";
  std::string accents, euros;
  for (int i = 0; i < 130; ++i) accents += "\xc3\xa9", euros += "\xe2\x82\xac";
  // Six more bytes make 257, cut to 255, so the copy counts are partly lost. 130 two-byte letters
  // (260 bytes) are cut to 254 rather than split one, and a leading "a" fits exactly 255. 130
  // three-byte euro signs are cut to 255, which is 85 whole signs. A leading control byte is
  // dropped before counting.
  const struct {
    std::string file, name;
  } cases[] = {
      {name246, name246 + " 2 x3"},
      {name246 + "xxxxxx", (name246 + "xxxxxx 2 x3").substr(0, 255)},
      {accents, accents.substr(0, 254)},
      {"a" + accents, "a" + accents.substr(0, 254)},
      {euros, euros.substr(0, 255)},
      {"\x01" + euros, euros.substr(0, 255)},
  };
  for (const auto& c : cases) {
    r.caption = "Quillmere Pro - " + c.file;
    EXPECT_EQ(ImageDocumentName(r), c.name) << c.file;
  }
}

TEST(PrintCommands, BlankPageAndRawCommand) {
  PrintRequest r = SmallRequest(12, 10);
  Spool spool;
  Seen seen;
  // A blank page is the blank job's header, 2000 zero bytes, its trailer and the end byte, under
  // the name "BC-Blank".
  EXPECT_EQ(PrintBlankPage(r, BuiltInLookup(), seen.Hooks(), OpenerFor(spool)), PrintOutcome::Sent);
  const PrintJob blank = BuildBlankPrintJob(r, BuiltInLookup());
  EXPECT_EQ(spool.opened, std::vector<std::string>{"OKI-C711WT|BC-Blank"});
  EXPECT_EQ(spool.bytes, blank.header + std::string(2000, '\0') + blank.trailer + '\x04');

  Spool raw;
  std::string command(53, 'P');
  // A raw job goes out under the name "Zup print" with the end byte appended.
  EXPECT_TRUE(SendRawPrinterJob("OKI-C711WT", command, OpenerFor(raw)).ok);
  EXPECT_EQ(raw.opened, std::vector<std::string>{"OKI-C711WT|Zup print"});
  EXPECT_EQ(raw.bytes, std::string(53, 'P') + '\x04');
  // The command buffer is emptied whether or not the send succeeds, as the refused open below also
  // shows.
  EXPECT_TRUE(command.empty());
  raw.refuseOpen = true;
  command = "x";
  EXPECT_FALSE(SendRawPrinterJob("gone", command, OpenerFor(raw)).ok);
  EXPECT_TRUE(command.empty());
}

} // namespace
} // namespace print
