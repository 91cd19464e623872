// Shared set-up of the window-layer tests: an application object, a clean
// script, and modal runs that cannot hang (a watchdog timer ends them).
#pragma once

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/test_script.h"
#include "ui/timers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace uitest {

constexpr int kWatchdogTimer = 9999;
constexpr int kWatchdogResult = -99;

class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    ui::ensureApplication();
    ui::script::reset();
  }
  void TearDown() override {
    ui::script::reset();
    ui::processEvents(); // let closed windows go
  }

  // Runs d modally with proc; `action` runs once the window is up. A run
  // still open after five seconds is ended and reported.
  static int runScripted(ui::Dialog d, ui::DialogProc proc, std::function<void(ui::Dialog)> action) {
    ui::script::onNextModal([action](ui::Dialog dlg) {
      ui::setTimer(dlg, kWatchdogTimer, 5000);
      action(dlg);
    });
    return ui::runModal(d, [proc](ui::Dialog dlg, const ui::Message& m) {
      if (m.kind == ui::Msg::Timer && m.id == kWatchdogTimer) {
        ADD_FAILURE() << "modal run did not end";
        ui::closeDialog(dlg, kWatchdogResult);
        return 1;
      }
      return proc ? proc(dlg, m) : 0;
    });
  }

  static ui::Dialog newDialog(ui::Dialog owner = {}, ui::Size client = {400, 300}) {
    return ui::createDialog(owner, "Test", {50, 50, client.w, client.h});
  }
};

// Collects the messages a callback sees, for later checks.
struct Recorder {
  std::vector<ui::Message> seen;
  ui::DialogProc proc() {
    return [this](ui::Dialog, const ui::Message& m) {
      seen.push_back(m);
      return 0;
    };
  }
  std::vector<ui::Message> of(ui::Msg kind) const {
    std::vector<ui::Message> out;
    for (const auto& m : seen)
      if (m.kind == kind) out.push_back(m);
    return out;
  }
};

} // namespace uitest
