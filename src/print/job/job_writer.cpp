/*
 * Builds the text of a print job that wraps a raster: a header made of document comments, the
 * prolog, the setup features and the image procedure, and then a fixed trailer. BuildPrintJob
 * tiles the raster in place, while PlanPrintJob only computes the layout and checks the raster's
 * size. BuildBlankPrintJob uses a fixed 20 x 20 layout. All three gather paper, tray, bin, media
 * and copies through CommonValues into a JobValues of ready-made text. Finish then turns those
 * values into the header through AssembleHeader and adds the trailer. Progress is reported at 0,
 * 25, 75 and 100.
 */
#include "print/job/job_writer.h"

#include <algorithm>
#include <cstdio>

#include "platform/number_forms.h"
#include "print/job/job_features.h"
#include "print/job/job_text.h"
#include "print/job/ps_features.h"
#include "print/job/ps_resources.h"

namespace print {
namespace {

// The values that fill the job layout.
struct JobValues {
  std::string title;        // already in the job's code page
  std::string creationDate; // "mm-dd-yyyy hh:mm:ss"
  // Each of these holds a whole feature block built elsewhere; AppendSetup inserts it unchanged
  // between the fixed setup features.
  std::string numCopies, inputSlot, pageSize, outputBin, media;
  // Goes after the four scale entries of the mysetup matrix, so it forms that matrix's translation
  // part.
  std::string mysetupOffsets;
  // rows and cols are pixel counts written as text; translate and scale each hold two numbers that
  // come before their operator.
  std::string rows, cols, translate, scale;
};

// tm_mon counts from 0 and tm_year from 1900, so the code adds 1 and 1900 to get the printed month
// and year.
std::string CreationDate(const std::tm& t) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday,
                t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

// The default colour setting sits inside "[{ ... } stopped cleartomark", so an error in it is
// caught and the stack is cleared back to the mark, and the job goes on.
void AppendComments(JobLines& lines, const JobValues& v) {
  lines.Line("%!PS-Adobe-3.0").Line(std::string(kTitleComment) + v.title);
  lines.Line("%%Creator: PScript5.dll Version 5.2.2").Line("%%CreationDate: " + v.creationDate);
  lines.Lines({"%%For: QLM", "%%BoundingBox: (atend)", "%%DocumentNeededResources: (atend)",
               "%%DocumentSuppliedResources: (atend)", "%%P8BIT", "%%DocumentData: Clean8Bit",
               "%%TargetDevice: (C610) (3017) 6", "%%LanguageLevel: 3", "%%EndComments"});
  lines.Lines({"", "%%BeginDefaults", "%%ViewingOrientation: 1 0 0 1", "%%EndDefaults", ""});
  lines.Lines({"[{", "%%BeginFeature: *JobPatchFile 0", "", ""});
  lines.Block(ps::DefaultColorSetting());
  lines.Lines({"", "", "%%EndFeature", "} stopped cleartomark", ""});
}

// Pscript_WinNT_Incr is created in userdict and opened with begin, so the resources after it
// define their names in it; the "end" on the last line closes it again.
void AppendProlog(JobLines& lines) {
  lines.Lines({"%%BeginProlog", ""}).Block(ps::DriverProcedurePatch()).Empty();
  lines.Block(ps::InitLoadProcSet()).Empty();
  // OK@ColorMono is set to 2 here, so the colour-mode setup feature finds it already defined and
  // takes its non-mono branch.
  lines.Lines({"globaldict /OK@NupNumber 1 put ", "", "globaldict /OK@Orientation 0 put ", "",
               "globaldict /OK@ColorMono 2 put ", ""});
  lines.Block(ps::ErrorHandler()).Line("userdict /Pscript_WinNT_Incr 230 dict dup begin put");
  lines.Block(ps::FatalError()).Block(ps::LowMemoryMessage());
  lines.Block(ps::WinBasic()).Block(ps::WinUtilsL2()).Lines({"end", "%%EndProlog"});
}

// setup positions are 1-based, so setup[i - 1] is used; this needs at least 30 entries. The
// request's own blocks are placed after positions 2, 4, 7 and 10, and only features 1 and 2 get an
// empty line after them.
void AppendSetup(std::string& out, const JobValues& v) {
  const auto setup = ps::SetupFeatures();
  const auto features = [&](std::size_t first, std::size_t last, bool emptyAfter) {
    for (std::size_t i = first; i <= last; ++i) {
      ps::AppendFeature(out, setup[i - 1]);
      // A temporary JobLines on the same string appends to out, so its output keeps its order with
      // AppendFeature.
      if (emptyAfter) JobLines(out).Empty();
    }
  };
  features(1, 2, true);
  JobLines(out).Raw(TraySwitchFeature()).Empty().Raw(v.numCopies);
  features(3, 4, false);
  JobLines(out).Raw(v.inputSlot).Raw(v.pageSize).Raw(v.outputBin);
  features(5, 7, false);
  // If the medium maps to no block, only this line break is left.
  JobLines(out).Raw(v.media).Raw("\r\n");
  features(8, 10, false);
  JobLines(out).Raw(PaperSizeCheckFeature());
  features(11, 30, false);
}

std::string AssembleHeader(const JobValues& v, const ProgressFn& progress) {
  std::string out;
  JobLines lines(out);
  AppendComments(lines, v);
  AppendProlog(lines);
  lines.Line("%%BeginSetup");
  lines.Line("statusdict begin (%%[ ProductName: ) print product print ( ]%%)= flush end");
  // Runs initialize from the Incr dictionary: it opens the dictionary and stores false as
  // $initRotated and the identity matrix as $initMatrix.
  lines.Line("[ 1 0 0 1 0 0 ] false Pscript_WinNT_Incr dup /initialize get exec").Empty();
  if (progress) progress(25);
  AppendSetup(out, v);
  lines.Line("1 setlinecap 1 setlinejoin");
  // V is div, so 72 600 V is 0.12: one user unit becomes 1/600 inch, and the negative y entry
  // flips the axis downwards.
  lines.Line("/mysetup [ 72 600 V 0 0 -72 600 V " + v.mysetupOffsets + " ] def");
  lines.Lines({"", "%%EndSetup", "", "userdict begin /ehsave save def end", "%%EndPageComments",
               "%%BeginPageSetup"});
  for (const ps::FixedFeature& feature : ps::PageFeatures()) ps::AppendFeature(out, feature);
  lines.Lines({"/DeviceRGB dup setcolorspace /colspABC exch def", "mysetup concat colspRefresh",
               "%%EndPageSetup", ""});
  lines.Lines({"30000 VM?", "Pscript_WinNT_Incr begin"}).Block(ps::WinNTCompat());
  lines.Lines({"end reinitialize", "Pscript_WinNT_Compat begin /$x mysetup def end",
               "Pscript_WinNT_Incr dup /suspend get exec", "Pscript_WinNT_Compat dup /initialize get exec"});
  // 600/72, about 8.33, cancels the 0.12 scale of mysetup inside the embedded document.
  lines.Lines({"%%BeginDocument: Pscript_Win_PassThrough", "600 72 div 600 72 div scale",
               "gsave %% Print PostScript gsave"});
  lines.Block(ps::ImageProcedureStart());
  lines.Line("/rows " + v.rows + " def").Line("/cols " + v.cols + " def");
  lines.Line(v.translate + " translate").Line(v.scale + " scale");
  lines.Block(ps::ImageProcedureColourSpace());
  // Each buffer is a PostScript string of cols bytes, so one buffer holds one image row.
  for (const char* name : {"/picstr1 ", "/picstr2 ", "/picstr3 ", "/picstr4 ", "/picstr5 ", "/_rowpadstr "}) {
    lines.Line(name + v.cols + " string def");
  }
  lines.Block(ps::ImageProcedureReaders()).Block(ps::ImageProcedureDictionary());
  return out;
}

// The values both jobs share: paper, tray, bin, media and copies.
JobValues CommonValues(const PrintRequest& r, const TextLookup& text, bool blankPageJob,
                       PrintJob& job, const ProgressFn& progress) {
  // Also writes the copy count into job, which the blank job depends on because it never tiles.
  JobValues v;
  v.creationDate = CreationDate(r.localTime);
  PaperSetup paper = PaperSetupFor(r.paperText, r.page.paperWidthPt, r.page.paperHeightPt, blankPageJob, r.customPaper);
  v.pageSize = std::move(paper.pageSizeFeature);
  v.mysetupOffsets = std::move(paper.mysetupOffsets);
  v.outputBin = OutputBinFeature(r.printerModel, r.faceUpExit);
  if (progress) progress(0);
  v.media = BuildMediaTypeFeature({r.mediaText, r.printerModel, r.printerFamily}, text);
  job.copies = JobCopyCount(r.copiesText);
  job.copiesText = PlainForm(job.copies);
  v.numCopies = NumCopiesFeature(job.copies);
  v.inputSlot = InputSlotFeature(r.trayText, text);
  return v;
}

// Progress 75 and 100 are reported one after the other, once header and trailer both exist.
void Finish(PrintJob& job, const JobValues& v, const ProgressFn& progress) {
  job.header = AssembleHeader(v, progress);
  job.trailer = JobTrailer();
  if (progress) progress(75);
  if (progress) progress(100);
}

} // namespace

std::string JobTitle(const std::string& caption) {
  static constexpr std::string_view kPrefix = "Quillmere Pro - ";
  std::string title = caption;
  // The search restarts from the beginning after each erase, so a prefix formed by joining the
  // parts around a removed one is removed as well.
  for (std::size_t at; (at = title.find(kPrefix)) != std::string::npos;) title.erase(at, kPrefix.size());
  return SanitizeJobText(title, kMaxJobTitleChars);
}

TileInput TileInputFor(const PrintRequest& r) {
  TileInput tile;
  // The parsed number is clamped to [-1, 1e9] before the int cast, so large text such as "1e20"
  // cannot overflow the cast.
  tile.copiesX = static_cast<int>(std::clamp(platform::RoundHalfEven(platform::LeadingNumber(r.xCopiesText)), -1.0, 1e9));
  tile.copiesY = static_cast<int>(std::clamp(platform::RoundHalfEven(platform::LeadingNumber(r.yCopiesText)), -1.0, 1e9));
  tile.widthPx = r.imageWidthPx;
  tile.heightPx = r.imageHeightPx;
  tile.optimalLayout = r.optimalLayout;
  tile.tileGapXPt = r.page.tileGapXPt;
  tile.tileGapYPt = r.page.tileGapYPt;
  tile.printWidthPt = r.page.printWidthPt;
  tile.printHeightPt = r.page.printHeightPt;
  tile.printableWidthPt = r.page.printableWidthPt;
  tile.printableHeightPt = r.page.printableHeightPt;
  return tile;
}

namespace {

// Header and trailer of an image job whose tiled layout is known.
PrintJob FinishImageJob(const PrintRequest& r, PrintJob job, const TextLookup& text, const ProgressFn& progress) {
  // Returns before any header is built; in BuildPrintJob the raster has already been tiled by this
  // point.
  if (r.statsOption == "1") {
    job.status = JobStatus::StatisticsOnly;
    return job;
  }
  JobValues v = CommonValues(r, text, false, job, progress);
  v.title = JobTitle(r.caption);
  v.cols = StrForm(static_cast<long long>(job.layout.widthPx));
  v.rows = StrForm(static_cast<long long>(job.layout.heightPx));
  // Each offset loses 13 pt and is floored at 0: 20 pt gives 7 and 10 pt gives 0.
  v.translate = StrForm(std::max(r.page.imageOffsetXPt - 13.0f, 0.0f)) +
                StrForm(std::max(r.page.imageOffsetYPt - 13.0f, 0.0f));
  v.scale = StrForm(job.layout.widthPt) + StrForm(job.layout.heightPt);
  Finish(job, v, progress);
  return job;
}

} // namespace

PrintJob BuildPrintJob(const PrintRequest& r, std::vector<std::uint8_t>& raster, const TextLookup& text,
                       const ProgressFn& progress) {
  PrintJob job;
  if (progress) progress(0);
  // The layout is copied even on failure, so callers can still read the tiled sizes. TooLarge maps
  // to TooLarge and every other failure maps to BadRaster.
  const TileResult tiled = TileImageCopies(TileInputFor(r), raster, progress);
  job.layout = tiled.layout;
  if (tiled.status != TileStatus::Ok) {
    job.status = tiled.status == TileStatus::TooLarge ? JobStatus::TooLarge : JobStatus::BadRaster;
    return job;
  }
  return FinishImageJob(r, std::move(job), text, progress);
}

PrintJob PlanPrintJob(const PrintRequest& r, std::size_t rasterBytes, const TextLookup& text,
                      const ProgressFn& progress) {
  PrintJob job;
  if (progress) progress(0);
  const TileInput tile = TileInputFor(r);
  job.layout = ComputeTileLayout(tile);
  const auto w = static_cast<std::size_t>(std::max(tile.widthPx, 0)), h = static_cast<std::size_t>(std::max(tile.heightPx, 0));
  // Requires five bytes per pixel, with negative sizes counted as 0: a 100 x 50 image needs 25000
  // bytes. This check runs before Fits, so a mismatch is reported as BadRaster even when the
  // layout is too large.
  if (rasterBytes != w * h * 5) {
    job.status = JobStatus::BadRaster;
    return job;
  }
  if (!job.layout.Fits()) {
    job.status = JobStatus::TooLarge;
    return job;
  }
  return FinishImageJob(r, std::move(job), text, progress);
}

// 2000 is 20 x 20 pixels at the five bytes per pixel that PlanPrintJob checks.
std::vector<std::uint8_t> BlankRaster() { return std::vector<std::uint8_t>(2000, 0); }

// statsOption is not tested here and status is never set, so this job stays Ready. The 20-pixel
// image is scaled to 72 x 72 pt and placed at 268 393.
PrintJob BuildBlankPrintJob(const PrintRequest& r, const TextLookup& text, const ProgressFn& progress) {
  PrintJob job;
  if (progress) progress(0);
  JobValues v = CommonValues(r, text, true, job, progress);
  v.title = "Quillmere - blank";
  v.cols = StrForm(20LL);
  v.rows = StrForm(20LL);
  v.translate = "268 393";
  v.scale = StrForm(72LL) + StrForm(72LL);
  job.layout.widthPx = job.layout.heightPx = 20;
  job.layout.widthPt = job.layout.heightPt = 72;
  Finish(job, v, progress);
  return job;
}

std::string JobTrailer() {
  std::string out;
  // Undoes the header in reverse order: two grestores, Compat suspend and Incr resume, then LH
  // (showpage), terminate, and ehsave restore to match the save in the header.
  JobLines(out).Lines({"", "grestore end % Image Trailer grestore", "grestore % Print PostScript grestore", "",
                       "%%EndDocument", "", "Pscript_WinNT_Compat dup /suspend get exec",
                       "Pscript_WinNT_Incr dup /resume get exec", "LH", "(%%[Page: 1]%%) = ",
                       "%%PageTrailer", "", "%%Trailer", "%%DocumentNeededResources: ",
                       "%%DocumentSuppliedResources: ", "%%+ procset Pscript_WinNT_VMErrorHandler 5.0 0",
                       "%%+ procset Pscript_FatalError 5.0 0", "%%+ procset Pscript_Win_Basic 5.0 0",
                       "%%+ procset Pscript_Win_Utils_L2 5.0 0", "%%+ procset Pscript_WinNT_Compat 5.0 0",
                       "Pscript_WinNT_Incr dup /terminate get exec", "ehsave restore",
                       "(%%[LastPage]%%) = ", "%%EOF"});
  // A fixed byte sequence follows the PostScript, after %%EOF.
  out += "\x1b%-12345X\x1b%-12345X@PJL EOJ\r\n";
  return out;
}

} // namespace print
