// Fixed feature blocks. The bodies reach the printer's DriverOps and
// ColorRendering procedure sets only after testing that the set and the
// procedure exist; a missing state value counts as "condition not met".
#include "print/job/ps_features.h"

#include <array>

#include "print/job/job_text.h"

namespace print::ps {
namespace {

// When headresolution exists it is executed if it is a procedure, and [600 1200] is chosen only if
// the result is 600. When it is absent, [600 1200] is chosen as well. Six values go to
// setokresolution, or all six are popped if that is missing.
constexpr std::string_view kResolution = R"PS(
/DriverOps /ProcSet 2 copy resourcestatus{
 pop pop findresource
 dup /headresolution 2 copy known{get dup xcheck{exec}if 600 eq}{pop pop true}ifelse
 {[600 1200]}{[1200 1200]}ifelse 600 0 1 2 6 -1 roll
 dup /setokresolution known{/setokresolution get exec}{6{pop}repeat}ifelse
}{pop pop}ifelse
)PS";

// Defaults OK@ColorMono to 0 only when it is absent. The mono branch runs only when the value is
// 1, and either branch leaves six values for setcolmode or for popping.
constexpr std::string_view kColorMode = R"PS(
globaldict /OK@ColorMono known not{globaldict /OK@ColorMono 0 put}if
/DriverOps /ProcSet 2 copy resourcestatus{
 pop pop findresource
 globaldict /OK@ColorMono get 1 eq
 {5 4 false << /SelectHalftone 1 >> true}
 {1 2 false << /SelectColorMode 2 /SelectHalftone 1 >> false}ifelse
 6 -1 roll dup /setcolmode known{/setcolmode get exec}{6{pop}repeat}ifelse
}{pop pop}ifelse
)PS";

// Runs only when OK@_ColorSelect equals 1.
constexpr std::string_view kTargetColor = R"PS(
globaldict /OK@_ColorSelect 2 copy known{get 1 eq}{pop pop false}ifelse{
 /DriverOps /ProcSet 2 copy resourcestatus{
  pop pop findresource dup /setdrinfo known{<< /CMYKTransform 1 >> exch /setdrinfo get exec}{pop}ifelse
 }{pop pop}ifelse
}if
)PS";

// When OK@_ColorSelect is 2, sets OK@_ICMS to 1. The later setup features test that value, so this
// entry must stay ahead of them in kSetup.
constexpr std::string_view kColorIcms = R"PS(
globaldict /OK@_ColorSelect 2 copy known{get 2 eq}{pop pop false}ifelse{
 globaldict /OK@_ICMS 1 put
 /DriverOps /ProcSet 2 copy resourcestatus{
  pop pop findresource dup /setdrinfo known{<< /SelectColorMode 2 /InkSimulation 0 >> exch /setdrinfo get exec}{pop}ifelse
 }{pop pop}ifelse
}if
)PS";

// Both procedure sets are tested on their own, so one can act when the other is missing.
constexpr std::string_view kBlackSub = R"PS(
globaldict /OK@_ICMS 2 copy known{get 2 le}{pop pop false}ifelse{
 /DriverOps /ProcSet 2 copy resourcestatus{
  pop pop findresource dup /setdri_bk known{1 exch /setdri_bk get exec}{pop}ifelse
 }{pop pop}ifelse
 /ColorRendering /ProcSet 2 copy resourcestatus{
  pop pop findresource dup /setcmout known{0 exch /setcmout get exec}{pop}ifelse
 }{pop pop}ifelse
}if
)PS";

// Needs OK@_ColorSelect 1 and UseCIEColor false or absent. setdri_cm keeps the procedure set on
// the stack for the setcrd test that follows.
constexpr std::string_view kRenderStyle = R"PS(
globaldict /OK@_ColorSelect 2 copy known{get 1 eq}{pop pop false}ifelse
currentpagedevice /UseCIEColor 2 copy known{get not}{pop pop true}ifelse and{
 /DriverOps /ProcSet 2 copy resourcestatus{
  pop pop findresource dup /setdri_cm known{2 1 index /setdri_cm get exec}if
  dup /setcrd known{1 exch /setcrd get exec}{pop}ifelse
 }{pop pop}ifelse
}if
)PS";

constexpr std::string_view kRenderDict = R"PS(
globaldict /OK@_ICMS 2 copy known{get 2 le}{pop pop false}ifelse{
 /ColorRendering /ProcSet 2 copy resourcestatus{
  pop pop findresource dup /setrenderingintent known{0 exch /setrenderingintent get exec}{pop}ifelse
 }{pop pop}ifelse
}if
)PS";

