/*
 * One MainWindowState for the whole run, built on first call.
 */
#include "windows/shell/window/main_window.h"

namespace shell {

MainWindowState& MainWindow() {
  static MainWindowState state;
  return state;
}

} // namespace shell
