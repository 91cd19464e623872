/*
 * Converts shape records to and from their fixed little-endian file form, judges whether a decoded
 * record can be used, and derives the name texts the library compares and shows. Encoding writes
 * every polygon slot and node, used or not, into a zeroed buffer. Decoding reads only through
 * Get32 and Get16, so a short buffer yields zeros rather than reads past its end. The name helpers
 * build on one another: the stored name is trimmed, and the trimmed name lower-cased is the lookup
 * key.
 */
#include "pattern/library/shape_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/text_encoding.h"

namespace pattern {

namespace {

constexpr int kLowestResultCode = -5;
constexpr std::size_t kNameOffset = 4;
constexpr std::size_t kFactor45Offset = 84;
constexpr std::size_t kFactor0Offset = 88;
constexpr std::size_t kPolygonsOffset = 92;
// A node count of 4 bytes plus 200 nodes of two 4-byte floats gives 4 + 1600 = 1604, so the
// colours start at 92 + 20 x 1604 = 32172.
constexpr std::size_t kPolygonBytes = 4 + kShapePolygonNodes * 8;
constexpr std::size_t kColoursOffset = kPolygonsOffset + kMaxShapePolygons * kPolygonBytes;
static_assert(kPolygonBytes == 1604);
// 32172 + 20 x 4 = 32252: changing any offset or count without the record size fails to compile.
static_assert(kColoursOffset + kMaxShapePolygons * 4 == kShapeRecordBytes);

void Put32(ShapeRecordBytes& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  out[at + 2] = static_cast<std::uint8_t>(v >> 16);
  out[at + 3] = static_cast<std::uint8_t>(v >> 24);
}

// Bytes past the end of `in` read as zero.
std::uint32_t Get32(std::span<const std::uint8_t> in, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (at + i < in.size()) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  }
  return v;
}

std::uint16_t Get16(std::span<const std::uint8_t> in, std::size_t at) {
  std::uint16_t v = at < in.size() ? in[at] : 0;
  // The high byte is added only when present, so a buffer ending between the two bytes gives just
  // the low byte.
  if (at + 1 < in.size()) v = static_cast<std::uint16_t>(v | (in[at + 1] << 8));
  return v;
}

// Case of ASCII and Latin-1 letters: each capital lies 32 below its small
// letter (the multiplication and division signs between them are no
// letters); others, and letters without a Latin-1 partner (sharp s, y with
// diaeresis), stay as they are.
char16_t Latin1Case(char16_t c, bool upper) {
  // The candidate capital is c - 32 when raising and c itself when lowering, and the case changes
  // only if that candidate is a capital letter. For example, 0x61 'a' becomes 0x41 'A'. The
  // division sign 0xF7 would give 0xD7, which is excluded, and y with diaeresis 0xFF would give
  // 0xDF, past 0xDE, so both stay as they are.
  const char16_t capital = upper ? static_cast<char16_t>(c - 32) : c;
  const bool letter = (capital >= u'A' && capital <= u'Z') || (capital >= 0xC0 && capital <= 0xDE && capital != 0xD7);
  if (!letter) return c;
  return upper ? capital : static_cast<char16_t>(c + 32);
}

} // namespace

ShapeRecordBytes EncodeShapeRecord(const ShapeRecord& record) {
  ShapeRecordBytes out{};
  // The cast keeps the bit pattern, so a negative result code comes back unchanged from
  // DecodeShapeRecord.
  Put32(out, 0, static_cast<std::uint32_t>(record.polygonCount));
  for (int i = 0; i < kShapeNameUnits; ++i) {
    out[kNameOffset + 2 * i] = static_cast<std::uint8_t>(record.name[i]);
    out[kNameOffset + 2 * i + 1] = static_cast<std::uint8_t>(record.name[i] >> 8);
  }
  // bit_cast stores the exact bits, NaN and infinities included, which IsSoundShapeRecord then
  // rejects on reading.
  Put32(out, kFactor45Offset, std::bit_cast<std::uint32_t>(record.rowGapFactor45));
  Put32(out, kFactor0Offset, std::bit_cast<std::uint32_t>(record.rowGapFactor0));
  for (int p = 0; p < kMaxShapePolygons; ++p) {
    const std::size_t base = kPolygonsOffset + p * kPolygonBytes;
    const ShapePolygon& poly = record.polygons[p];
    Put32(out, base, static_cast<std::uint32_t>(poly.nodeCount));
    for (int n = 0; n < kShapePolygonNodes; ++n) {
      Put32(out, base + 4 + n * 8, std::bit_cast<std::uint32_t>(poly.nodes[n].x));
      Put32(out, base + 8 + n * 8, std::bit_cast<std::uint32_t>(poly.nodes[n].y));
    }
    Put32(out, kColoursOffset + p * 4, record.fillColours[p]);
  }
  return out;
}

