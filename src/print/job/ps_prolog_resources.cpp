// Prolog resources of the job. Every call into the printer's own procedure
// sets is guarded by a test that the resource and the key exist, so the job
// also runs on an interpreter that has none of them.
#include "print/job/ps_resources.h"

namespace print::ps {

std::string_view DefaultColorSetting() {
  return R"PS(
%%BeginProcSet: OKI_Default_Color_Setting 1.1 0
globaldict /OK@_CustLimitChk true put
/DriverOps /ProcSet 2 copy resourcestatus{
 pop pop findresource dup
 /initdriverops 2 copy known{get exec}{pop pop}ifelse
 /initalwayprnht 2 copy known{get exec}{pop pop}ifelse
}{pop pop}ifelse
%%EndProcSet
)PS";
}

// Entries of /paperparamarray: [PageSize MediaType LeadingEdge MediaWeight
// Policies7 UseMPT EnvType]. The page-size feature selects entries 0 (A4),
// 5 (A5), 20 (A6) and 26 (A3) by number; the others complete the printer's
// list of fixed sizes.
std::string_view DriverProcedurePatch() {
  return R"PS(
%%BeginResource: OKI_Driver_Procedure_Patch_Resource 1.0 0
% The untouched setpagedevice, saved once for procedures that need it.
globaldict /OK@setpagedevice_sadj known not{
 globaldict /OK@setpagedevice_sadj /setpagedevice load put
}if
% A page device change resets the stroke adjustment; the Install procedure
% sets the job's choice again after the one already installed has run.
/languagelevel where{pop languagelevel 2 ge}{false}ifelse{
 currentpagedevice /Install 2 copy known{get}{pop pop{}}ifelse
 {globaldict /OK@bstrokeadj 2 copy known{get}{pop pop false}ifelse setstrokeadjust}
 [ 3 1 roll /exec load exch /exec load ] cvx
 1 dict dup /Install 4 -1 roll put setpagedevice
}if
% Older printer firmware carries a shorter paper table: replace it in a copy
% of DriverOps, which then stands for DriverOps for the rest of the job.
/DriverOps /ProcSet 2 copy resourcestatus{
 pop pop findresource
 dup /editversion 2 copy known{
  get dup xcheck{exec}if
  dup type dup /integertype eq exch /realtype eq or{56 lt}{pop false}ifelse
 }{pop pop false}ifelse
 {
  dup length 1 add dict copy
  dup /paperparamarray [
   [[595 842] null null null false false 0]
   [[612 792] null null null false false 0]
   [[612 1008] null null null false false 0]
   [[522 756] null null null false false 0]
   [[516 729] null null null false false 0]
   [[420 595] null null null false false 0]
   [[612 936] null null null false false 0]
   [[612 972] null null null false false 0]
   [[279 639] (Envelope) null null true true 1]
   [[297 684] (Envelope) null null true true 1]
   [[279 540] (Envelope) null null true true 1]
   [[312 624] (Envelope) null null true true 1]
   [[459 649] (Envelope) null null true true 1]
   [[649 918] (Envelope) null null true true 1]
   [[216 360] null null null true true 0]
   [[288 432] null null null true true 0]
   [[360 576] null null null true true 0]
   [[396 612] null null null false false 0]
   [[363 516] null null null false false 0]
   [[553 765] null null null false false 0]
   [[297 420] null null null false false 0]
   [[283 420] null null null true true 0]
   [[420 567] null null null true true 0]
   [[323 459] (Envelope) null null true true 1]
   [[499 709] (Envelope) null null true true 1]
   [[792 1224] null null null false false 0]
   [[842 1191] null null null false false 0]
   [[729 1032] null null null false false 0]
   [[864 1296] null null null true true 0]
   [[907 1276] null null null true true 0]
   [[612 907] null null null true true 0]
   [[612 1191] null null null true true 0]
   [[595 2551] null null null true true 0]
   [[609 2551] null null null true true 0]
   [[842 2551] null null null true true 0]
   [[929 2551] null null null true true 0]
   [[595 3402] null null null true true 0]
   [[609 3402] null null null true true 0]
   [[842 3402] null null null true true 0]
   [[929 3402] null null null true true 0]
   [[612 914] null null null false false 0]
   [[595 935] null null null false false 0]
   [[0 0] null null null true true 0]
  ] put
  /DriverOps exch /ProcSet defineresource pop
 }{pop}ifelse
}{pop pop (Failed) print flush}ifelse
%%EndResource
)PS";
}

