// The job's bytes: fixed lines, the order of its sections, the variable
// blocks and the trailer.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "print/job/job_features.h"
#include "print/job/job_text.h"
#include "print/job/job_writer.h"
#include "print_test_support.h"

namespace print {
namespace {
using namespace std::string_literals;

using testing::Between;
using testing::BuiltInLookup;
using testing::PatternRaster;
using testing::SmallRequest;

// Fills a pattern raster of the request's size, because BuildPrintJob takes the raster mutably and
// may tile into it.
PrintJob Build(const PrintRequest& r) {
  std::vector<std::uint8_t> raster = PatternRaster(r.imageWidthPx, r.imageHeightPx);
  return BuildPrintJob(r, raster, BuiltInLookup());
}

// Lets expected texts be written with plain \n. Every LF gains a CR in front, so the input must
// hold no CR LF already.
std::string Crlf(std::string_view lfText) {
  std::string out;
  for (char ch : lfText) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

// The lines of a text split at CR LF (the text must end with CR LF).
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    // A tail without a closing CR LF is dropped rather than returned as a line.
    if (end == std::string_view::npos) break;
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

// The trailer is a fixed 614-byte text. It ends with the escape sequence and the @PJL EOJ line
// after %%EOF.
TEST(JobTrailer, IsExactAndEndsWithTheEndOfJobCommand) {
  const std::string expected = Crlf(
      "\ngrestore end % Image Trailer grestore\ngrestore % Print PostScript grestore\n\n%%EndDocument\n\n"
      "Pscript_WinNT_Compat dup /suspend get exec\nPscript_WinNT_Incr dup /resume get exec\nLH\n"
      "(%%[Page: 1]%%) = \n%%PageTrailer\n\n%%Trailer\n%%DocumentNeededResources: \n"
      "%%DocumentSuppliedResources: \n%%+ procset Pscript_WinNT_VMErrorHandler 5.0 0\n"
      "%%+ procset Pscript_FatalError 5.0 0\n%%+ procset Pscript_Win_Basic 5.0 0\n"
      "%%+ procset Pscript_Win_Utils_L2 5.0 0\n%%+ procset Pscript_WinNT_Compat 5.0 0\n"
      "Pscript_WinNT_Incr dup /terminate get exec\nehsave restore\n(%%[LastPage]%%) = \n%%EOF\n"
      "\x1b%-12345X\x1b%-12345X@PJL EOJ\n");
  EXPECT_EQ(JobTrailer(), expected);
  EXPECT_EQ(JobTrailer().size(), 614u);
}

// Only the header's first block is compared: the comments, the fixed creation date and the title
// taken from SmallRequest's caption, the defaults, the job patch and the start of the prolog.
TEST(JobHeader, StartsWithTheCommentsDefaultsAndJobPatch) {
  const PrintJob job = Build(SmallRequest(12, 10));
  const std::string expected = Crlf(
      "%!PS-Adobe-3.0\n%%Title: tiger.png\n%%Creator: PScript5.dll Version 5.2.2\n"
      "%%CreationDate: 03-07-2024 09:05:03\n%%For: QLM\n%%BoundingBox: (atend)\n"
      "%%DocumentNeededResources: (atend)\n%%DocumentSuppliedResources: (atend)\n%%P8BIT\n"
      "%%DocumentData: Clean8Bit\n%%TargetDevice: (C610) (3017) 6\n%%LanguageLevel: 3\n%%EndComments\n"
      "\n%%BeginDefaults\n%%ViewingOrientation: 1 0 0 1\n%%EndDefaults\n\n"
      "[{\n%%BeginFeature: *JobPatchFile 0\n\n\n%%BeginProcSet: OKI_Default_Color_Setting 1.1 0\n"
      "globaldict /OK@_CustLimitChk true put\n/DriverOps /ProcSet 2 copy resourcestatus{\n"
      " pop pop findresource dup\n /initdriverops 2 copy known{get exec}{pop pop}ifelse\n"
      " /initalwayprnht 2 copy known{get exec}{pop pop}ifelse\n}{pop pop}ifelse\n%%EndProcSet\n"
      "\n\n%%EndFeature\n} stopped cleartomark\n\n%%BeginProlog\n\n"
      "%%BeginResource: OKI_Driver_Procedure_Patch_Resource 1.0 0\n");
  ASSERT_EQ(job.status, JobStatus::Ready);
  EXPECT_EQ(job.header.substr(0, expected.size()), expected);
}

TEST(JobHeader, EveryLineEndsWithCrLfAndOnlyTheCopyTokenIsBinary) {
  PrintRequest r = SmallRequest(12, 10);
  // Seven copies make the NumCopies block appear, and with it the one binary token. Its second
  // byte is the count (0x07 here).
  r.copiesText = "7";
  const PrintJob job = Build(r);
  const std::string token = "\x85\x07\x00\x00\x00"s;
  const std::size_t at = job.header.find(token);
  ASSERT_NE(at, std::string::npos);
  std::string text = job.header;
  // The token is removed first: its 0x85 and zero bytes would fail the control-byte check, and
  // every other byte must be printable text, a tab, or part of a CR LF pair.
  text.erase(at, token.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch == '\n') ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
    if (ch == '\r') ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
    ASSERT_TRUE(ch >= 0x20 || ch == '\r' || ch == '\n' || ch == '\t') << "control byte at " << i;
  }
  // The header ends right after "beginimage", so the raster bytes written after it are read as
  // image data.
  EXPECT_TRUE(job.header.ends_with("\r\nbeginimage\r\n"));
  EXPECT_EQ(job.trailer.back(), '\n');
}

// The order of the feature comments in the setup and page setup.
TEST(JobHeader, FeaturesComeInTheirOrder) {
  PrintRequest r = SmallRequest(12, 10);
  r.copiesText = "2";
  r.printerModel = "Pro9420WT";
  std::vector<std::string> comments;
  // Only %%BeginFeature and %%BeginNonPPDFeature lines between the setup and the end of the page
  // setup count. Each is reduced to the text after ": ".
  for (const std::string& line : Lines(Between(Build(r).header, "%%BeginSetup", "%%EndPageSetup"))) {
    if (line.starts_with("%%BeginFeature: ") || line.starts_with("%%BeginNonPPDFeature: ")) {
      comments.push_back(line.substr(line.find(':') + 2));
    }
  }
  // With two copies, NumCopies sits between the tray switch and the job type. With one copy it is
  // absent (see CopyCount).
  const std::vector<std::string> expected = {
      "JobTimeout 0", "WaitTimeout 300", "*TraySwitch False", "NumCopies 2", "*OKJob_Type Normal",
      "*OKCollate False", "*InputSlot UPPER", "*PageRegion A4", "*OutputBin Stacker", "*OKScreenObo True",
      "*OKResolution FINE", "*OKHairLine True", "*OKMediaType HEAVY", "*OKManualFeed False", "*Duplex None",
      "*OKSeparationorder OFF", "*OKPageSizeCheck False", "*OKControl Graph", "*OKTargetColor None",
      "*OKColorICMS ICCPro", "*OKBlackSubGra Glossy", "*OKColorRenderStyle Natural",
      "*OKColorRenderDict Perceptual", "*OKCMYKProfile Link", "*OKRGBProfile OutType1",
      "*OKCMYKInputProfile InputType4", "*OKCMYKLinkProfile None", "*OKOutProfile Auto", "*OKSimProfile None",
      "*OKPureBlack True", "*OKPreserveBlack True", "*OKImageSmoothing False", "*OKColorMatch Normal",
      "*OKAlwaysPrnHT True", "*OKOverPrint False", "*OKDrumClean OFF", "*OKHDDSpool False",
      "*OKEnvRotate False", "*OKOverlay NotUse", "*Resolution 600dpi", "*OKOptionTray 0",
      "*OKOptionDuplex False", "*OKHDD False", "*InstalledMemory 256MB", "*OKJobLimit False"};
  EXPECT_EQ(comments, expected);
}

TEST(JobHeader, SectionJoinsAreExact) {
  const std::string h = Build(SmallRequest(12, 10)).header;
  // Setup features 1 and 2 each followed by an empty line; no copies block
  // for one copy, so feature 3 follows the tray switch's empty line.
  EXPECT_NE(h.find("%%EndNonPPDFeature\r\n}featurecleanup\r\n\r\nfeaturebegin{\r\n%%BeginFeature: *TraySwitch False\r\n"
                   "1 dict dup /TraySwitch false put setpagedevice\r\n%%EndFeature\r\n}featurecleanup\r\n\r\n"
                   "featurebegin{\r\n%%BeginFeature: *OKJob_Type Normal\r\n\r\n"),
            std::string::npos);
  // The media block is followed by one CR LF.
  EXPECT_NE(h.find("}featurecleanup \r\n\r\nfeaturebegin{\r\n%%BeginFeature: *OKManualFeed False\r\n"), std::string::npos);
  // The page size check sits unwrapped between features 10 and 11.
  EXPECT_NE(h.find("%%BeginFeature: *OKSeparationorder OFF\r\n\r\n << /Separations false >> setpagedevice\r\n"
                   "%%EndFeature\r\n}featurecleanup\r\n%%BeginFeature: *OKPageSizeCheck False\r\n\r\n"
                   "statusdict /setpapersizecheck 2 copy known{\r\nget false exch {exec}stopped {pop}if\r\n"
                   "}{pop pop}ifelse\r\n/DriverOps /ProcSet 2 copy resourcestatus{\r\n"
                   "pop pop findresource false exch /setpapersizecheckmode get exec\r\n}{pop pop}ifelse\r\n"
                   "%%EndFeature\r\nfeaturebegin{\r\n%%BeginFeature: *OKControl Graph\r\n"),
            std::string::npos);
  // This feature body is just two empty lines.
  EXPECT_NE(h.find("%%BeginFeature: *OKOutProfile Auto\r\n\r\n\r\n%%EndFeature\r\n"), std::string::npos);
  // The setup ends with the line cap and join settings and the mysetup matrix. The save of ehsave
  // comes before the page setup starts with the envelope rotation feature.
  EXPECT_NE(h.find("%%BeginFeature: *OKHDDSpool False\r\n\r\n%%EndFeature\r\n}featurecleanup\r\n"
                   "1 setlinecap 1 setlinejoin\r\n/mysetup [ 72 600 V 0 0 -72 600 V 12.99968 829.00067 ] def\r\n"
                   "\r\n%%EndSetup\r\n\r\nuserdict begin /ehsave save def end\r\n%%EndPageComments\r\n"
                   "%%BeginPageSetup\r\nfeaturebegin{\r\n%%BeginFeature: *OKEnvRotate False\r\n"),
            std::string::npos);
  // The page setup ends by selecting DeviceRGB and applying mysetup, then the 30000 VM? check
  // opens the compatibility resource.
  EXPECT_NE(h.find("%%BeginFeature: *OKJobLimit False\r\n\r\n%%EndFeature\r\n}featurecleanup\r\n"
                   "/DeviceRGB dup setcolorspace /colspABC exch def\r\nmysetup concat colspRefresh\r\n"
                   "%%EndPageSetup\r\n\r\n30000 VM?\r\nPscript_WinNT_Incr begin\r\n"
                   "%%BeginResource: file Pscript_WinNT_Compat 5.0 0\r\n"),
            std::string::npos);
  // The pass-through document scales by 600 / 72 in both axes before the print gsave.
  EXPECT_NE(h.find("%%EndResource\r\nend reinitialize\r\nPscript_WinNT_Compat begin /$x mysetup def end\r\n"
                   "Pscript_WinNT_Incr dup /suspend get exec\r\nPscript_WinNT_Compat dup /initialize get exec\r\n"
                   "%%BeginDocument: Pscript_Win_PassThrough\r\n600 72 div 600 72 div scale\r\n"
                   "gsave %% Print PostScript gsave\r\n"),
            std::string::npos);
  // Each globaldict setting line ends with a blank and is followed by an empty line.
  EXPECT_NE(h.find("globaldict /OK@NupNumber 1 put \r\n\r\nglobaldict /OK@Orientation 0 put \r\n\r\n"
                   "globaldict /OK@ColorMono 2 put \r\n\r\n%%BeginResource: file Pscript_WinNT_ErrorHandler 5.0 0\r\n"),
            std::string::npos);
  EXPECT_NE(h.find("%%EndResource\r\nuserdict /Pscript_WinNT_Incr 230 dict dup begin put\r\n"
                   "%%BeginResource: file Pscript_FatalError 5.0 0\r\n"),
            std::string::npos);
  EXPECT_NE(h.find("105000 VM?\r\n%%BeginResource: file Pscript_Win_Basic 5.0 0\r\n"), std::string::npos);
  EXPECT_NE(h.find("%%EndResource\r\nend\r\n%%EndProlog\r\n%%BeginSetup\r\n"
                   "statusdict begin (%%[ ProductName: ) print product print ( ]%%)= flush end\r\n"
                   "[ 1 0 0 1 0 0 ] false Pscript_WinNT_Incr dup /initialize get exec\r\n\r\nfeaturebegin{\r\n"),
            std::string::npos);
  // Interpreters whose version is 2016 or above make VM? a procedure that just pops its argument.
  // Older ones use PrtVMMsg from userdict.
  EXPECT_NE(h.find("version cvi 2016 ge{/VM?{pop}bind def}{/VM? userdict/PrtVMMsg get def}ifelse\r\n"),
            std::string::npos);
}

TEST(JobHeader, ImagePlacementLines) {
  PrintRequest r = SmallRequest(12, 10);
  r.page.imageOffsetXPt = 5;
  r.page.imageOffsetYPt = 40;
  const std::string h = Build(r).header;
  // Offsets of 5 and 40 points become a translate of 0 and 27. The locale test shows 20.25
  // becoming 7.25, so both moves are measured from the 13-point origin.
  EXPECT_NE(h.find("gsave % Image Header gsave\r\n/rows  12 def\r\n/cols  14 def\r\n 0 27 translate\r\n 72 72 scale\r\n"),
            std::string::npos);
  // Each of the five plane strings and the row padding string is cols (14) bytes long.
  EXPECT_NE(h.find("/picstr1  14 string def\r\n/picstr2  14 string def\r\n/picstr3  14 string def\r\n"
                   "/picstr4  14 string def\r\n/picstr5  14 string def\r\n/_rowpadstr  14 string def\r\n"),
            std::string::npos);
  EXPECT_NE(h.find("/rawreaddata {currentfile exch readstring pop} def\r\n"), std::string::npos);
  EXPECT_NE(h.find("/readdata /rawreaddata load bind def\r\n"), std::string::npos);
  EXPECT_NE(h.find("12 dict begin\r\n/ImageType 1 def\r\n/Width cols def\r\n/Height rows def\r\n"
                   "/ImageMatrix [cols 0 0 rows 0 0] def\r\n/BitsPerComponent 8 def\r\n"),
            std::string::npos);
  // picstr4 and picstr5 are both read, and the fifth string is popped, so only four planes reach
  // the image while all five are consumed from the file.
  EXPECT_NE(h.find("{picstr1 readdata}{picstr2 readdata}{picstr3 readdata}{picstr4 readdata picstr5 readdata pop}"),
            std::string::npos);
  EXPECT_TRUE(h.ends_with("currentdict end\r\nbeginimage\r\n"));
}

// One paper name with its size in points and what its page size feature and mysetup offsets must
// contain.
struct PaperCase {
  std::string paperText;
  int width, height;
  std::string pageSizeStart; // the feature comment and what follows it
  std::string sizeText;      // region number or size line
  std::string offsets;
};

// Only exact table names match. Surrounding blanks are ignored, but "a4" in lower case, SEF
// variants outside the table and unknown names fall back to a custom page size. Table papers get
// offsets with five decimals, while custom sizes use four (12.9997, 487.0000). A4 SEF is the
// exception, with 828.89007.
TEST(JobHeader, PaperTable) {
  const std::vector<PaperCase> cases = {
      {"A4", 595, 842, "*PageRegion A4", " pop 0 OK@setpageregion", "12.99968 829.00067"},
      {"  A4  ", 595, 842, "*PageRegion A4", "/PageSize [595 842]", "12.99968 829.00067"},
      {"A3", 842, 1191, "*PageRegion A3", " pop 26 OK@setpageregion", "12.99968 1177.99938"},
      {"A4 SEF", 595, 842, "*CustomPageSize", "\r\n595 842 0 0 1\r\n", "12.99968 828.89007"},
      {"A5 SEF", 420, 595, "*PageRegion A5", " pop 5 OK@setpageregion", "12.9997 582.00097"},
      {"A6 SEF", 297, 420, "*PageRegion A6", " pop 20 OK@setpageregion", "12.99968 407.00125"},
      {"A4BC 216x320mm", 612, 907, "*CustomPageSize", "\r\n612 907 0 0 1\r\n", "12.99968 894"},
      {"A4XL 216x420mm", 612, 1191, "*CustomPageSize", "\r\n612 1190 0 0 1\r\n", "12.99968 1177.99938"},
      {"Custom", 300, 500, "*CustomPageSize", "\r\n300 500 0 0 1\r\n", "12.9997 487.0000"},
      {"A4 Wide", 640, 842, "*CustomPageSize", "\r\n640 842 0 0 1\r\n", "12.9997 829.0000"},
      {"a4", 595, 842, "*CustomPageSize", "\r\n595 842 0 0 1\r\n", "12.9997 829.0000"},
  };
  for (const PaperCase& c : cases) {
    PrintRequest r = SmallRequest(12, 10);
    r.paperText = c.paperText;
    r.page.paperWidthPt = c.width;
    r.page.paperHeightPt = c.height;
    const std::string h = Build(r).header;
    const std::string block = Between(h, "%%BeginFeature: " + c.pageSizeStart, "}featurecleanup");
    ASSERT_FALSE(block.empty()) << c.paperText;
    EXPECT_NE(block.find(c.sizeText), std::string::npos) << c.paperText << "\n" << block;
    EXPECT_NE(h.find("/mysetup [ 72 600 V 0 0 -72 600 V " + c.offsets + " ] def\r\n"), std::string::npos) << c.paperText;
  }
  // The key is the first six characters after leading blanks. "A4XL 216x420mm" gives "A4XL 2", and
  // "  A4 Wide " gives "A4 Wid".
  EXPECT_EQ(PaperKey("A4XL 216x420mm"), "A4XL 2");
  EXPECT_EQ(PaperKey("  A4 Wide "), "A4 Wid");
}

TEST(JobHeader, PageRegionBlockIsExact) {
  const std::string expected = Crlf(
      "featurebegin{\n%%BeginFeature: *PageRegion A4\n\n /OK@setpageregion where{ pop 0 OK@setpageregion\n"
      " }{\n  <<\n   /PageSize [595 842]\n   /MediaType globaldict /OK@MediaType 2 copy known{get}{pop pop null}ifelse\n"
      "  >> setpagedevice\n }ifelse\n%%EndFeature\n}featurecleanup\n");
  // A table paper calls OK@setpageregion when the printer has it. Otherwise it falls back to
  // setpagedevice with /PageSize and the media type stored in globaldict, or null.
  EXPECT_EQ(PaperSetupFor("A4", 595, 842, false).pageSizeFeature, expected);
  const std::string custom = Crlf(
      "featurebegin{\n%%BeginFeature: *CustomPageSize\n\n612 907 0 0 1\n/DriverOps /ProcSet 2 copy resourcestatus{\n"
      "pop pop findresource /setcustompage get exec\n}{pop pop}ifelse\n\n\n%%EndFeature\n}featurecleanup\n");
  // A custom paper pushes its width, height and "0 0 1" and calls setcustompage only when
  // DriverOps exists.
  EXPECT_EQ(PaperSetupFor("A4BC 216x320mm", 612, 907, false).pageSizeFeature, custom);
}

TEST(JobHeader, CopyCount) {
  const struct {
    std::string text;
    int copies;
    std::string shown;
  } cases[] = {{"", 1, "1"}, {"0", 1, "1"}, {"-3", 1, "1"}, {"1", 1, "1"}, {"2", 2, "2"},
               {"2.5", 2, "2"}, {"3.5", 4, "4"}, {"99", 99, "99"}, {"150", 99, "99"}, {"300", 99, "99"},
               {"7 copies", 7, "7"}, {"1e300", 99, "99"}};
  // Empty, zero and negative counts give 1. Halves round to even (2.5 to 2, 3.5 to 4). Counts
  // above 99, including 1e300, clamp to 99, and a leading number is read from "7 copies". The
  // NumCopies block exists only from 2 copies up.
  for (const auto& c : cases) {
    PrintRequest r = SmallRequest(12, 10);
    r.copiesText = c.text;
    const PrintJob job = Build(r);
    EXPECT_EQ(job.copies, c.copies) << c.text;
    EXPECT_EQ(job.copiesText, c.shown) << c.text;
    const bool hasBlock = job.header.find("NumCopies") != std::string::npos;
    EXPECT_EQ(hasBlock, c.copies >= 2) << c.text;
  }
  const std::string expected = "featurebegin{\r\n%%BeginNonPPDFeature: NumCopies 2\r\n"
                               "\x85\x02\x00\x00\x00 /languagelevel where {pop languagelevel}{1} ifelse\r\n"
                               "2 ge { 1 dict dup /NumCopies 4 -1 roll put setpagedevice }{ userdict /#copies 3 -1 roll put } ifelse\r\n"
                               "%%EndNonPPDFeature\r\n}featurecleanup\r\n\r\n"s;
  EXPECT_EQ(NumCopiesFeature(2), expected);
  // The token starts at byte 51: 15 bytes of "featurebegin{\r\n", then 36 of
  // "%%BeginNonPPDFeature: NumCopies 99\r\n". Its second byte, 0x63, is 99.
  EXPECT_EQ(NumCopiesFeature(99).substr(51, 5), "\x85\x63\x00\x00\x00"s);
}

TEST(JobHeader, TrayAndOutputBin) {
  const TextLookup text = BuiltInLookup();
  // The automatic trays, tray 2 and an empty text add no feature. Only the multipurpose tray and
  // tray 1 (upper) get a block, each with its own slot number and /OK@_CustTray value.
  EXPECT_EQ(InputSlotFeature("AUTO", text), "");
  EXPECT_EQ(InputSlotFeature("AUTO or Tray 1", text), "");
  EXPECT_EQ(InputSlotFeature("Tray 2", text), "");
  EXPECT_EQ(InputSlotFeature("", text), "");
  EXPECT_EQ(InputSlotFeature("MultiPurpose Tray", text),
            Crlf("featurebegin{\n%%BeginFeature: *InputSlot FRONT\n\n /DriverOps /ProcSet 2 copy resourcestatus{\n"
                 " pop pop findresource 4 exch /setinputslot get exec\n }{pop pop}ifelse globaldict /OK@_CustTray 3 put\n"
                 "%%EndFeature\n}featurecleanup\n"));
  EXPECT_EQ(InputSlotFeature("Tray 1 (upper)", text),
            Crlf("featurebegin{\n%%BeginFeature: *InputSlot UPPER\n\n /DriverOps /ProcSet 2 copy resourcestatus{\n"
                 " pop pop findresource 1 exch /setinputslot get exec\n }{pop pop}ifelse globaldict /OK@_CustTray 0 put\n"
                 "%%EndFeature\n}featurecleanup\n"));

  // The output bin block depends on both the model and the face-up choice. Face up gives the rear
  // bin with OutputType (Lower), face down gives the stacker with (Upper), and two other models
  // get no block even when face up.
  EXPECT_EQ(OutputBinFeature("Pro9420WT", true),
            Crlf("featurebegin{\n%%BeginFeature: *OutputBin Rear\n\n << /OutputType (Lower) >> setpagedevice\n"
                 "%%EndFeature\n}featurecleanup\n"));
  EXPECT_EQ(OutputBinFeature("C920WT", false),
            Crlf("featurebegin{\n%%BeginFeature: *OutputBin Stacker\n\n << /OutputType (Upper) >> setpagedevice\n"
                 "%%EndFeature\n}featurecleanup\n"));
  EXPECT_EQ(OutputBinFeature("C711WT", true), "");
  EXPECT_EQ(OutputBinFeature("Pro8432WT", true), "");
}

TEST(JobTitle, RemovesTheProgramNameAndCleansTheText) {
  // The program-name prefix is removed as often as it repeats. A caption with another prefix is
  // kept whole.
  EXPECT_EQ(JobTitle("Quillmere Pro - a.png"), "a.png");
  EXPECT_EQ(JobTitle("Quillmere Pro - Quillmere Pro - b.png"), "b.png");
  EXPECT_EQ(JobTitle("Andere Sprache - a.png"), "Andere Sprache - a.png");
  // CR, LF and escape bytes are dropped, so the caption cannot start a new line in the job. Other
  // printable text stays.
  EXPECT_EQ(JobTitle("Quillmere Pro - x\r\n%%EOF\r\n\x1b%-12345X@PJL.png"), "x%%EOF%-12345X@PJL.png");
  // UTF-8 is converted to single bytes as in Windows-1252: "é" becomes 0xE9 and "€" becomes 0x80.
  // A character outside that set becomes "?", and each invalid byte becomes its own "?".
  EXPECT_EQ(JobTitle("Quillmere Pro - caf\xc3\xa9 \xe2\x82\xac \xe6\x97\xa5.png"), "caf\xe9 \x80 ?.png");
  EXPECT_EQ(JobTitle("Quillmere Pro - bad\xff\xfe.png"), "bad??.png");
  // As much of the name as the comment line holds, counted after cleaning.
  const std::string name240 = std::string(236, 'n') + ".png";
  std::string accents, cp1252;
  for (int i = 0; i < 300; ++i) accents += "\xc3\xa9", cp1252 += '\xe9';
  const struct {
    std::string caption, title;
  } cases[] = {
      {"Quillmere Pro - " + name240, name240},
      {std::string(500, 'a'), std::string(246, 'a')},
      {"Quillmere Pro - " + accents, cp1252.substr(0, 246)},
      {"Quillmere Pro - " + std::string(10, '\r') + std::string(246, 'b') + "\n", std::string(246, 'b')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JobTitle(c.caption), c.title);
    PrintRequest r = SmallRequest(4, 4);
    r.caption = c.caption;
    std::vector<std::uint8_t> raster = PatternRaster(4, 4);
    const std::string header = BuildPrintJob(r, raster, BuiltInLookup()).header;
    const std::size_t at = header.find("%%Title: ");
    ASSERT_NE(at, std::string::npos);
    const std::string line = header.substr(at, header.find("\r\n", at) - at);
    EXPECT_EQ(line, "%%Title: " + c.title);
    // The same limit holds in the built header, not only in JobTitle's return value.
    EXPECT_LE(line.size(), 255u);
  }

  PrintRequest r = SmallRequest(12, 10);
  r.caption = "Quillmere Pro - evil\r\nshowpage\r\n.png";
  const std::string h = Build(r).header;
  // With the line breaks removed, "showpage" stays inside the title comment and never becomes a
  // line of its own.
  EXPECT_NE(h.find("%%Title: evilshowpage.png\r\n"), std::string::npos);
}

TEST(BlankJob, CarriesTheBlankImageValues) {
  PrintRequest r = SmallRequest(12, 10);
  r.paperText = "A4 SEF";
  r.copiesText = "5";
  // The blank job has its own title and a 20 x 20 image. 20 rows of five 20-byte strings is the
  // 2000 zero bytes of BlankRaster.
  const PrintJob job = BuildBlankPrintJob(r, BuiltInLookup());
  EXPECT_NE(job.header.find("%%Title: Quillmere - blank\r\n"), std::string::npos);
  EXPECT_NE(job.header.find("/rows  20 def\r\n/cols  20 def\r\n268 393 translate\r\n 72 72 scale\r\n"), std::string::npos);
  EXPECT_NE(job.header.find("\r\n595 842 0 0 1\r\n"), std::string::npos);
  EXPECT_NE(job.header.find("/mysetup [ 72 600 V 0 0 -72 600 V 12.9997 829.0000 ] def"), std::string::npos);
  EXPECT_NE(job.header.find("%%BeginNonPPDFeature: NumCopies 5\r\n\x85\x05\x00\x00\x00"s), std::string::npos);
  EXPECT_EQ(job.trailer, JobTrailer());
  EXPECT_EQ(BlankRaster(), std::vector<std::uint8_t>(2000, 0));

  // Plain A4 is a table paper, so the blank job's offsets switch to the five-decimal form.
  r.paperText = "A4";
  EXPECT_NE(BuildBlankPrintJob(r, BuiltInLookup()).header.find("12.99968 829.00067"), std::string::npos);
}

TEST(BuildPrintJob, StatisticsOnlyTilesButWritesNoText) {
  PrintRequest r = SmallRequest(12, 10);
  // Only the exact option "1" means statistics only. The job then has no header, yet the raster is
  // still tiled to the layout's full size; "1 " with a trailing blank prints.
  r.statsOption = "1";
  r.xCopiesText = "2";
  std::vector<std::uint8_t> raster = PatternRaster(12, 10);
  const PrintJob job = BuildPrintJob(r, raster, BuiltInLookup());
  EXPECT_EQ(job.status, JobStatus::StatisticsOnly);
  EXPECT_TRUE(job.header.empty());
  EXPECT_EQ(raster.size(), static_cast<std::size_t>(job.layout.Bytes()));
  for (const char* option : {"2", "3", "", "1 "}) {
    r.statsOption = option;
    raster = PatternRaster(12, 10);
    EXPECT_EQ(BuildPrintJob(r, raster, BuiltInLookup()).status, JobStatus::Ready) << option;
  }
}

// Decimal commas in the user's locale must not reach the job.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(BuildPrintJob, TheLocaleDoesNotChangeTheBytes) {
  PrintRequest r = SmallRequest(12, 10);
  r.page.imageOffsetXPt = 20.25f;
  r.page.printWidthPt = 71.5f;
  r.paperText = "Custom";
  r.page.paperWidthPt = 301;
  const std::string plain = Build(r).header;
  // The C++ global locale gets a comma as decimal point. The C locale is also set to German when
  // that locale is installed, and both are restored before the checks so a failing expectation
  // cannot leave them changed.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  const std::string localised = Build(r).header;
  std::setlocale(LC_ALL, "C");
  std::locale::global(previous);
  EXPECT_EQ(localised, plain);
  // Fractional values still print with a point: an offset of 20.25 gives a move of 7.25, and a
  // width of 71.5 gives a scale of 71.5.
  EXPECT_NE(plain.find(" 7.25 100 translate\r\n 71.5 72 scale\r\n"), std::string::npos);
  // Without the de_DE locale installed only the C++ locale was changed.
  if (!german) RecordProperty("c_locale", "de_DE.UTF-8 not installed");
}

} // namespace
} // namespace print
