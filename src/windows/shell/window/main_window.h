// The current main window and the layout values that outlive its rebuilds.
#pragma once

#include "ui/types.h"

namespace shell {

// Start-up sets the defaults; a stored geometry and resizing change them; a
// rebuild after a language change keeps them.
struct MainWindowLayout {
  int previewWidth = 310;
  int previewHeight = 438; // 1.414 x 310, rounded
  int mainDialogWidth = 1017;
  int mainDialogHeight = 511;
  int savedPreviewWidth = 310; // stored at exit as [Active] "T_Used_W"
};

struct MainWindowState {
  ui::Dialog dialog; // MainDialog: set when the window is created
  MainWindowLayout layout;
};

MainWindowState& MainWindow();
inline ui::Dialog MainDialog() { return MainWindow().dialog; }

} // namespace shell
