// The main window with a private CUPS scheduler of its own: one scheduler and
// one capturing printer per test suite, the window's printer list pointed at
// that scheduler for every test.
#pragma once

#include <memory>
#include <string>

#include "print/private_cups.h"
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/window/printer_in_use.h"

namespace printtest {

// Suite is the test class itself (its static members are its own), with a
// `static constexpr const char* kQueue` naming its queue and, for another
// printer than a C711WT, a `kMakeModel` the queue reports.
template <class Suite>
class CupsWindowTest : public shelltest::MainWindowTest {
protected:
  static void SetUpTestSuite() {
    listener_ = std::make_unique<CaptureListener>();
    cups_ = std::make_unique<PrivateCups>();
    std::string makeModel = "OKI C711WT(PS)";
    if constexpr (requires { Suite::kMakeModel; }) makeModel = Suite::kMakeModel;
    startError_ = listener_->Start() ? cups_->Start(Suite::kQueue, listener_->port(), makeModel) : "no loopback port";
  }
  static void TearDownTestSuite() {
    cups_.reset();
    listener_.reset();
  }
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_EQ(startError_, "");
    listener_->Forget();
    shell::SetSpoolerPrinterSource({}); // the private scheduler's queue
  }

  static inline std::unique_ptr<CaptureListener> listener_;
  static inline std::unique_ptr<PrivateCups> cups_;
  static inline std::string startError_;
};

} // namespace printtest
