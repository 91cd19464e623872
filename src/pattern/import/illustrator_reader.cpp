#include "pattern/import/illustrator_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/number_forms.h"
#include "platform/regular_file.h"

namespace pattern {

namespace {

constexpr int kStartSegments = 20;
constexpr int kFewestSegments = 5;
constexpr int kNodeLimit = 200;  // the next node number may not reach it
constexpr std::size_t kLongestLine = 64 * 1024; // longer lines are not drawing operators
constexpr double kFarthest = 1e6;               // points; keeps every sum finite

// Lines ending in LF, CR LF or CR alone. Over-long lines come back empty.
class LineReader {
 public:
  explicit LineReader(const std::filesystem::path& file) : in_(file) {}
  std::optional<std::string> Next() {
    if (!in_.good()) return std::nullopt;
    std::string line;
    bool any = false, tooLong = false;
    for (int c = in_.get(); c != EOF; c = in_.get()) {
      any = true;
      if (c == '\n') break;
      if (c == '\r') {
        if (in_.peek() == '\n') in_.get();
        break;
      }
      if (line.size() < kLongestLine) line.push_back(static_cast<char>(c));
      else tooLong = true;
    }
    if (!any) return std::nullopt;
    if (tooLong) line.clear();
    return line;
  }

 private:
  platform::RegularFileStream in_;
};

std::string Lower(std::string s) { return platform::AsciiLower(s); }

// Fields between single blanks; two blanks in a row make an empty field.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = line.find(' ', start);
    fields.push_back(line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return fields;
}

// Field n counted from 1, as its leading number; a missing field reads 0.
float FieldNumber(const std::vector<std::string_view>& fields, std::size_t n) {
  if (n < 1 || n > fields.size()) return 0;
  const double v = platform::LeadingNumber(fields[n - 1]);
  return static_cast<float>(std::isfinite(v) ? std::clamp(v, -kFarthest, kFarthest) : 0.0);
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

enum class HeaderEnd { kBody, kEmptyBody, kCode };

// Reads up to and including the "%%endsetup" line.
HeaderEnd ReadHeader(LineReader& reader, int& code) {
  double version = 0;
  bool versionSeen = false;
  while (const auto raw = reader.Next()) {
    const std::string line = Lower(*raw);
    if (line.find("%%creator: adobe illustrator(") != std::string::npos) {
      const auto fields = Fields(line);
      version = fields.size() >= 4 ? platform::RoundHalfEven(platform::LeadingNumber(fields[3])) : 0;
      versionSeen = true;
      if (version > 8) {
        code = kImportVersionAbove8;
        return HeaderEnd::kCode;
      }
    } else if (line.find("%pdf") != std::string::npos) {
      code = kImportPdfBased;
      return HeaderEnd::kCode;
    } else if (line.find("%%endsetup") != std::string::npos) {
      return HeaderEnd::kBody;
    }
  }
  if (!versionSeen || version == 0) {
    code = kImportUnexpectedFile;
    return HeaderEnd::kCode;
  }
  return HeaderEnd::kEmptyBody;
}

struct BodyState {
  ShapeRecord& shape;
  std::uint32_t colour = kShapeBlack;
  int path = 0;     // paths started; 21 means one too many
  int next = 1;     // next node number of the current path
  int segments = kStartSegments;
  bool curved = false;

  bool HasPath() const { return path >= 1 && path <= kMaxShapePolygons; }
  ShapePolygon& Current() { return shape.polygons[path - 1]; }
  void AddNode(ShapeNode node) {
    if (!HasPath() || next < 1 || next >= kNodeLimit) return;
    Current().nodes[next - 1] = node;
    ++next;
  }
};

// Illustrator RGB: black when the colour carries at least as much "ink" as
// the CMYK rule asks (half a component in all), otherwise white.
std::uint32_t ColourOfRgb(float r, float g, float b) {
  return (1 - r) + (1 - g) + (1 - b) >= 0.5f ? kShapeBlack : kShapeWhite;
}

void AddCurve(BodyState& st, std::string_view line) {
  st.curved = true;
  if (!st.HasPath() || st.next < 2) return;
  const std::string trimmed = TrimBlanks(line);
  const auto f = Fields(trimmed);
  if (st.next + st.segments >= kNodeLimit) {
    st.next += st.segments; // the next line's limit test reads the file again
    return;
  }
  std::vector<ShapeNode> points(static_cast<std::size_t>(st.segments) + 1);
  FlattenBezierSegment(st.Current().nodes[st.next - 2], {FieldNumber(f, 1), FieldNumber(f, 2)},
                       {FieldNumber(f, 3), FieldNumber(f, 4)}, {FieldNumber(f, 5), FieldNumber(f, 6)}, st.segments,
                       points);
  for (const ShapeNode& p : points) st.Current().nodes[st.next++ - 1] = p;
}

// Only a filling operator makes a path a polygon of the shape; a path that
// is only stroked ("S", "s") or dropped ("n") keeps the count of 0 its
// move-to gave it, so neither its own nodes nor those of a path that once
// held its slot are filled. The capital forms count only as the whole
// operator: "Bb", "BB" and "Bg" are gradient operators, not fills.
bool ClosesWithFill(std::string_view line) {
  if (line.empty()) return false;
  if (line[0] == 'f' || line[0] == 'b') return true;
  const std::string_view op = line.substr(0, line.find(' '));
  return op == "F" || op == "B";
}

// One body line; false at the page trailer.
bool HandleBodyLine(BodyState& st, const std::string& line) {
  if (EndsWith(line, "Xa")) {
    const auto f = Fields(line);
    st.colour = ColourOfRgb(FieldNumber(f, 1), FieldNumber(f, 2), FieldNumber(f, 3));
  } else if (EndsWith(line, "k")) {
    const auto f = Fields(line);
    const float ink = FieldNumber(f, 1) + FieldNumber(f, 2) + FieldNumber(f, 3) + FieldNumber(f, 4);
    st.colour = ink >= 0.5f ? kShapeBlack : kShapeWhite;
  } else if (ClosesWithFill(line)) {
    if (st.HasPath()) st.Current().nodeCount = st.next - 1;
  } else if (EndsWith(line, "c") || EndsWith(line, "C")) {
    AddCurve(st, line);
  } else if (EndsWith(line, "m")) {
    ++st.path;
    if (!st.HasPath()) return true; // a 21st path: the limit test ends it
    const auto f = Fields(line);
    st.shape.fillColours[st.path - 1] = st.colour;
    st.Current().nodes[0] = {FieldNumber(f, 1), FieldNumber(f, 2)};
    st.Current().nodeCount = 0;
    st.next = 2;
  } else if (EndsWith(line, "l") || EndsWith(line, "L")) {
    const auto f = Fields(line);
    st.AddNode({std::max(0.0f, FieldNumber(f, 1)), std::max(0.0f, FieldNumber(f, 2))});
  } else if (line.find("%%PageTrailer") != std::string::npos) {
    return false;
  }
  return true;
}

enum class Limit { kWithin, kFailed, kReadAgain };

Limit TestLimits(BodyState& st) {
  if (st.next < kNodeLimit && st.path <= kMaxShapePolygons) return Limit::kWithin;
  if (!st.curved) return Limit::kFailed;
  --st.segments;
  return st.segments <= kFewestSegments - 1 ? Limit::kFailed : Limit::kReadAgain;
}

// The body from its start; true when it ended within the limits.
enum class BodyEnd { kDone, kFailed, kReadAgain };
BodyEnd ReadBody(LineReader& reader, BodyState& st) {
  while (const auto line = reader.Next()) {
    const Limit limit = TestLimits(st);
    if (limit == Limit::kFailed) return BodyEnd::kFailed;
    if (limit == Limit::kReadAgain) return BodyEnd::kReadAgain;
    if (!HandleBodyLine(st, *line)) break;
  }
  // The end of the file is held to the same limits as a further line, so
  // a 21st path or an overfull last path never ends up in the record.
  const Limit limit = TestLimits(st);
  if (limit == Limit::kFailed) return BodyEnd::kFailed;
  return limit == Limit::kReadAgain ? BodyEnd::kReadAgain : BodyEnd::kDone;
}

} // namespace

void FlattenBezierSegment(ShapeNode p0, ShapeNode p1, ShapeNode p2, ShapeNode p3, int n, std::span<ShapeNode> points) {
  if (points.empty()) return;
  if (n < 1) {
    points[0] = p0;
    return;
  }
  const auto lerp = [](double a, double b, double t) { return a + t * (b - a); };
  for (int i = 0; i <= n && static_cast<std::size_t>(i) < points.size(); ++i) {
    const double t = static_cast<double>(i) / n;
    const auto at = [&](double a, double b, double c, double d) {
      const double q01 = lerp(a, b, t), q12 = lerp(b, c, t), q23 = lerp(c, d, t);
      return static_cast<float>(lerp(lerp(q01, q12, t), lerp(q12, q23, t), t));
    };
    points[i] = {at(p0.x, p1.x, p2.x, p3.x), at(p0.y, p1.y, p2.y, p3.y)};
  }
}

void ParseIllustratorShape(const std::filesystem::path& file, ShapeRecord& shape) {
  shape.polygonCount = 0;
  BodyState st{shape};
  for (;;) {
    LineReader reader(file);
    int code = 0;
    const HeaderEnd header = ReadHeader(reader, code);
    if (header == HeaderEnd::kCode) {
      shape.polygonCount = code;
      return;
    }
    st.path = 0;
    st.next = 1;
    st.curved = false;
    st.colour = kShapeBlack;
    const BodyEnd end = header == HeaderEnd::kBody ? ReadBody(reader, st) : BodyEnd::kDone;
    if (end == BodyEnd::kFailed) {
      shape.polygonCount = kImportTooManyNodes;
      return;
    }
    if (end == BodyEnd::kDone) break;
  }
  shape.polygonCount = st.path;
  SetShapeName(shape, file.stem().string());
}

} // namespace pattern
