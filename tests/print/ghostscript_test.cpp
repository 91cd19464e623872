// Ghostscript stands in for the printer: it reads the jobs we write after a
// small prelude that plays the printer's own procedure sets and logs every
// call, renders the page at 600 dpi in CMYK and shows where the image went.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "print/job/job_writer.h"
#include "print_test_support.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using testing::BuiltInLookup;
using testing::PatternRaster;
using testing::SmallRequest;

// The printer's procedure sets as logging stubs. Each call prints
// "CALL name operand ..." and leaves the stack as the real one would.
constexpr const char* kPrelude = R"PS(%!PS
/logcall { (CALL ) print =string cvs print
  dup 1 1 3 -1 roll { 1 index exch sub 1 add index ( ) print logvalue } for pop () = flush } bind def
/logvalue { dup type /dicttype eq { (<<) print { exch ( ) print ==only ( ) print ==only } forall ( >>) print }
  { ==only } ifelse } bind def
/DriverOps 40 dict begin
 /editversion EDITVERSION def
 /headresolution 600 def
 /setcustompage { 5 /setcustompage logcall pop pop pop 2 array astore
   1 dict dup /PageSize 4 -1 roll put setpagedevice } bind def
 /setinputslot { 1 /setinputslot logcall pop } bind def
 /setpapersizecheckmode { 1 /setpapersizecheckmode logcall pop } bind def
 /custsetpd { 6 /custsetpd logcall 6 { pop } repeat } bind def
 /setokresolution { 5 /setokresolution logcall 5 { pop } repeat } bind def
 /setcolmode { 5 /setcolmode logcall 5 { pop } repeat } bind def
 /setdrinfo { 1 /setdrinfo logcall pop } bind def
 /setdri_bk { 1 /setdri_bk logcall pop } bind def
 /setdri_cm { 1 /setdri_cm logcall pop } bind def
 /setcrd { 1 /setcrd logcall pop } bind def
 /setoklinkprof { 2 /setoklinkprof logcall pop pop } bind def
 /initalwayprnht { 0 /initalwayprnht logcall } bind def
 /initdriverops { 0 /initdriverops logcall } bind def
 /initscreenobo { 0 /initscreenobo logcall } bind def
 /initimagesmooth { 0 /initimagesmooth logcall } bind def
 /initsetstorokeadjust { 0 /initsetstorokeadjust logcall } bind def
 /winpagerotate { 0 /winpagerotate logcall } bind def
 /paperparamarray [ [[595 842] null null null false false 0] ] def
currentdict end /ProcSet defineresource pop
/ColorRendering 10 dict begin
 /setcmout { 1 /setcmout logcall pop } bind def
 /setrenderingintent { 1 /setrenderingintent logcall pop } bind def
 /setrgbuserprofile { 1 /setrgbuserprofile logcall pop } bind def
 /setcmykuserprofile { 1 /setcmykuserprofile logcall pop } bind def
 /setblackpreservation { 1 /setblackpreservation logcall pop } bind def
 /setcoloroperationtype { 1 /setcoloroperationtype logcall pop } bind def
currentdict end /ProcSet defineresource pop
/OK@setpageregion { 1 /OK@setpageregion logcall pop } bind def
COLORSELECT
)PS";

// After the job: the stacks must be as they were, and the paper table shows
// whether the printer's DriverOps was patched.
constexpr const char* kEpilogue = R"PS(
(STACKS ) print count =only ( ) print countdictstack =
/DriverOps /ProcSet resourcestatus { pop pop (PAPERS ) print /DriverOps /ProcSet findresource
  /paperparamarray get length = } if
)PS";

// Result of one interpreter run. exitCode stays -1 when the process could not be started or did
// not exit normally.
struct GsRun {
  int exitCode = -1;
  // Standard output and standard error together, because the command redirects 2>&1. The logging
  // stubs, the epilogue and any PostScript error all land here.
  std::string output;
  // Stays empty for the nullpage device, which writes no output file.
  std::vector<std::uint8_t> pixels; // CMYK, 8 bits each, all pages
};

// Chooses how the prelude is built. With stubs off, only a bare "%!PS" line runs first, so the job
// meets an interpreter that has none of the printer's procedure sets.
struct Prelude {
  bool stubs = true;
  // Substituted for EDITVERSION as /editversion in DriverOps; the job's paper table patch depends
  // on it (see OldFirmwareGetsTheFullPaperTable).
  int editVersion = 60;
  // A nonzero value is stored in globaldict as /OK@_ColorSelect before the job runs. Zero replaces
  // the marker with nothing.
  int colorSelect = 0; // 0: not set
};

// Replaces every occurrence. The search restarts at the front after each replacement, so `to` must
// not contain `from`.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

