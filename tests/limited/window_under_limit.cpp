// The main window as a user under a per-user process limit meets it: a
// program of its own, started by the window tests in a child process that
// already runs as that user under that limit. (A forked copy of a test
// program would not do: the threads its earlier tests left in the toolkit's
// thread pool exist in the copy only in name.)
//
//   window_under_limit PICTURE [print]
//
// Starts the program as the program does and, once its window is up, opens
// PICTURE through File, Open and, with "print", prints it to the first
// printer of the spooler named by CUPS_SERVER. The data folders come from
// the environment as in the tests, and the master shape library is in the
// all-users folder. Each step writes one line to standard output: "open:
// picture WxH" or "print: sent", or the step's name ("start", "open",
// "print") and the messages the program showed instead.
#include <cstdio>
#include <string>

#include "image/grids/image_state.h"
#include "shell/language/language_texts.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/test_script.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/start_application.h"

namespace {

// The messages shown since the last call, or `none` when there were none.
std::string MessagesOr(const std::string& none) {
  static std::size_t seen = 0;
  const auto& shown = ui::script::shownMessages();
  if (shown.size() == seen) return none;
  std::string text = "messages";
  for (; seen < shown.size(); ++seen) text += " [" + shown[seen].text + "]";
  return text;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void OpenAndPrint(ui::Dialog d, const std::string& picture, bool print) {
  // As on a desktop, the window is on screen and painted before the user
  // reaches for the menu.
  ui::processEvents();
  ui::script::onNextFileDialog(picture);
  if (!ui::user::menuCommand(d, shell::CmdOpenFile)) return Say("open: no Open command");
  const image::State& state = image::ImageState();
  Say("open: " + MessagesOr(state.imageLoaded ? "picture " + std::to_string(state.imageWidthPx) + "x" +
                                                    std::to_string(state.imageHeightPx)
                                              : "nothing"));
  if (!print || !state.imageLoaded) return;
  shell::RunPrintStateTimer(d);
  if (!ui::user::click(d, shell::PrintButton)) return Say("print: the Print button cannot be pressed");
  Say("print: " + MessagesOr(ui::text(d, shell::StatusLabel) == shell::Text(41) ? "sent" : "not sent"));
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_under_limit PICTURE [print]\n");
    return 2;
  }
  const std::string picture = argv[1];
  const bool print = argc > 2 && std::string(argv[2]) == "print";
  ui::Application app(argc, argv);
  // On a real screen a message box waits for its OK; here it is pressed.
  for (int i = 0; i < 8; ++i) ui::script::onNextMessageBox(ui::IdOk);
  bool shown = false;
  ui::script::onNextModal([&](ui::Dialog d) {
    shown = true;
    OpenAndPrint(d, picture, print);
    ui::closeDialog(d);
  });
  shell::StartApplication();
  if (!shown) Say("start: " + MessagesOr("nothing"));
  return 0;
}
