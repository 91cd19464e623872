/*
 * Runs ImportShapeFile on its own, outside the dialog. The call shows the "File Import" dialog
 * with a single "*.AI" filter and reads the chosen Illustrator file into the shared ImportedShape
 * record. It names the record after the file and stores the file's folder, with a trailing slash,
 * as the "AIPath" setting. The next file dialog then starts in that folder.
 */
#include "windows/pattern/import/shape_import_file.h"

#include <gtest/gtest.h>

#include "pattern/illustrator_fixture.h"
#include "shell/settings/settings_storage.h"
#include "ui/test_script.h"

using namespace pattern;
using testsupport::IllustratorReaderTest;
using testsupport::kHeader;

TEST_F(IllustratorReaderTest, ImportShapeFileRemembersTheFolderAndSkipsOtherKinds) {
  ui::script::reset();
  const auto ai = Write("Drop.AI", std::string(kHeader) + Square(0, 0, 10));
  ui::script::onNextFileDialog(ai.string());
  // The shared record is cleared first, so the count and name checked below can only come from
  // this import.
  ImportedShape() = ShapeRecord{};
  ImportShapeFile({});
  const auto shown = ui::script::shownFileDialogs().back();
  EXPECT_EQ(shown.options.title, "File Import");
  ASSERT_EQ(shown.options.filters.size(), 1u);
  EXPECT_EQ(shown.options.filters[0].name, "Illustrator AI Files (V3 to 6)");
  EXPECT_EQ(shown.options.filters[0].patterns, "*.AI");
  EXPECT_EQ(ImportedShape().polygonCount, 1);
  EXPECT_EQ(TrimmedShapeName(ImportedShape()), "Drop");
  EXPECT_FLOAT_EQ(ImportedShape().polygons[0].nodes[2].y, 0);
  EXPECT_EQ(shell::ReadUserSetting("Pattern", "AIPath"), folders.root().string() + "/");

  // An .svg reads nothing; the record is normalised once more (its count
  // unchanged, its y turned over again). A cancel or another kind leaves
  // it alone.
  ui::script::onNextFileDialog(Write("x.svg", "<svg/>").string());
  // The .svg is not read, but the record still goes through normalisation once more, which turns y
  // over again: the node checked above goes from 0 to 1.
  ImportShapeFile({});
  EXPECT_EQ(ImportedShape().polygonCount, 1);
  EXPECT_FLOAT_EQ(ImportedShape().polygons[0].nodes[2].y, 1);
  ui::script::onNextFileDialog("");
  ImportShapeFile({});
  // `shown` was declared `auto`, not `auto&`, so it is a copy made after the first call. It still
  // holds the first dialog's empty start folder, while the dialog just shown started in the
  // remembered one.
  EXPECT_EQ(shown.options.folder, ""); // the first dialog started nowhere in particular
  EXPECT_EQ(ui::script::shownFileDialogs().back().options.folder, folders.root().string() + "/");
  // The file holds valid AI text with two squares, but a .txt name keeps it from being read, so
  // the count stays at the earlier 1.
  ui::script::onNextFileDialog(Write("x.txt", std::string(kHeader) + Square(0, 0, 30) + Square(0, 0, 30)).string());
  ImportShapeFile({});
  EXPECT_EQ(ImportedShape().polygonCount, 1);
}

