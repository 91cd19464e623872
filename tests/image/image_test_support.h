// Shared helpers of the image tests: private data folders with the shipped
// profiles installed, fixture paths, and reading a picture back from the
// grids.
#pragma once

#include "image/grids/image_state.h"
#include "image/loading/prepare_loaded_image.h"
#include "support/temp_folders.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace imagetest {

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(QLM_FIXTURES) / "image" / name;
}

// Data folders in a temp root, with the built profiles in the program's
// profiles folder, as an installation has them.
class ProfileFolders : public testsupport::TempFolders {
public:
  ProfileFolders() {
    std::filesystem::create_directories(program() / "profiles");
    for (const char* name : {"sRGB.icm", "OKC711P2.ICM"}) {
      std::filesystem::copy_file(std::filesystem::path(QLM_PROFILE_DIR) / name, program() / "profiles" / name);
    }
  }
};

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline image::PrepareInputs DefaultInputs() {
  image::PrepareInputs in;
  in.unit = "M";
  in.printableWidthPt = 569.08f;
  in.printableHeightPt = 815.97f;
  in.jpegArtifact = 5;
  return in;
}

// The strong inks of a grid cell as a word: "MY" for red, "CY" for green,
// "CM" for blue, "" for white, "CMY" for black, "C" for cyan.
inline std::string Inks(const image::InkPixel& p) {
  std::string s;
  if (p.c > 128) s += 'C';
  if (p.m > 128) s += 'M';
  if (p.y > 128) s += 'Y';
  return s;
}

// The picture as printed: rows of ink words, read the way the separations
// read the grid (transposed when rotated).
inline std::vector<std::vector<std::string>> Printed(const image::State& s, bool rotate) {
  std::vector<std::vector<std::string>> out;
  const int w = s.loadedWidthPx, h = s.loadedHeightPx;
  if (!rotate) {
    for (int r = 0; r < h; ++r) {
      out.emplace_back();
      for (int c = 0; c < w; ++c) out.back().push_back(Inks(s.pixelGrid.At(c, r)));
    }
  } else {
    for (int i = 0; i < w; ++i) {
      out.emplace_back();
      for (int j = 0; j < h; ++j) out.back().push_back(Inks(s.pixelGrid.At(i, j)));
    }
  }
  return out;
}

} // namespace imagetest
