// Scenario helpers of the main-window tests: the shipped colour profiles in
// the test's program folder, a small picture file written by the test, a
// picture dropped on the running main window, and how it lies in the grids.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "image/grids/image_state.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/test_script.h"
#include "windows/shell/window/main_window_ids.h"

namespace shelltest {

// The build puts the profiles beside the test programs, in "profiles".
inline void InstallProfiles(const std::filesystem::path& programFolder) {
  const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "profiles";
  std::filesystem::create_directories(programFolder / "profiles");
  for (const char* name : {"sRGB.icm", "OKC711P2.ICM"}) {
    std::filesystem::copy_file(built / name, programFolder / "profiles" / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// The red, green and blue of one pixel of a test picture.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// A 24-bit BMP of w x h pixels at `dpi`, pixel (x, row) from the top given
// by `colourAt`.
inline void WriteBmpOf(const std::filesystem::path& path, int w, int h, int dpi,
                       const std::function<Rgb(int x, int row)>& colourAt) {
  const int stride = (w * 3 + 3) / 4 * 4;
  const std::uint32_t imageBytes = static_cast<std::uint32_t>(stride * h);
  const auto ppm = static_cast<std::uint32_t>(dpi / 0.0254 + 0.5);
  std::vector<std::uint8_t> b;
  auto put16 = [&b](std::uint32_t v) { b.push_back(v & 255); b.push_back((v >> 8) & 255); };
  auto put32 = [&put16](std::uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
  b.push_back('B');
  b.push_back('M');
  put32(54 + imageBytes);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(w));
  put32(static_cast<std::uint32_t>(h));
  put16(1);
  put16(24);
  put32(0);
  put32(imageBytes);
  put32(ppm);
  put32(ppm);
  put32(0);
  put32(0);
  for (int row = h - 1; row >= 0; --row) { // bottom row first
    for (int x = 0; x < w; ++x) {
      const Rgb c = colourAt(x, row);
      b.push_back(c.b);
      b.push_back(c.g);
      b.push_back(c.r);
    }
    for (int pad = w * 3; pad < stride; ++pad) b.push_back(0);
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Red left half, blue right half, a green bottom row, so orientation and
// colour both show.
inline void WriteTestBmp(const std::filesystem::path& path, int w, int h, int dpi) {
  WriteBmpOf(path, w, h, dpi, [w, h](int x, int row) {
    if (row == h - 1) return Rgb{0, 255, 0};
    return x < w / 2 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
  });
}

// Opens `path` in the main window as a user does by dropping the file on
// the page preview.
inline bool LoadPictureIntoWindow(ui::Dialog d, const std::filesystem::path& path) {
  if (!ui::user::dropFiles(d, shell::PreviewGraphic, {path.string()})) return false;
  return image::ImageState().imageLoaded && ui::caption(d).find(path.filename().string()) != std::string::npos;
}

// The strong inks of a print-grid cell, so a test reads how the picture of
// WriteTestBmp lies: "CY" green, "CM" blue, "MY" red.
inline std::string InksAt(int column, int row) {
  const image::InkPixel& p = image::ImageState().pixelGrid.At(column, row);
  std::string s;
  if (p.c > 128) s += 'C';
  if (p.m > 128) s += 'M';
  if (p.y > 128) s += 'Y';
  return s;
}

} // namespace shelltest
