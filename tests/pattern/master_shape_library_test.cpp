// The master library shipped with the program.
#include <gtest/gtest.h>

#include "pattern/library/master_shape_library.h"
#include "pattern/library/shape_library.h"
#include "support/temp_folders.h"

using namespace pattern;

// Each shipped shape must be sound and have at least one polygon. It must also be normalised: the
// smallest x and y are 0 and the largest y is 1.
TEST(MasterShapeLibrary, ShapesAreSoundNormalisedAndReadBack) {
  for (const ShapeRecord& r : MasterShapes()) {
    SCOPED_TRACE(TrimmedShapeName(r));
    ASSERT_TRUE(IsSoundShapeRecord(r));
    ASSERT_GE(r.polygonCount, 1);
    // The starting values sit at the far ends of the unit range, so each bound passes only if some
    // node actually reaches it.
    float minX = 1, minY = 1, maxY = 0;
    for (int p = 0; p < r.polygonCount; ++p) {
      for (int n = 0; n < r.polygons[p].nodeCount; ++n) {
        minX = std::min(minX, r.polygons[p].nodes[n].x);
        minY = std::min(minY, r.polygons[p].nodes[n].y);
        maxY = std::max(maxY, r.polygons[p].nodes[n].y);
      }
    }
    EXPECT_NEAR(minX, 0, 1e-6);
    EXPECT_NEAR(minY, 0, 1e-6);
    EXPECT_NEAR(maxY, 1, 1e-6);
  }
  testsupport::TempFolders folders;
  const auto file = folders.root() / "shape.lib";
  // Written to a temporary file, the library must list exactly these seven names in this order.
  ASSERT_TRUE(WriteMasterShapeLibrary(file));
  const ShapeNameList list = ListShapeNames(file);
  EXPECT_EQ(list.status, LibraryStatus::kOk);
  EXPECT_EQ(list.names, (std::vector<std::string>{"Star", "Heart", "Triangle", "Diamond", "Hexagon", "Ring", "Cross"}));
}
