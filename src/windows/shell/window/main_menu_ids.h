// Command numbers of the main window's menu items. They arrive as commands
// with ui::Notify::Menu, apart from the control ids.
#pragma once

namespace shell {

enum MenuCommand : int {
  // File
  CmdOpenFile = 2001,
  CmdPrint,
  CmdPrintMargins,
  CmdPrintBlankPage,
  CmdExit,
  CmdRecentFile1,
  CmdRecentFile2,
  CmdRecentFile3,
  CmdRecentFile4,
  CmdRecentFile5,
  // Tools
  CmdJpegSettings = 2101,
  CmdBlackRemoval,
  CmdDefaultProfiles,
  CmdInputProfile,
  CmdOutputProfile,
  CmdColourAdjust,
  CmdCustomPaperSize,
  CmdUnits,
  CmdPatternPrintSetup,
  CmdSaveSettings,
  CmdLoadSettings,
  CmdLoadBuiltInSettings,
  CmdLoadDefaults,
  // Utility
  CmdPrinterMode = 2201,
  CmdTonerOrder,
  CmdStatisticsSetup,
  CmdLanguage,
  // Help
  CmdHelpDocument1 = 2301,
  CmdHelpDocument2,
  CmdHelpDocument3,
  CmdHelpDocument4,
  CmdHelpDocument5,
  CmdHelpDocument6,
  CmdHelpFile,
  CmdAbout,
};

} // namespace shell