std::string_view InitLoadProcSet() {
  return R"PS(
%%BeginProcSet: OKI_InitLoad_ProcSet 1.0 0
/DriverOps /ProcSet 2 copy resourcestatus{
 pop pop findresource
 dup /initscreenobo 2 copy known{get exec}{pop pop}ifelse
 dup /initimagesmooth 2 copy known{get exec}{pop pop}ifelse
 /initsetstorokeadjust 2 copy known{get exec}{pop pop}ifelse
}{pop pop}ifelse
%%EndProcSet
)PS";
}

// The handler reports an error on a page and to the host. A failing VM
// request first gives back the page's memory (ehsave) and prints the advice
// page instead.
std::string_view ErrorHandler() {
  return R"PS(
%%BeginResource: file Pscript_WinNT_ErrorHandler 5.0 0
userdict /Pscript_WinNT_ErrorHandler 12 dict dup begin put
/ehstr 256 string def
/ehcvs{dup type /stringtype ne{ehstr cvs}if}bind def
/ehnl{currentpoint exch pop 72 exch 12 sub moveto}bind def
/ehline{show ehnl}bind def
/ehstack{$error /ostack 2 copy known{get}{pop pop null}ifelse dup null eq{pop[]}if}bind def
/ehhost{
 (%%[ Error: ) print $error /errorname get ehcvs print
 (; OffendingCommand: ) print $error /command get ehcvs print ( ]%%) = flush
 ehstack{(%%[ Stack: ) print ehcvs print ( ]%%) =}forall flush
}bind def
/ehpage{
 initgraphics /Courier findfont 10 scalefont setfont 72 720 moveto
 (ERROR: ) show $error /errorname get ehcvs ehline
 (OFFENDING COMMAND: ) show $error /command get ehcvs ehline
 (STACK:) ehline ehstack{ehcvs ehline}forall showpage
}bind def
end
mark{errordict /handleerror{
 $error /newerror get{
  $error /newerror false put
  $error /errorname get /VMerror eq userdict /ehsave known and{
   {userdict /ehsave get restore}stopped pop
   userdict /PrtVMMsg known{-1 userdict /PrtVMMsg get exec}if
  }{
   Pscript_WinNT_ErrorHandler begin ehhost {ehpage}stopped pop end
  }ifelse
 }if
}bind put}stopped cleartomark
%%EndResource
)PS";
}

// bool (message) FatalErrorIf: a true flag prints the message on a page and
// to the host and skips the rest of the job.
std::string_view FatalError() {
  return R"PS(
%%BeginResource: file Pscript_FatalError 5.0 0
/FatalErrorIf{exch{
 initgraphics /Courier findfont 12 scalefont setfont 72 720 moveto dup show showpage
 (%%[ Fatal: ) print print ( ]%%) = flush currentfile flushfile stop
}{pop}ifelse}bind def
%%EndResource
)PS";
}

// need PrtVMMsg: prints the advice page when less than `need` bytes of VM
// are free; a negative need prints it unconditionally.
std::string_view LowMemoryMessage() {
  return R"PS(
userdict /PrtVMMsg{
 dup 0 lt{pop true}{vmstatus exch sub exch pop gt}ifelse{
  initgraphics /Times-Roman findfont 12 scalefont setfont
  72 720 moveto (The printer has too little memory free for this print.) show
  72 702 moveto (Reduce the size or the resolution of the image, or print fewer copies on the sheet,) show
  72 684 moveto (or add memory to the printer, and print again.) show showpage
  (%%[ PrinterError: low printer memory; the print was not completed ]%%) = flush
 }if
}bind put
version cvi 2016 ge{/VM?{pop}bind def}{/VM? userdict/PrtVMMsg get def}ifelse
105000 VM?
)PS";
}

} // namespace print::ps
