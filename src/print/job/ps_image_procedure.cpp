// The procedure that prints the page's raster. It finds out what kind of
// device it runs on (colour, one separation at a time, or grey), then reads
// the raw rows that follow "beginimage" straight from the job.
#include "print/job/ps_resources.h"

namespace print::ps {

// Tests whether the device has colour, saves the system image and transfer operators, and sets
// band. Band is 0 on a colour device and 5 on grey. It is 1 to 4 when exactly one CMYK ink reads
// full and the other three read none: measures [0 0 1 0] gives onepos 3, so band 3. It is 6 when
// all four read none or the transfer maps 0 and 1 alike. A separation band stores its plate's
// transfer as curtransfer.
std::string_view ImageProcedureStart() {
  return R"PS(
/hascolor
 /deviceinfo where{pop deviceinfo /Colors 2 copy known{get 1 gt}{pop pop false}ifelse}{false}ifelse
 dup not{pop statusdict /processcolors 2 copy known{get dup xcheck{exec}if 1 gt}{pop pop false}ifelse}if
def
40 dict begin
/_image systemdict /image get def
/_setgray systemdict /setgray get def
/_currentgray systemdict /currentgray get def
/_settransfer systemdict /settransfer get def
/_currenttransfer systemdict /currenttransfer get def
/blank 0 _currenttransfer exec 1 _currenttransfer exec eq def
/negative blank{0 _currenttransfer exec .5 lt}{0 _currenttransfer exec 1 _currenttransfer exec gt}ifelse def
/inverted? negative def
/level2 /languagelevel where{pop languagelevel 2 ge}{false}ifelse def
/level3 /languagelevel where{pop languagelevel 3 ge}{false}ifelse def
/band hascolor{0}{5}ifelse def
/setcmykcolor where{pop
 gsave
 [1 0 0 0 setcmykcolor 1 _currentgray sub
  0 1 0 0 setcmykcolor 1 _currentgray sub
  0 0 1 0 setcmykcolor 1 _currentgray sub
  0 0 0 1 setcmykcolor 1 _currentgray sub] /measures exch def
 grestore
 /ones 0 def /zeros 0 def /onepos 0 def
 0 1 3{/i exch def measures i get dup 1 eq
  {pop /onepos i 1 add def /ones ones 1 add def}{0 eq{/zeros zeros 1 add def}if}ifelse}for
 ones 1 eq zeros 3 eq and{/band onepos def}if
 zeros 4 eq{/band 6 def}if
}if
blank{/band 6 def}if
/curtransfer{}def
blank not{
 band 0 eq{
  /currentcolortransfer where{pop currentcolortransfer setcolortransfer}if
 }{
  /currentcolortransfer where{pop currentcolortransfer 4 array astore band 4 min 1 sub get}{_currenttransfer}ifelse
  dup /curtransfer exch def _settransfer
 }ifelse
}if
gsave % Image Header gsave
)PS";
}

// Level 2 only: band 0 selects DeviceCMYK and every other band DeviceGray, then the duotone spaces
// are dropped from the current dictionary.
std::string_view ImageProcedureColourSpace() {
  return R"PS(
level2{
 band 0 eq{/DeviceCMYK}{/DeviceGray}ifelse setcolorspace
 currentdict /PhotoshopDuotoneColorSpace undef
 currentdict /PhotoshopDuotoneAltColorSpace undef
}if
)PS";
}

// On level 1, image2 unpacks the image dictionary into image or a four-source colorimage. In
// beginimage, bands 0 and 5 image directly, bands 1 to 4 invert each sample before curtransfer,
// and band 6 maps every sample to 1.
std::string_view ImageProcedureReaders() {
  return R"PS(
/rawreaddata {currentfile exch readstring pop} def
/padreaddata {rawreaddata currentfile _rowpadstr readstring pop pop} def
level2{
 /image2 /image load def
 /_image2 /_image load def
}{
 /image2{begin Width Height BitsPerComponent ImageMatrix /DataSource load
  dup xcheck{image}{aload pop true 4 colorimage}ifelse end}def
 /_image2{begin Width Height BitsPerComponent ImageMatrix /DataSource load
  dup xcheck{_image}{aload pop true 4 colorimage}ifelse end}def
}ifelse
/beginimage{
 band 0 eq band 5 eq or{image2}{
  band 4 le{
   gsave [{1 exch sub} /exec load /curtransfer load /exec load] cvx _settransfer _image2 grestore
  }{
   gsave {pop 1} _settransfer _image2 grestore
  }ifelse
 }ifelse
}def
/readdata /rawreaddata load bind def
)PS";
}

// Needs cols, rows and picstr1 to picstr5 already defined. Band 0 reads and drops picstr5 with the
// fourth source; other bands read all five rows and keep the one at depth 5 - min(band,5): band 3
// keeps picstr3, bands 5 and 6 keep picstr5.
std::string_view ImageProcedureDictionary() {
  return R"PS(
12 dict begin
/ImageType 1 def
/Width cols def
/Height rows def
/ImageMatrix [cols 0 0 rows 0 0] def
/BitsPerComponent 8 def
band 0 eq{
/Decode [0 1 0 1 0 1 0 1] def
/MultipleDataSources true def
/DataSource [{picstr1 readdata}{picstr2 readdata}{picstr3 readdata}{picstr4 readdata picstr5 readdata pop}] def
}{
/Decode [0 1] def
/DataSource {picstr1 readdata picstr2 readdata picstr3 readdata picstr4 readdata picstr5 readdata
 5 band 5 min sub index 6 1 roll 5{pop}repeat} def
}ifelse
currentdict end
beginimage
)PS";
}

} // namespace print::ps
