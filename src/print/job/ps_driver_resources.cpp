// The driver's own dictionaries: short names, the feature wrapper, colour
// space helpers and the layer that runs the embedded image document.
#include "print/job/ps_resources.h"

namespace print::ps {

// Lives in Pscript_WinNT_Incr. [matrix] bool dict initialize opens the
// dictionary for the job; suspend, resume and terminate close and reopen it
// around the embedded document. featurebegin leaves the dictionary count and
// a mark; featurecleanup runs the feature's body under stopped, so a feature
// the printer rejects is skipped, and then clears what the body left behind.
std::string_view WinBasic() {
  return R"PS(
%%BeginResource: file Pscript_Win_Basic 5.0 0
/d /def load def
/bd{bind d}bind d
/V /div load d
/LH /showpage load d
/E /end load d
/L2? /languagelevel where{pop languagelevel 2 ge}{false}ifelse d
/L3? /languagelevel where{pop languagelevel 3 ge}{false}ifelse d
/initialize{begin /$initRotated exch d /$initMatrix exch d}bd
/terminate{currentdict eq{end}if}bd
/suspend{currentdict eq{end}if}bd
/resume{begin}bd
/reinitialize{colspRefresh}bd
/featurebegin{countdictstack mark}bd
/featurecleanup{
 stopped{$error /newerror false put}if
 cleartomark countdictstack exch sub dup 0 gt{{end}repeat}{pop}ifelse
}bd
%%EndResource
)PS";
}

std::string_view WinUtilsL2() {
  return R"PS(
%%BeginResource: file Pscript_Win_Utils_L2 5.0 0
/colspA /DeviceGray d
/colspABC /DeviceRGB d
/colspRefresh{colspABC setcolorspace}bd
/colspSetA{colspA setcolorspace setcolor}bd
/colspSetABC{colspABC setcolorspace setcolor}bd
%%EndResource
)PS";
}

// The layer around the embedded document: it keeps the page's graphics state
// apart from the document's. ANSIVec names the characters 128 to 255 of the
// Windows ANSI code page (a number, then the names from that code on).
std::string_view WinNTCompat() {
  return R"PS(
%%BeginResource: file Pscript_WinNT_Compat 5.0 0
userdict /Pscript_WinNT_Compat 16 dict dup begin put
/$x matrix def
/SS{gsave}bind def
/RS{grestore}bind def
/initialize{begin SS}bind def
/terminate{currentdict eq{RS end}if}bind def
/suspend{currentdict eq{RS end}if}bind def
/resume{begin SS}bind def
/ANSIVec[
 128 /Euro 130 /quotesinglbase /florin /quotedblbase /ellipsis /dagger /daggerdbl
 /circumflex /perthousand /Scaron /guilsinglleft /OE 142 /Zcaron 145 /quoteleft
 /quoteright /quotedblleft /quotedblright /bullet /endash /emdash /tilde /trademark
 /scaron /guilsinglright /oe 158 /zcaron /Ydieresis /space /exclamdown /cent
 /sterling /currency /yen /brokenbar /section /dieresis /copyright /ordfeminine
 /guillemotleft /logicalnot /hyphen /registered /macron /degree /plusminus
 /twosuperior /threesuperior /acute /mu /paragraph /periodcentered /cedilla
 /onesuperior /ordmasculine /guillemotright /onequarter /onehalf /threequarters
 /questiondown /Agrave /Aacute /Acircumflex /Atilde /Adieresis /Aring /AE /Ccedilla
 /Egrave /Eacute /Ecircumflex /Edieresis /Igrave /Iacute /Icircumflex /Idieresis
 /Eth /Ntilde /Ograve /Oacute /Ocircumflex /Otilde /Odieresis /multiply /Oslash
 /Ugrave /Uacute /Ucircumflex /Udieresis /Yacute /Thorn /germandbls /agrave /aacute
 /acircumflex /atilde /adieresis /aring /ae /ccedilla /egrave /eacute /ecircumflex
 /edieresis /igrave /iacute /icircumflex /idieresis /eth /ntilde /ograve /oacute
 /ocircumflex /otilde /odieresis /divide /oslash /ugrave /uacute /ucircumflex
 /udieresis /yacute /thorn /ydieresis
]def
end
%%EndResource
)PS";
}

} // namespace print::ps
