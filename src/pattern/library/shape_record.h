// One shape of the shape library: the in-memory record and its fixed
// 32,252-byte file form (little-endian throughout).
//
//   offset  size        field
//   0       4           polygon count, int32 (0..20)
//   4       80          name, 40 UTF-16LE units, blank padded; 80 zero bytes = empty slot
//   84      4           RowGapFactor45, float
//   88      4           RowGapFactor0, float
//   92      20 x 1604   polygons: int32 node count, then 200 x (float x, float y)
//   32172   20 x 4      fill colour per polygon: 0 black, 0xFFFFFF white
//
// Nodes are normalised: the shape is 1 high (y from 0 at the top to 1 at the
// bottom, growing downwards) and starts at x = 0. Polygons close implicitly
// and fill even-odd, in order, each in its own colour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pattern {

inline constexpr std::size_t kShapeRecordBytes = 32252;
inline constexpr int kMaxShapePolygons = 20;
inline constexpr int kShapePolygonNodes = 200;
inline constexpr int kShapeNameUnits = 40;
inline constexpr std::uint32_t kShapeBlack = 0;
inline constexpr std::uint32_t kShapeWhite = 0xFFFFFF;

struct ShapeNode {
  float x = 0, y = 0;
};

struct ShapePolygon {
  std::int32_t nodeCount = 0; // nodes beyond it are ignored
  std::array<ShapeNode, kShapePolygonNodes> nodes{};
};

struct ShapeRecord {
  // 0..20 in a stored record. In ImportedShape a negative value is the
  // importer's result code (see illustrator_reader.h).
  std::int32_t polygonCount = 0;
  std::array<char16_t, kShapeNameUnits> name{}; // all zero = empty slot
  float rowGapFactor45 = 0; // row pitch x (1 + this) at the 45-degree screen
  float rowGapFactor0 = 0;  // the same at the 0-degree screen
  std::array<ShapePolygon, kMaxShapePolygons> polygons{};
  std::array<std::uint32_t, kMaxShapePolygons> fillColours{}; // red in the low byte
};

using ShapeRecordBytes = std::array<std::uint8_t, kShapeRecordBytes>;

ShapeRecordBytes EncodeShapeRecord(const ShapeRecord& record);
// Fields past the end of a short buffer read as zero.
ShapeRecord DecodeShapeRecord(std::span<const std::uint8_t> bytes);

// A record the program can trust: polygon count 0..20 (or one of the
// importer's result codes -1..-5, which reads as no polygons), node counts
// of the used polygons 0..200, their coordinates and row factors finite.
// Anything else comes from a damaged file.
bool IsSoundShapeRecord(const ShapeRecord& record);

bool IsEmptyShapeSlot(const ShapeRecord& record); // name field all zero

// The name field as UTF-8: as stored (40 units with the padding blanks),
// without leading and trailing blanks, and trimmed and lower-cased (the key
// that look-ups compare). A zero unit ends the name, so an empty slot has
// the name "".
std::string StoredShapeName(const ShapeRecord& record);
std::string TrimmedShapeName(const ShapeRecord& record);
std::string ShapeLookupKey(const ShapeRecord& record);

// Stores `utf8` into the name field, cut to 40 UTF-16 units (never between
// the halves of a surrogate pair) and padded with blanks.
void SetShapeName(ShapeRecord& record, std::string_view utf8);

// Lower case as the look-ups use it: ASCII and Latin-1 letters.
std::string LowerShapeText(std::string_view utf8);
// As the shape box lists a name: lower case, the first character upper
// case, by the same rule.
std::string CapitalisedShapeText(std::string_view utf8);
// Blanks (U+0020) removed at both ends.
std::string TrimBlanks(std::string_view text);

// The record the Illustrator importer fills and the Shape Import Utility
// stores; it lives for the whole run.
ShapeRecord& ImportedShape();

} // namespace pattern
