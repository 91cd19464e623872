#include "windows/shell/window/start_application.h"

#include "image/curves/tone_curves.h"
#include "image/loading/image_library.h"
#include "pattern/library/shape_library_install.h"
#include "platform/single_instance.h"
#include "shell/language/language_texts.h"
#include "shell/settings/startup_steps.h"
#include "ui/message_box.h"
#include "ui/toolkit_threads.h"
#include "windows/shell/page_setup/media_presets_apply.h"
#include "windows/shell/window/close_dialog.h"
#include "windows/shell/window/main_window.h"
#include "windows/shell/window/printer_in_use.h"
#include "windows/shell/window/show_main_dialog.h"

#include <string_view>

namespace shell {

std::string ShapeLibraryStatusText(int status) {
  switch (status) {
  case 1: return "Problem with ProgramData Folder";
  case 2: return "Problem with Users AppData Folder";
  case 3: return "Master Shape.lib Missing";
  default: return "";
  }
}

namespace {

constexpr std::string_view kNoRoomForTheWindow =
    "The window cannot be shown: the system lets this user start no more processes or threads.\n"
    "Close other programs, or raise the user's process limit (ulimit -u), and start the program again.";

} // namespace

bool IsAlreadyRunning(const std::string& name) {
  const platform::SingleInstanceLock probe(name);
  return probe.HeldElsewhere();
}

void StartApplication() {
  CreateLanguageTexts();
  image::CurrentToneCurves() = {};
  MainWindow().layout = MainWindowLayout{};
  // Taken once and held until the end, so no second instance can slip in
  // between a test and the take. A lock that cannot be had at all (no
  // usable folder for it) starts the program all the same.
  const platform::SingleInstanceLock instance(kInstanceName);
  if (instance.HeldElsewhere()) return;
  // Without the toolkit's threads beside this one the window would never
  // finish its first paint (ui/toolkit_threads.h), nor would a message box.
  if (!ui::toolkitThreadsReady()) {
    LoadDefaultTexts(); // the program's title; no language file is read for this
    ui::messageWithoutWindow(kNoRoomForTheWindow, Text(0));
    return;
  }

  const int shapes = pattern::InstallShapeLibrary();
  if (shapes != 0) ui::messageBox(ShapeLibraryStatusText(shapes), Text(0), ui::MsgIcon::Error, ui::MsgButtons::Ok);
  LoadLanguageFile(ChooseLanguageFileName());
  DefaultStatsOption();
  MigrateBottomMargin();
  image::InitImageLibrary();
  EstablishPrinterInUse();

  ShowMainDialog();
  WriteExitSettings();
}

void RestartMainDialog(ui::Dialog mainDialog) {
  // The new window starts from the first medium and its flag starts clear,
  // so a foil's margins are left here, as choosing another medium leaves
  // them; else the print would keep them under the medium shown.
  LeaveReplacedMargins(mainDialog);
  CloseDialog(mainDialog);
  ShowMainDialog();
}

} // namespace shell
