// Small shapes and library files for the pattern tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "pattern/library/shape_record.h"

namespace patterntest {

// One polygon per entry of `polygons`, each a list of (x, y) nodes.
inline pattern::ShapeRecord MakeShape(const std::string& name,
                                      std::initializer_list<std::initializer_list<pattern::ShapeNode>> polygons,
                                      std::initializer_list<std::uint32_t> colours = {}) {
  // The counts come from the initializer lists, so the caller keeps polygons and nodes within the
  // record's arrays. Colour entries past those given are left as the fresh record has them.
  pattern::ShapeRecord r;
  pattern::SetShapeName(r, name);
  int p = 0;
  for (const auto& poly : polygons) {
    int n = 0;
    for (const auto& node : poly) r.polygons[p].nodes[n++] = node;
    r.polygons[p].nodeCount = n;
    ++p;
  }
  // polygonCount is set only after the loop, from the number of lists walked.
  r.polygonCount = p;
  int c = 0;
  for (std::uint32_t colour : colours) r.fillColours[c++] = colour;
  return r;
}

inline pattern::ShapeRecord Square(const std::string& name) {
  // One polygon: the unit square with four nodes, counter-clockwise from the origin.
  return MakeShape(name, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // trunc replaces any earlier content, so a test can overwrite a library with damaged or short
  // bytes.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  // Reads the whole file in binary mode. A path that cannot be opened yields an empty vector.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Records are encoded one by one and laid end to end with nothing between them, so a file of n
// records is n record lengths long.
inline void WriteLibrary(const std::filesystem::path& path, const std::vector<pattern::ShapeRecord>& records) {
  std::vector<std::uint8_t> bytes;
  for (const auto& r : records) {
    const auto b = pattern::EncodeShapeRecord(r);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  WriteBytes(path, bytes);
}

} // namespace patterntest
