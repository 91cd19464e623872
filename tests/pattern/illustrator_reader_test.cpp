// The Illustrator reader on small crafted files, its limits, the
// normalisation and a mutation loop over hostile input.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "pattern/illustrator_fixture.h"
#include "pattern/import/illustrator_reader.h"
#include "shell/settings/settings_storage.h"
#include "support/guarded_fifo.h"
#include "support/temp_folders.h"

using namespace pattern;

namespace {

using testsupport::IllustratorReaderTest;
using testsupport::kHeader;

} // namespace

TEST_F(IllustratorReaderTest, HeaderDecidesVersionPdfAndUnexpectedFiles) {
  const struct {
    std::string text;
    int code;
  } cases[] = {
      {kHeader, 0},
      {"%%Creator: Adobe Illustrator(R) 9.0\n%%EndSetup\n0 0 m\n", kImportVersionAbove8},
      {"%PDF-1.4\n%%Creator: Adobe Illustrator(R) 8.0\n", kImportPdfBased},
      {"just some text\nwithout a setup end\n", kImportUnexpectedFile},
      {"", kImportUnexpectedFile},
      {"%%Creator: Adobe Illustrator(R) 6.0\nno setup end\n", 0}, // a version: an empty body
      {"%%Creator: Adobe Illustrator(R) junk\nno setup end\n", kImportUnexpectedFile},
      {"%%EndSetup\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text).polygonCount, c.code) << c.text;
  ShapeRecord r;
  ParseIllustratorShape(folders.root() / "missing.ai", r);
  EXPECT_EQ(r.polygonCount, kImportUnexpectedFile);
}

TEST_F(IllustratorReaderTest, ASquareBecomesOneBlackPathOneHigh) {
  ShapeRecord r = Parse(std::string(kHeader) + Square(0, 0, 100) + "%%PageTrailer\n" + Square(0, 0, 5), "My Square.ai");
  ASSERT_EQ(r.polygonCount, 1);
  EXPECT_EQ(r.polygons[0].nodeCount, 4);
  EXPECT_EQ(r.fillColours[0], kShapeBlack);
  EXPECT_EQ(TrimmedShapeName(r), "My Square");
  NormaliseImportedShape(r);
  const ShapeNode expected[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(r.polygons[0].nodes[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(r.polygons[0].nodes[i].y, expected[i].y) << i;
  }
}

// The record lives on from import to import: a path closed by "F" (not "f"
// or "b") must hold only its own nodes, not the circle's of the import
// before.
TEST_F(IllustratorReaderTest, APathClosedOtherwiseKeepsOnlyItsOwnNodes) {
  const std::string square = std::string(kHeader) + Square(0, 0, 100, "F");
  const std::string circle = std::string(kHeader) + "0 50 m\n0 100 100 100 100 50 c\n100 0 0 0 0 50 c\nf\n";
  ShapeRecord r;
  for (const std::string& file : {square, circle, square}) ParseIllustratorShape(Write("s.ai", file), r);
  ASSERT_EQ(r.polygonCount, 1);
  ASSERT_EQ(r.polygons[0].nodeCount, 4);
  const ShapeNode want[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.polygons[0].nodes[i].x, want[i].x) << i;
    EXPECT_EQ(r.polygons[0].nodes[i].y, want[i].y) << i;
  }
}

// Only the fill operators make a polygon. A stroked "V" (three nodes) or a
// path ended by "n" draws nothing, also where an earlier import left a
// filled circle in the same slot; "Bb" opens a gradient and fills nothing.
TEST_F(IllustratorReaderTest, OnlyFillOperatorsMakeAPolygon) {
  const std::string circle = std::string(kHeader) + "0 50 m\n0 100 100 100 100 50 c\n100 0 0 0 0 50 c\nf\n";
  const struct {
    const char* close;
    int nodes;
  } cases[] = {{"f", 3}, {"F", 3}, {"b", 3}, {"B", 3}, {"S", 0}, {"s", 0}, {"n", 0}, {"N", 0}, {"Bb", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.close);
    ShapeRecord r;
    ParseIllustratorShape(Write("c.ai", circle), r);
    ParseIllustratorShape(Write("v.ai", std::string(kHeader) + "0 0 m\n50 100 l\n100 0 l\n" + c.close + "\n"), r);
    ASSERT_EQ(r.polygonCount, 1);
    EXPECT_EQ(r.polygons[0].nodeCount, c.nodes);
  }
  // A stroked outline beside a filled square: only the square is the shape.
  ShapeRecord both = Parse(std::string(kHeader) + "0 0 m\n500 900 l\n1000 0 l\nS\n" + Square(0, 0, 100));
  NormaliseImportedShape(both);
  ASSERT_EQ(both.polygonCount, 2);
  EXPECT_EQ(both.polygons[0].nodeCount, 0);
  EXPECT_EQ(both.polygons[1].nodeCount, 4);
  EXPECT_FLOAT_EQ(both.polygons[1].nodes[1].x, 1); // scaled by the square alone
}

TEST_F(IllustratorReaderTest, FillColoursFromCmykAndRgbLines) {
  ShapeRecord r = Parse(std::string(kHeader) + "0 0 0 1 k\n" + Square(0, 0, 100) + "0 0 0 0 k\n" + Square(25, 25, 50) +
                        "1 1 1 Xa\n" + Square(40, 40, 5) + "0 0 0 Xa\n" + Square(60, 60, 5) + "0.2 0.1 0.1 0.1 k\n" +
                        Square(1, 1, 1));
  ASSERT_EQ(r.polygonCount, 5);
  EXPECT_EQ(r.fillColours[0], kShapeBlack);
  EXPECT_EQ(r.fillColours[1], kShapeWhite); // a hole in the first
  EXPECT_EQ(r.fillColours[2], kShapeWhite);
  EXPECT_EQ(r.fillColours[3], kShapeBlack);
  EXPECT_EQ(r.fillColours[4], kShapeBlack); // 0.5 of ink in all
}

TEST_F(IllustratorReaderTest, LineToClampsNegativesAndMoveToKeepsThem) {
  ShapeRecord r = Parse(std::string(kHeader) + "-50 -20 m\n-10 30 l\n40 -5 L\nb\n");
  ASSERT_EQ(r.polygonCount, 1);
  ASSERT_EQ(r.polygons[0].nodeCount, 3);
  EXPECT_EQ(r.polygons[0].nodes[0].x, -50);
  EXPECT_EQ(r.polygons[0].nodes[1].x, 0);
  EXPECT_EQ(r.polygons[0].nodes[1].y, 30);
  EXPECT_EQ(r.polygons[0].nodes[2].y, 0);
  NormaliseImportedShape(r);
  // Moved so the smallest coordinates are 0, then 50 high -> scale 1/50.
  EXPECT_FLOAT_EQ(r.polygons[0].nodes[0].x, 0);
  EXPECT_FLOAT_EQ(r.polygons[0].nodes[1].x, 1);
  EXPECT_FLOAT_EQ(r.polygons[0].nodes[1].y, 0);
  EXPECT_FLOAT_EQ(r.polygons[0].nodes[0].y, 1);
}

TEST_F(IllustratorReaderTest, NodeAndPathLimits) {
  EXPECT_EQ(Parse(std::string(kHeader) + LinePath(198)).polygonCount, 1);
  EXPECT_EQ(Parse(std::string(kHeader) + LinePath(198)).polygons[0].nodeCount, 198);
  EXPECT_EQ(Parse(std::string(kHeader) + LinePath(199)).polygonCount, kImportTooManyNodes);
  std::string twenty = kHeader, twentyOne;
  for (int i = 0; i < 20; ++i) twenty += Square(i, i, 3);
  EXPECT_EQ(Parse(twenty).polygonCount, 20);
  twentyOne = twenty + Square(0, 0, 9);
  EXPECT_EQ(Parse(twentyOne).polygonCount, kImportTooManyNodes);
  // A 21st move-to on the very last line is held to the limits too.
  EXPECT_EQ(Parse(twenty + "1 1 m").polygonCount, kImportTooManyNodes);
}

TEST_F(IllustratorReaderTest, CurvesAreFlattenedAndReadAgainWithFewerSegments) {
  // One curve: 20 segments, 21 points after the move-to's node. The
  // leading blank goes before the fields are counted.
  ShapeRecord one = Parse(std::string(kHeader) + "0 0 m\n 0 100 100 100 100 0 c\nf\n");
  ASSERT_EQ(one.polygonCount, 1);
  EXPECT_EQ(one.polygons[0].nodeCount, 22);
  EXPECT_FLOAT_EQ(one.polygons[0].nodes[1].x, 0); // t = 0 repeats p0
  EXPECT_FLOAT_EQ(one.polygons[0].nodes[11].x, 50);
  EXPECT_FLOAT_EQ(one.polygons[0].nodes[11].y, 75);
  EXPECT_FLOAT_EQ(one.polygons[0].nodes[21].x, 100);

  // Ten curves do not fit at 20 (10 x 21 + 1 nodes) but do at 18 (10 x 19 + 1 = 191).
  std::string ten = std::string(kHeader) + "0 0 m\n";
  for (int i = 0; i < 10; ++i) ten += "0 10 10 10 10 0 C\n";
  ShapeRecord r = Parse(ten + "f\n");
  ASSERT_EQ(r.polygonCount, 1);
  EXPECT_EQ(r.polygons[0].nodeCount, 191);

  // Forty curves never fit: 40 x 6 + 1 nodes even at 5 segments.
  std::string forty = std::string(kHeader) + "0 0 m\n";
  for (int i = 0; i < 40; ++i) forty += "0 10 10 10 10 0 c\n";
  EXPECT_EQ(Parse(forty + "f\n").polygonCount, kImportTooManyNodes);
}

TEST_F(IllustratorReaderTest, FlattenBezierSegmentByRepeatedInterpolation) {
  ShapeNode points[5];
  FlattenBezierSegment({0, 0}, {0, 4}, {4, 4}, {4, 0}, 4, points);
  EXPECT_FLOAT_EQ(points[0].x, 0);
  EXPECT_FLOAT_EQ(points[2].x, 2);
  EXPECT_FLOAT_EQ(points[2].y, 3);
  EXPECT_FLOAT_EQ(points[1].x, 0.625f);
  EXPECT_FLOAT_EQ(points[1].y, 2.25f);
  EXPECT_FLOAT_EQ(points[4].x, 4);
}

TEST_F(IllustratorReaderTest, NormalisationRefusals) {
  ShapeRecord far = Parse(std::string(kHeader) + Square(1500, 2000, 100));
  NormaliseImportedShape(far);
  EXPECT_EQ(far.polygonCount, kImportUnexpectedFile);
  ShapeRecord flat = Parse(std::string(kHeader) + "0 5 m\n100 5 l\n50 5 l\nf\n");
  NormaliseImportedShape(flat);
  EXPECT_EQ(flat.polygonCount, kImportUnexpectedFile);
  ShapeRecord empty = Parse(std::string(kHeader));
  NormaliseImportedShape(empty);
  EXPECT_EQ(empty.polygonCount, 0); // no paths: nothing to say
}

// Random damage to a valid file: whatever comes back is a result code or a
// record the library would accept.
TEST_F(IllustratorReaderTest, MutatedFilesNeverCrashAndGiveSoundRecords) {
  std::string base = std::string(kHeader) + "0 0 0 1 k\n" + Square(0, 0, 100) +
                     "0 0 0 0 k\n10 10 m\n 10 50 50 50 50 10 c \n90 90 l\nf\n1 0 0 Xa\n" + Square(20, 20, 40);
  std::mt19937 rng(20260101);
  const std::string alphabet = " \n\r.-0123456789mlLcCkfbXa%eE+";
  const auto path = folders.root() / "mutant.ai";
  for (int round = 0; round < 1500; ++round) {
    std::string text = base;
    const int edits = 1 + static_cast<int>(rng() % 12);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 4) {
      case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
      case 1: text.erase(at, 1 + rng() % 8); break;
      case 2: text.insert(at, std::string(1 + rng() % 4, alphabet[rng() % alphabet.size()])); break;
      default: text.insert(at, text.substr(rng() % text.size(), rng() % 200)); break;
      }
    }
    if (round % 100 == 0) text += std::string(70000, '9') + " 9 l\n"; // an endless line
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    ShapeRecord r;
    ParseIllustratorShape(path, r);
    NormaliseImportedShape(r);
    ASSERT_GE(r.polygonCount, -5);
    ASSERT_LE(r.polygonCount, kMaxShapePolygons);
    if (r.polygonCount >= 0) ASSERT_TRUE(IsSoundShapeRecord(r)) << text;
  }
}

// What is not a regular file reads as a file that cannot be opened, at
// once: a FIFO chosen or dropped for import is never waited on.
TEST_F(IllustratorReaderTest, WhatIsNotARegularFileIsAnUnexpectedFileAtOnce) {
  const testsupport::NotRegularFiles paths(folders.root(), "shape.ai");
  ASSERT_TRUE(paths.made());
  for (const auto& file : paths.paths()) {
    SCOPED_TRACE(file.string());
    ShapeRecord r;
    EXPECT_LT(testsupport::TimeOf([&] { ParseIllustratorShape(file, r); }), std::chrono::seconds(1));
    EXPECT_EQ(r.polygonCount, kImportUnexpectedFile);
  }
}
