// Every window test starts from no picture, the A4 page and a main window
// that was never built. These are program-wide values, so a test that loads
// a picture or runs the window would otherwise hand them on to whichever
// test runs next in the same process (the order changes with
// --gtest_shuffle).
#include <gtest/gtest.h>

#include "image/grids/image_state.h"
#include "shell/page_setup/page_geometry.h"
#include "windows/shell/window/main_window.h"

namespace {

class CleanPictureState : public ::testing::EmptyTestEventListener {
  // Runs before the test's fixture is made, so what a fixture sets up stays.
  void OnTestStart(const ::testing::TestInfo&) override {
    image::ImageState() = {};
    shell::Page() = {};
    shell::MainWindow() = {};
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanPictureState);
  return true;
}();

} // namespace
