// Time per page-preview redraw with an A4 600-dpi image laid out 4 x 4, and
// per preview rendering of the image alone. Prints its figures; asserts
// nothing. Settings go to a temporary folder; the ICC profiles are taken
// from the profiles folder beside this program.
#include "bench_main_window.h"
#include "image/grids/image_state.h"
#include "image/preview/preview_render_screen.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "ui/application.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "windows/image/preview/preview_render_window.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_window_ids.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace shell;

namespace {

// Fills the preview grid with a made-up 4960 x 7016 picture instead of decoding a file. The fourth
// byte is 0 in every 64-pixel block where (c/64 + r/64) % 5 is 0, for example block (0,0), and 255
// elsewhere, for example block (1,0).
void LoadA4At600Dpi() {
  image::State& s = image::ImageState();
  const int w = 4960, h = 7016;
  s.previewGrid.Allocate(w, h);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      s.previewGrid.At(c, r) = {static_cast<std::uint8_t>(c * 255 / w), static_cast<std::uint8_t>(r * 255 / h),
                                static_cast<std::uint8_t>((c ^ r) & 255), static_cast<std::uint8_t>((c / 64 + r / 64) % 5 ? 255 : 0)};
    }
  }
  s.loadedWidthPx = s.imageWidthPx = w;
  s.loadedHeightPx = s.imageHeightPx = h;
  // The natural size assumes 600 dpi: 4960 * 72 / 600 = 595.2 pt and 7016 * 72 / 600 = 841.92 pt.
  s.naturalWidthPt = w * 72.0f / 600.0f;
  s.naturalHeightPt = h * 72.0f / 600.0f;
  s.imageLoaded = true;
}

// Leaves the first call out of the timing and returns the mean of the timed runs.
template <class Fn>
double MillisecondsPer(int runs, Fn&& fn) {
  fn(); // warm up (the screen transform is made here)
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) fn();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / runs;
}

} // namespace

int main() {
  const auto temp = std::filesystem::temp_directory_path() / "qlm-page-preview-bench";
  benchsupport::StartInTemporaryFolder(temp);

  ui::Dialog d = benchsupport::BuildMainWindow(310, 438);
  RebuildPreviewBackground(d);
  LoadA4At600Dpi();

  // 4 x 4 copies of about 130 x 190 points on A4.
  Page().printWidthPt = 130;
  // Keeps the picture's aspect ratio: 130 * 7016 / 4960 is about 183.9 pt.
  Page().printHeightPt = 130 * 7016.0f / 4960.0f;
  ui::setText(d, XCopyEdit, "4");
  ui::setText(d, YCopyEdit, "4");
  const int runs = 200;
  const double redraw = MillisecondsPer(runs, [&] { DrawPagePreview(d); });
  std::printf("DrawPagePreview, A4 600 dpi image (4960 x 7016), 4 x 4 copies: %.3f ms per redraw (target <= 30)\n", redraw);
  // Prints the count of screen transforms made over the 201 draws, which shows whether the
  // transform was reused.
  std::printf("  copies shown: %s x %s, screen transforms made: %d\n", ui::text(d, XCopyEdit).c_str(),
              ui::text(d, YCopyEdit).c_str(), image::ScreenTransformsMade());

  Page().printWidthPt = 569;
  Page().printHeightPt = 569 * 7016.0f / 4960.0f;
  // 569 * 7016 / 4960 is about 804.9 pt, which is under 815, so this cap leaves the height as it
  // is.
  Page().printHeightPt = std::min(Page().printHeightPt, 815.0f);
  const double render = MillisecondsPer(runs, [&] { image::RenderPreviewImage(d, 304, 430); });
  // One more call outside the timing, made only to read the size of the rendered bitmap.
  const raster::BitmapBits one = image::RenderPreviewImage(d, 304, 430);
  std::printf("RenderPreviewImage, one copy filling the page (%d x %d preview pixels): %.3f ms\n", one.Width(),
              one.Height(), render);

  // Dropping the transform here makes the untimed warm-up call rebuild it as well. Only 20 runs
  // are used because every run rebuilds the transform.
  image::ForgetScreenTransform();
  const double uncached = MillisecondsPer(20, [&] {
    image::ForgetScreenTransform();
    image::RenderPreviewImage(d, 304, 430);
  });
  std::printf("  the same, making the screen transform each time: %.3f ms\n", uncached);

  ui::closeDialog(d);
  std::error_code ec;
  // The error_code overload makes a failed cleanup pass silently instead of throwing at exit.
  std::filesystem::remove_all(temp, ec);
  return 0;
}