class GhostscriptTest : public ::testing::Test {
 protected:
  // The test is skipped, not failed, when gs cannot be run from the PATH.
  void SetUp() override {
    if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    // The process id and the test name together give each test its own directory, so parallel runs
    // and consecutive tests never share job or page files.
    dir_ = fs::temp_directory_path() / ("qlm-gs-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  // The error_code overload keeps a failed removal from throwing out of TearDown, which also runs
  // after a skipped SetUp.
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Writes the same document the spooler would receive (header, raster, trailer and a final 0x04).
  // It runs gs on prelude, job and epilogue in that order: the stubs must exist before the job
  // calls them, and the epilogue inspects what the job left behind.
  GsRun Run(const PrintJob& job, const std::vector<std::uint8_t>& raster, const Prelude& prelude,
            const std::string& device = "bitcmyk") {
    std::ofstream(dir_ / "job.ps", std::ios::binary)
        << job.header << std::string(raster.begin(), raster.end()) << job.trailer << '\x04';
    std::string stubs = Replace(kPrelude, "EDITVERSION", std::to_string(prelude.editVersion));
    // Only a nonzero colour selection adds the globaldict line.
    stubs = Replace(stubs, "COLORSELECT",
                    prelude.colorSelect ? "globaldict /OK@_ColorSelect " + std::to_string(prelude.colorSelect) + " put" : "");
    std::ofstream(dir_ / "prelude.ps") << (prelude.stubs ? stubs : "%!PS\n");
    std::ofstream(dir_ / "epilogue.ps") << kEpilogue;
    const fs::path out = dir_ / "page.raw";
    // timeout bounds a job that hangs the interpreter at 120 seconds. -r600 fixes the page raster
    // at 600 dpi, and -dGrayValues=256 gives bitcmyk 8 bits per component, so every pixel takes 4
    // bytes.
    const std::string command = "timeout 120 gs -q -dBATCH -dNOPAUSE -dSAFER -r600 -sDEVICE=" + device +
                                (device == "bitcmyk" ? " -dGrayValues=256" : "") + " -sOutputFile=" + out.string() + " " + (dir_ / "prelude.ps").string() +
                                " " + (dir_ / "job.ps").string() + " " + (dir_ / "epilogue.ps").string() + " 2>&1";
    GsRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    // A failed popen returns the default run with exit code -1, which ExpectClean reports.
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = ::pclose(pipe);
    // A signal or timeout kill leaves -1. A normal exit, including timeout's own nonzero code, is
    // kept as is.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out, std::ios::binary);
    // A missing output file (nullpage) leaves the stream failed and pixels empty.
    run.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
  }

  fs::path dir_;
};

// A clean run exits with 0, prints no "Error", and reaches the trailer's "%%[LastPage]%%" line.
// The epilogue must also print "STACKS 0 3": an empty operand stack and a dictionary stack back at
// three entries, so the job left both stacks as it found them.
void ExpectClean(const GsRun& run) {
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("%%[LastPage]%%"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("STACKS 0 3\n"), std::string::npos) << run.output;
}

// A custom paper keeps the rendered page small.
PrintRequest SmallPaper(int w, int h) {
  // A 200 x 150 point paper renders to a 1667 x 1250 pixel page at 600 dpi (200 * 600 / 72 =
  // 1666.7, rounded up by the device). A4 would be far larger to read and compare.
  PrintRequest r = SmallRequest(w, h);
  r.paperText = "Custom 200x150";
  r.page.paperWidthPt = 200;
  r.page.paperHeightPt = 150;
  r.page.printableWidthPt = 180;
  r.page.printableHeightPt = 130;
  r.page.printWidthPt = 36;
  r.page.printHeightPt = 30;
  r.page.imageOffsetXPt = 33;
  r.page.imageOffsetYPt = 23;
  return r;
}

TEST_F(GhostscriptTest, ImageJobDrawsEveryPlaneWhereThePreviewPutIt) {
  PrintRequest r = SmallPaper(12, 10);
  // Two copies side by side with a 6-point gap. BuildPrintJob tiles them into the raster in place,
  // which is why the untouched bytes are kept in copy.
  r.xCopiesText = "2";
  r.page.tileGapXPt = 6;
  std::vector<std::uint8_t> raster = PatternRaster(12, 10);
  const std::vector<std::uint8_t> copy = raster;
  const PrintJob job = BuildPrintJob(r, raster, BuiltInLookup());
  ASSERT_EQ(job.status, JobStatus::Ready);
  const GsRun run = Run(job, raster, {});
  ExpectClean(run);
  // The custom size reached the stubbed setcustompage with the paper's own 200 x 150 points.
  EXPECT_NE(run.output.find("CALL setcustompage 200 150 0 0 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("CALL setinputslot 1"), std::string::npos);
  EXPECT_NE(run.output.find("CALL custsetpd null (Plain) null 120 false false"), std::string::npos);
  EXPECT_NE(run.output.find("CALL setpapersizecheckmode false"), std::string::npos);
  EXPECT_NE(run.output.find("CALL setokresolution [600 1200] 600 0 1 2"), std::string::npos);
  EXPECT_NE(run.output.find("CALL setcolmode 1 2 false"), std::string::npos);

  // Page: 200 x 150 points at 600 dpi.
  const std::size_t width = 1667, height = 1250;
  ASSERT_EQ(run.pixels.size(), width * height * 4);
  // Maps a position in points to the pixel it falls in, by truncating xPt * 600 / 72. It returns
  // that pixel's four CMYK bytes.
  const auto pixel = [&](double xPt, double yPt) {
    const std::size_t x = static_cast<std::size_t>(xPt * 600 / 72), y = static_cast<std::size_t>(yPt * 600 / 72);
    const std::size_t at = (y * width + x) * 4;
    return std::array<int, 4>{run.pixels[at], run.pixels[at + 1], run.pixels[at + 2], run.pixels[at + 3]};
  };
  // The origin sits 12.99968 points from the left and 13 from the top; the
  // image 20 points further (offsets 33 and 23 less 13), scaled to WPt x HPt.
  const long long cols = job.layout.widthPx, rows = job.layout.heightPx;
  const double originX = 12.99968 + 20, originY = 150 - 137 + 10;
  for (long long j = 0; j < rows; ++j) {
    for (long long i = 0; i < cols; ++i) {
      // Samples at pixel centres (i + 0.5) so that rounding at a pixel's edges cannot pick a
      // neighbour.
      const double x = originX + (i + 0.5) * job.layout.widthPt / cols;
      const double y = originY + (j + 0.5) * job.layout.heightPt / rows;
      for (int k = 0; k < 4; ++k) {
        // Each raster row holds five strings of cols bytes. The image procedure reads all five and
        // drops the fifth, so planes 0 to 3 here are the CMYK values that must appear on the page.
        ASSERT_EQ(pixel(x, y)[k], raster[(j * 5 + k) * cols + i]) << "column " << i << " row " << j << " plane " << k;
      }
    }
  }
  // Outside the image nothing is printed.
  EXPECT_EQ(pixel(originX - 2, originY + 5), (std::array<int, 4>{0, 0, 0, 0}));
  // Two points past the right edge of the tiled image the paper must be bare in every plane.
  EXPECT_EQ(pixel(originX + job.layout.widthPt + 2, originY + 5), (std::array<int, 4>{0, 0, 0, 0}));
  // The second copy carries the first one's bytes.
  EXPECT_EQ(raster[12 + job.layout.gapXPx], copy[0]);
}

// A title as long as its comment line allows, of characters that mean
// something to PostScript, leaves the job as readable as a short one.
TEST_F(GhostscriptTest, ALongTitleKeepsTheJobReadable) {
  PrintRequest r = SmallPaper(12, 10);
  std::string name;
  while (name.size() < 300) name += "(%%EOF) \\ caf\xc3\xa9 ";
  r.caption = "Quillmere Pro - " + name + ".png";
  std::vector<std::uint8_t> raster = PatternRaster(12, 10);
  const PrintJob job = BuildPrintJob(r, raster, BuiltInLookup());
  ASSERT_EQ(job.status, JobStatus::Ready);
  // The title line keeps the parentheses, "%%EOF" and the backslash as they are. The UTF-8 "é"
  // becomes the single byte 0xE9.
  ASSERT_NE(job.header.find("\r\n%%Title: (%%EOF) \\ caf\xe9"), std::string::npos);
  // The nullpage device parses and runs the whole job without rendering, which is all that
  // readability needs.
  ExpectClean(Run(job, raster, {}, "nullpage"));
}

TEST_F(GhostscriptTest, BlankPagePrintsNothingOnTheRightPaper) {
  PrintRequest r = SmallPaper(12, 10);
  // copiesText, not xCopiesText, so the interpreter prints two separate pages rather than tiling.
  r.copiesText = "2";
  r.trayText = "MultiPurpose Tray";
  r.mediaText = "Films";
  const PrintJob job = BuildBlankPrintJob(r, BuiltInLookup());
  const GsRun run = Run(job, BlankRaster(), {});
  ExpectClean(run);
  // The multipurpose tray and the film media reach the stubs as slot 4 and the Transparency media
  // type.
  EXPECT_NE(run.output.find("CALL setinputslot 4"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("CALL custsetpd null (Transparency) null null false false"), std::string::npos)
      << run.output;
  // Two copies: two pages, every pixel without toner.
  ASSERT_EQ(run.pixels.size(), 2u * 1667 * 1250 * 4);
  // In CMYK a zero byte is no toner, so a page where every byte is 0 stays bare.
  EXPECT_EQ(std::count(run.pixels.begin(), run.pixels.end(), 0), static_cast<long>(run.pixels.size()));
}

TEST_F(GhostscriptTest, RunsOnAPlainInterpreterWithoutThePrinterProcedures) {
  // SmallRequest's A4 uses the page region block. Without OK@setpageregion defined, that block
  // falls back to setpagedevice with /PageSize.
  PrintRequest r = SmallRequest(16, 8); // A4 page region without OK@setpageregion
  r.mediaText = "Light (64 - 74 g/m2)";
  r.copiesText = "3";
  std::vector<std::uint8_t> raster = PatternRaster(16, 8);
  const PrintJob job = BuildPrintJob(r, raster, BuiltInLookup());
  Prelude prelude;
  prelude.stubs = false;
  const GsRun run = Run(job, raster, prelude, "nullpage");
  ExpectClean(run);
  // Without stubs no procedure prints CALL, yet ExpectClean above shows the job still ran clean.
  EXPECT_EQ(run.output.find("CALL"), std::string::npos);
  EXPECT_NE(run.output.find("Failed"), std::string::npos); // the patch reports a missing DriverOps
}

TEST_F(GhostscriptTest, PageRegionAndOutputBinReachThePrinter) {
  PrintRequest r = SmallRequest(16, 8);
  r.printerModel = "Pro9420WT";
  r.printerFamily = 2;
  r.faceUpExit = true;
  r.paperText = "A5 SEF";
  r.mediaText = "Quillmere Q.One";
  std::vector<std::uint8_t> raster = PatternRaster(16, 8);
  const PrintJob job = BuildPrintJob(r, raster, BuiltInLookup());
  const GsRun run = Run(job, raster, {}, "nullpage");
  ExpectClean(run);
  // A5 SEF selects page region 5 through the stub when the printer defines OK@setpageregion.
  EXPECT_NE(run.output.find("CALL OK@setpageregion 5"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("CALL custsetpd null (Plain) null 188 false false"), std::string::npos) << run.output;
}

TEST_F(GhostscriptTest, ColourFeaturesFollowThePrinterState) {
  PrintRequest r = SmallRequest(16, 8);
  std::vector<std::uint8_t> raster = PatternRaster(16, 8);
  const PrintJob job = BuildPrintJob(r, raster, BuiltInLookup());
  Prelude icc;
  icc.colorSelect = 2; // the ICC path: feature 13 sets /OK@_ICMS to 1
  GsRun run = Run(job, raster, icc, "nullpage");
  ExpectClean(run);
  // With colour selection 2, each listed call or dictionary entry must appear in the log.
  for (const char* call : {"/InkSimulation 0", "CALL setdri_bk 1", "CALL setcmout 0",
                           "CALL setrenderingintent 0", "CALL setrgbuserprofile 1", "CALL setcmykuserprofile 1",
                           "CALL setdrinfo << /CustomCMYKMode 2 >>", "CALL setcoloroperationtype 2"}) {
    EXPECT_NE(run.output.find(call), std::string::npos) << call << "\n" << run.output;
  }
  Prelude target;
  target.colorSelect = 1;
  run = Run(job, raster, target, "nullpage");
  ExpectClean(run);
  // Selection 1 takes a different set of calls and never calls setdri_bk.
  EXPECT_NE(run.output.find("CALL setdrinfo << /CMYKTransform 1 >>"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("CALL setdri_cm 2"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("CALL setcrd 1"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("CALL setdri_bk"), std::string::npos) << run.output;
}

// Edit version 50 makes the job replace DriverOps' paper table: the epilogue counts 43 entries
// instead of the stub's single one. With the default 60 the table is left at one entry.
TEST_F(GhostscriptTest, OldFirmwareGetsTheFullPaperTable) {
  PrintRequest r = SmallRequest(16, 8);
  std::vector<std::uint8_t> raster = PatternRaster(16, 8);
  const PrintJob job = BuildPrintJob(r, raster, BuiltInLookup());
  Prelude old;
  old.editVersion = 50;
  GsRun run = Run(job, raster, old, "nullpage");
  ExpectClean(run);
  EXPECT_NE(run.output.find("PAPERS 43"), std::string::npos) << run.output;
  run = Run(job, raster, {}, "nullpage");
  EXPECT_NE(run.output.find("PAPERS 1"), std::string::npos) << run.output;
}

} // namespace
} // namespace print
