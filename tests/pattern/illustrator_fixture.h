// Small Illustrator files written into a temporary folder, for the reader's
// tests and the import window's.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pattern/import/illustrator_reader.h"
#include "support/temp_folders.h"

namespace testsupport {

// Parsing this header alone gives a polygon count of 0. Tests append path bodies after its
// %%EndSetup line.
inline const char* kHeader = "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 8.0\n%%BoundingBox: 0 0 100 100\n%%EndSetup\n";

class IllustratorReaderTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
  // Writes into the fixture's temporary root in binary mode. A file of the same name is truncated,
  // so tests can reuse "s.ai" across imports.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = folders.root() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Uses a fresh record on each call, so nothing is left over from an earlier import.
  pattern::ShapeRecord Parse(const std::string& text, const std::string& name = "shape.ai") {
    pattern::ShapeRecord r;
    pattern::ParseIllustratorShape(Write(name, text), r);
    return r;
  }
  // Corners run (x0,y0), (x0+side,y0), (x0+side,y0+side), (x0,y0+side), then the closing operator.
  // Square(0,0,100) gives "0 0 m", "100 0 l", "100 100 l", "0 100 l", "f".
  static std::string Square(int x0, int y0, int side, const std::string& close = "f") {
    const std::string a = std::to_string(x0), b = std::to_string(y0), c = std::to_string(x0 + side),
                      d = std::to_string(y0 + side);
    return a + " " + b + " m\n" + c + " " + b + " l\n" + c + " " + d + " l\n" + a + " " + d + " l\n" + close + "\n";
  }
  // One move-to plus nodes-1 line-tos gives exactly `nodes` nodes, with y cycling through i % 7.
  static std::string LinePath(int nodes) {
    std::string s = "0 0 m\n";
    for (int i = 1; i < nodes; ++i) s += std::to_string(i) + " " + std::to_string(i % 7) + " l\n";
    return s + "f\n";
  }
};

} // namespace testsupport
