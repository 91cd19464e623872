// Shared set-up of the main-window tests: temporary data folders, the
// built-in texts, a fixed spooler printer list and scripted runs of the main
// window that always end.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "image/grids/image_state.h"
#include "pattern/library/master_shape_library.h"
#include "print/printer/printer_model.h"
#include "shell/language/language_texts.h"
#include "windows/shell/window/main_window.h"
#include "windows/shell/window/printer_in_use.h"
#include "windows/shell/window/show_main_dialog.h"
#include "support/temp_folders.h"
#include "ui/application.h"
#include "ui/dialog.h"
#include "ui/test_script.h"

namespace shelltest {

inline std::vector<print::SpoolerPrinterInfo> ThreePrinters() {
  return {{"OKI C711WT(PS)", "OKI C711WT PS"}, {"OKI Pro9420WT(PS)", "OKI Pro9420WT PS"}, {"Office Laser", "Generic"}};
}

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ui::ensureApplication();
    ui::script::reset();
    shell::LoadDefaultTexts();
    shell::MainWindow() = {};
    image::ImageState() = {};
    UsePrinters(ThreePrinters(), "C711WT");
    pattern::WriteMasterShapeLibrary(folders.common() / "shape.lib"); // as installed with the program
  }
  void TearDown() override {
    shell::SetSpoolerPrinterSource({});
    ui::script::reset();
    ui::processEvents();
  }

  static void UsePrinters(std::vector<print::SpoolerPrinterInfo> printers, std::string model) {
    shell::SetSpoolerPrinterSource([printers] { return printers; });
    shell::CurrentPrinter() = {std::move(model), ""};
  }

  // The next modal run gets `check`; the window is closed afterwards even
  // when a fatal assertion left the check early.
  static void OnNextMainWindow(std::function<void(ui::Dialog)> check) {
    ui::script::onNextModal([check](ui::Dialog d) {
      struct Closer {
        ui::Dialog d;
        ~Closer() { ui::closeDialog(d); }
      } closer{d};
      check(d);
    });
  }

  // Builds and runs the main window; `check` sees it running.
  static void RunMainWindow(std::function<void(ui::Dialog)> check) {
    OnNextMainWindow(std::move(check));
    shell::ShowMainDialog();
  }

  testsupport::TempFolders folders;
};

} // namespace shelltest