// Sets OK@_CMYK_IN_LN to 2 only when OK@_ICMS is 1; the preserve-black feature later reads it.
constexpr std::string_view kCmykProfileLink = R"PS(
 globaldict /OK@_ICMS 2 copy known{get 1 eq{
 globaldict /OK@_CMYK_IN_LN 2 put
 }if }{pop pop}ifelse
)PS";

constexpr std::string_view kRgbProfile = R"PS(
globaldict /OK@_ICMS 2 copy known{get 2 le}{pop pop false}ifelse{
 /ColorRendering /ProcSet 2 copy resourcestatus{
  pop pop findresource dup /setrgbuserprofile known{1 exch /setrgbuserprofile get exec}{pop}ifelse
 }{pop pop}ifelse
}if
)PS";

constexpr std::string_view kCmykInputProfile = R"PS(
globaldict /OK@_ICMS 2 copy known{get 1 eq}{pop pop false}ifelse{
 /ColorRendering /ProcSet 2 copy resourcestatus{
  pop pop findresource dup /setcmykuserprofile known{1 exch /setcmykuserprofile get exec}{pop}ifelse
 }{pop pop}ifelse
}if
)PS";

// Runs without any globaldict condition.
constexpr std::string_view kLinkProfile = R"PS(
/DriverOps /ProcSet 2 copy resourcestatus{
 pop pop findresource dup /setoklinkprof known{false 0 3 -1 roll /setoklinkprof get exec}{pop}ifelse
}{pop pop}ifelse
)PS";

constexpr std::string_view kOutProfile = "\n\n"; // one more empty line

// Acts only when OK@_ICMS equals 2.
constexpr std::string_view kSimProfile = R"PS(
globaldict /OK@_ICMS 2 copy known{get 2 eq}{pop pop false}ifelse{
 /DriverOps /ProcSet 2 copy resourcestatus{
  pop pop findresource dup /setdrinfo known{<< /CMYKTransform 1 >> exch /setdrinfo get exec}{pop}ifelse
 }{pop pop}ifelse
}if
)PS";

constexpr std::string_view kPureBlack = R"PS(
/ColorRendering /ProcSet 2 copy resourcestatus{
 pop pop findresource dup /setblackpreservation known{1 exch /setblackpreservation get exec}{pop}ifelse
}{pop pop}ifelse
)PS";

// Passes CustomCMYKMode 2 when OK@_CMYK_IN_LN is 2, and 1 otherwise, so it depends on the
// profile-link feature coming earlier.
constexpr std::string_view kPreserveBlack = R"PS(
globaldict /OK@_ICMS 2 copy known{get 2 le}{pop pop false}ifelse{
 /DriverOps /ProcSet 2 copy resourcestatus{
  pop pop findresource
  dup /setdrinfo known{
   globaldict /OK@_CMYK_IN_LN 2 copy known{get 2 eq}{pop pop false}ifelse{2}{1}ifelse
   << /CustomCMYKMode 3 -1 roll >>
   exch /setdrinfo get exec
  }{pop}ifelse
 }{pop pop}ifelse
}if
)PS";

constexpr std::string_view kColorMatch = R"PS(
globaldict /OK@_ICMS 2 copy known{get 2 le}{pop pop false}ifelse{
 /ColorRendering /ProcSet 2 copy resourcestatus{
  pop pop findresource dup /setcoloroperationtype known{2 exch /setcoloroperationtype get exec}{pop}ifelse
 }{pop pop}ifelse
}if
)PS";

// OK@_AlwaysPrHT is set whenever DriverOps exists, even if initalwayprnht does not.
constexpr std::string_view kAlwaysPrintHalftone = R"PS(
/DriverOps /ProcSet 2 copy resourcestatus{
 pop pop findresource dup /initalwayprnht known{/initalwayprnht get exec}{pop}ifelse
 globaldict /OK@_AlwaysPrHT true put
}{pop pop}ifelse
)PS";

constexpr std::string_view kWinPageRotate = R"PS(
/DriverOps /ProcSet 2 copy resourcestatus{
 pop pop findresource dup /winpagerotate known{/winpagerotate get exec}{pop}ifelse
}{pop pop}ifelse
)PS";