ShapeRecord DecodeShapeRecord(std::span<const std::uint8_t> in) {
  ShapeRecord r;
  r.polygonCount = static_cast<std::int32_t>(Get32(in, 0));
  for (int i = 0; i < kShapeNameUnits; ++i) r.name[i] = static_cast<char16_t>(Get16(in, kNameOffset + 2 * i));
  r.rowGapFactor45 = std::bit_cast<float>(Get32(in, kFactor45Offset));
  r.rowGapFactor0 = std::bit_cast<float>(Get32(in, kFactor0Offset));
  for (int p = 0; p < kMaxShapePolygons; ++p) {
    const std::size_t base = kPolygonsOffset + p * kPolygonBytes;
    ShapePolygon& poly = r.polygons[p];
    poly.nodeCount = static_cast<std::int32_t>(Get32(in, base));
    for (int n = 0; n < kShapePolygonNodes; ++n) {
      poly.nodes[n].x = std::bit_cast<float>(Get32(in, base + 4 + n * 8));
      poly.nodes[n].y = std::bit_cast<float>(Get32(in, base + 8 + n * 8));
    }
    r.fillColours[p] = Get32(in, kColoursOffset + p * 4);
  }
  return r;
}

bool IsSoundShapeRecord(const ShapeRecord& record) {
  // The importer's result codes -1 to -5 may have been stored by a save
  // after a failed import: such a record has no polygons.
  if (record.polygonCount < kLowestResultCode || record.polygonCount > kMaxShapePolygons) return false;
  if (!std::isfinite(record.rowGapFactor45) || !std::isfinite(record.rowGapFactor0)) return false;
  // A negative result code skips this loop. Only the first polygonCount polygons and their first
  // nodeCount nodes are checked, so junk in unused slots leaves a record sound.
  for (int p = 0; p < record.polygonCount; ++p) {
    const ShapePolygon& poly = record.polygons[p];
    if (poly.nodeCount < 0 || poly.nodeCount > kShapePolygonNodes) return false;
    for (int n = 0; n < poly.nodeCount; ++n) {
      if (!std::isfinite(poly.nodes[n].x) || !std::isfinite(poly.nodes[n].y)) return false;
    }
  }
  return true;
}

// Forty blanks are not an empty slot; only all-zero units are.
bool IsEmptyShapeSlot(const ShapeRecord& record) {
  for (char16_t c : record.name) {
    if (c != 0) return false;
  }
  return true;
}

std::string StoredShapeName(const ShapeRecord& record) {
  // A zero unit ends the name early, so any units after it are dropped.
  std::size_t length = 0;
  while (length < record.name.size() && record.name[length] != 0) ++length;
  return platform::Utf16ToUtf8(std::u16string_view(record.name.data(), length));
}

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  // Only U+0020 counts as a blank: "  Star  " gives "Star", and a name of nothing but blanks gives
  // "".
  return std::string(text.substr(first, last - first + 1));
}

std::string TrimmedShapeName(const ShapeRecord& record) { return TrimBlanks(StoredShapeName(record)); }

std::string ShapeLookupKey(const ShapeRecord& record) { return LowerShapeText(TrimmedShapeName(record)); }

std::string LowerShapeText(std::string_view utf8) {
  std::u16string units = platform::Utf8ToUtf16(utf8);
  for (char16_t& c : units) c = Latin1Case(c, false);
  return platform::Utf16ToUtf8(units);
}

std::string CapitalisedShapeText(std::string_view utf8) {
  // Lowering everything and then raising only the first unit turns "HEART" into "Heart".
  std::u16string units = platform::Utf8ToUtf16(LowerShapeText(utf8));
  if (!units.empty()) units[0] = Latin1Case(units[0], true);
  return platform::Utf16ToUtf8(units);
}

void SetShapeName(ShapeRecord& record, std::string_view utf8) {
  std::u16string units = platform::Utf8ToUtf16(utf8);
  // A 41-unit text whose 40th unit is a high surrogate keeps 39 units, and slot 40 stays a blank.
  std::size_t keep = std::min<std::size_t>(units.size(), kShapeNameUnits);
  // A high surrogate as the last kept unit would lose its partner.
  if (keep < units.size() && keep > 0 && units[keep - 1] >= 0xD800 && units[keep - 1] <= 0xDBFF) --keep;
  record.name.fill(u' ');
  std::copy_n(units.begin(), keep, record.name.begin());
}

ShapeRecord& ImportedShape() {
  // It is created on the first call and shared by every caller until the program ends.
  static ShapeRecord shape;
  return shape;
}

} // namespace pattern
