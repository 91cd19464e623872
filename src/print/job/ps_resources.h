// The fixed PostScript texts of the printer job, kept as data. Every text is
// written with '\n' line ends and a leading '\n'; JobLines::Block writes it
// with CR LF. None of them carries a trailing blank.
#pragma once

#include <string_view>

namespace print::ps {

// Prolog resources (ps_prolog_resources.cpp).
std::string_view DefaultColorSetting();   // job patch procset
std::string_view DriverProcedurePatch();  // OKI_Driver_Procedure_Patch_Resource
std::string_view InitLoadProcSet();       // OKI_InitLoad_ProcSet
std::string_view ErrorHandler();          // Pscript_WinNT_ErrorHandler
std::string_view FatalError();            // Pscript_FatalError
std::string_view LowMemoryMessage();      // the PrtVMMsg lines, ending "105000 VM?"

// Resources of the driver's dictionary (ps_driver_resources.cpp).
std::string_view WinBasic();    // Pscript_Win_Basic
std::string_view WinUtilsL2();  // Pscript_Win_Utils_L2
std::string_view WinNTCompat(); // Pscript_WinNT_Compat

// The image procedure before and after its placement lines
// (ps_image_procedure.cpp).
std::string_view ImageProcedureStart(); // items 1 to 6, ends with the Image Header gsave
std::string_view ImageProcedureColourSpace(); // item 8
std::string_view ImageProcedureReaders();     // item 10
std::string_view ImageProcedureDictionary();  // items 11 and 12, ends with "beginimage"

} // namespace print::ps