// Position matters: AppendSetup indexes these entries by position and inserts request blocks after
// entries 2, 4, 7 and 10, so adding or moving an entry moves those blocks too. An empty body
// leaves only the wrapper and comment lines.
constexpr std::array<FixedFeature, 30> kSetup = {{
    {"%%BeginNonPPDFeature: JobTimeout 0",
     "\n0 /languagelevel where{pop languagelevel}{1}ifelse 2 ge{1 dict dup/JobTimeout  4 -1 roll put "
     "setuserparams}{statusdict/setjobtimeout get exec}ifelse\n"},
    {"%%BeginNonPPDFeature: WaitTimeout 300",
     "\n300 /languagelevel where{pop languagelevel}{1}ifelse 2 ge{1 dict dup/WaitTimeout 4 -1 roll put "
     "setuserparams}{statusdict/waittimeout 3 -1 roll put}ifelse\n"},
    {"%%BeginFeature: *OKJob_Type Normal", "\n globaldict /OK@_Type 0 put\n"},
    {"%%BeginFeature: *OKCollate False", "\n << /Collate false >> setpagedevice\n"},
    {"%%BeginFeature: *OKScreenObo True", "\n globaldict /OK@bscreenobo true put\n"},
    {"%%BeginFeature: *OKResolution FINE", kResolution},
    {"%%BeginFeature: *OKHairLine True", "\n globaldict /OK@bstrokeadj true put\n true setstrokeadjust\n"},
    {"%%BeginFeature: *OKManualFeed False", "\n 1 dict dup /ManualFeed false put setpagedevice\n"},
    {"%%BeginFeature: *Duplex None",
     "\n <<\n /Duplex false /Tumble false /Policies << /Duplex 2 >>\n >> setpagedevice\n"},
    {"%%BeginFeature: *OKSeparationorder OFF", "\n << /Separations false >> setpagedevice\n"},
    {"%%BeginFeature: *OKControl Graph", kColorMode},
    {"%%BeginFeature: *OKTargetColor None", kTargetColor},
    {"%%BeginFeature: *OKColorICMS ICCPro", kColorIcms},
    {"%%BeginFeature: *OKBlackSubGra Glossy", kBlackSub},
    {"%%BeginFeature: *OKColorRenderStyle Natural", kRenderStyle},
    {"%%BeginFeature: *OKColorRenderDict Perceptual", kRenderDict},
    {"%%BeginFeature: *OKCMYKProfile Link", kCmykProfileLink},
    {"%%BeginFeature: *OKRGBProfile OutType1", kRgbProfile},
    {"%%BeginFeature: *OKCMYKInputProfile InputType4", kCmykInputProfile},
    {"%%BeginFeature: *OKCMYKLinkProfile None", kLinkProfile},
    {"%%BeginFeature: *OKOutProfile Auto", kOutProfile},
    {"%%BeginFeature: *OKSimProfile None", kSimProfile},
    {"%%BeginFeature: *OKPureBlack True", kPureBlack},
    {"%%BeginFeature: *OKPreserveBlack True", kPreserveBlack},
    {"%%BeginFeature: *OKImageSmoothing False", "\n globaldict /OK@b_ISmooth false put\n"},
    {"%%BeginFeature: *OKColorMatch Normal", kColorMatch},
    {"%%BeginFeature: *OKAlwaysPrnHT True", kAlwaysPrintHalftone},
    {"%%BeginFeature: *OKOverPrint False", "\n globaldict /OK@_K_OVP false put\n"},
    {"%%BeginFeature: *OKDrumClean OFF", {}},
    {"%%BeginFeature: *OKHDDSpool False", {}},
}};

// AssembleHeader writes these in this order right after %%BeginPageSetup.
constexpr std::array<FixedFeature, 8> kPage = {{
    {"%%BeginFeature: *OKEnvRotate False", kWinPageRotate},
    {"%%BeginFeature: *OKOverlay NotUse", "\n globaldict /OK@_Overlay 0 put\n"},
    {"%%BeginFeature: *Resolution 600dpi", {}},
    {"%%BeginFeature: *OKOptionTray 0", {}},
    {"%%BeginFeature: *OKOptionDuplex False", {}},
    {"%%BeginFeature: *OKHDD False", {}},
    {"%%BeginFeature: *InstalledMemory 256MB", {}},
    {"%%BeginFeature: *OKJobLimit False", {}},
}};

} // namespace

// Both spans view arrays with static storage, so they stay valid for the whole program.
std::span<const FixedFeature> SetupFeatures() { return kSetup; }
std::span<const FixedFeature> PageFeatures() { return kPage; }

// Only comments that start with "%%BeginFeature: " get the empty line and %%EndFeature; the two
// JobTimeout and WaitTimeout entries close with %%EndNonPPDFeature. The body runs between
// featurebegin{ and }featurecleanup, which the Win_Basic resource defines.
void AppendFeature(std::string& out, const FixedFeature& feature) {
  const bool printerFeature = feature.comment.starts_with("%%BeginFeature: ");
  JobLines lines(out);
  lines.Line("featurebegin{").Line(feature.comment);
  if (printerFeature) lines.Empty();
  lines.Block(feature.body);
  lines.Line(printerFeature ? "%%EndFeature" : "%%EndNonPPDFeature").Line("}featurecleanup");
}

} // namespace print::ps
