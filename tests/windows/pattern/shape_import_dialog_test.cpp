// The Shape Import Utility: its controls and first state, the gap and row
// spacing sliders and boxes, opening crafted Illustrator files (and the
// messages for the ones it refuses) and saving into a temporary library.
#include "windows/pattern/import/shape_import_dialog.h"

#include "pattern/import/illustrator_reader.h"
#include "pattern/import/shape_import_values.h"
#include "pattern_dialogs_fixture.h"
#include "ui/control_values.h"
#include "ui/controls.h"

#include <fstream>

using namespace pattern;
using shell::ReadUserSetting;
using shell::WriteUserSetting;

namespace patterntest {
namespace {

// The status glyph shows kChanged when the dialog opens and after edits. It shows kSaved after
// Save, even when the replace question was cancelled.
const std::string kSaved(kImportSavedText);
const std::string kChanged(kImportChangedText);

// A black square of 100 points drawn after the setup, as Illustrator 8 writes it.
constexpr const char* kSquareFile =
    "%!PS-Adobe-3.0\r\n%%Creator: Adobe Illustrator(R) 8.0\r\n%%EndSetup\r\n"
    "0 0 0 1 k\r\n0 0 m\r\n100 0 L\r\n100 100 L\r\n0 100 L\r\nf\r\n%%PageTrailer\r\n";

// Each test writes its input files into the temporary root folder and drives the dialog through
// steps registered before it opens. The library is checked by name after the dialog has closed.
class ShapeImportDialog : public PatternDialogTest {
protected:
  // Binary mode keeps the CRLF line ends of kSquareFile as they are. The full path is returned for
  // the scripted file dialog.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folders.root() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // The steps run while the dialog is shown, so they have to close it. Each test here ends its
  // steps by clicking Exit.
  static void Run(std::function<void(ui::Dialog)> steps) {
    OnNextDialog(std::move(steps));
    ShowShapeImportDialog({});
  }
  // Typing alone is not taken up. Enter makes the dialog range-check the box and move its slider,
  // or reset both when the value is out of range.
  static void TypeAndEnter(ui::Dialog d, int id, const char* text) {
    ASSERT_TRUE(ui::user::typeText(d, id, text));
    ASSERT_TRUE(ui::user::pressEnter(d));
  }
  // The library's record of that name (lower case), or nothing.
  std::unique_ptr<ShapeRecord> Stored(const std::string& name) const {
    // FindShapeRecord clears or keeps the key it is given. An empty key, or a found record whose
    // lookup key differs from the name asked for, is treated as no match.
    auto record = std::make_unique<ShapeRecord>();
    std::string key = name;
    FindShapeRecord(library, *record, key);
    if (key.empty() || ShapeLookupKey(*record) != name) return nullptr;
    return record;
  }
};

TEST_F(ShapeImportDialog, ControlsStandAtTheirPlacesAndStartFromFixedValues) {
  struct Row {
    int id;
    ui::Rect r;
    std::string text;
  };
  const std::vector<Row> rows = {
      {ShapeNameEdit, {112, 8, 160, 20}, shell::Text(1)},     {ShapeNameLabel, {10, 13, 95, 20}, shell::Text(253)},
      {ImportGapLabel, {32, 80, 135, 20}, shell::Text(245)},  {ImportGapEdit, {176, 79, 74, 20}, " 1.0000"},
      {ImportUnitLabel, {261, 82, 27, 20}, "mm"},             {ImportScreenLabel, {32, 140, 135, 20}, shell::Text(247)},
      {ImportDegreeLabel, {256, 139, 34, 20}, shell::Text(248)}, {ImportScreenCombo, {176, 137, 75, 21}, "0"},
      {ImportPreviewGraphic, {299, 8, 192, 240}, ""},         {ImportGapTrackbar, {96, 106, 176, 21}, ""},
      {RowGap0Edit, {96, 201, 53, 20}, " 0.000"},             {RowGap45Label, {256, 202, 27, 20}, "45`"},
      {RowGapTrackbar, {92, 232, 176, 21}, ""},               {RowGap45Edit, {198, 202, 54, 20}, " 0.000"},
      {RowGap0Label, {155, 201, 27, 20}, "0`"},               {RowGapHeading, {32, 168, 256, 22}, shell::Text(255)},
      {ImportStatusGlyph, {277, 8, 20, 20}, kChanged},        {ImportOpenFileButton, {16, 256, 150, 28}, shell::Text(11)},
      {ImportSaveButton, {179, 256, 150, 28}, shell::Text(246)}, {ImportExitButton, {340, 256, 150, 28}, shell::Text(7)},
      {ImportZoomTrackbar, {91, 41, 181, 21}, ""},            {ImportZoomLabel, {9, 42, 81, 20}, shell::Text(59)},
  };
  // Gap is set to "0" first. The dialog still opens its gap at 1 mm with the slider at 50, and the
  // setting reads "1" afterwards.
  WriteUserSetting("RIP Patten Setup", "Gap", "0");
  Run([&](ui::Dialog d) {
    EXPECT_EQ(ui::caption(d), "Shape Import Utility");
    EXPECT_EQ(ui::clientSize(d), (ui::Size{506, 310}));
    for (const Row& row : rows) {
      EXPECT_EQ(ui::rect(d, row.id), row.r) << "control " << row.id;
      EXPECT_EQ(ui::text(d, row.id), row.text) << "control " << row.id;
    }
    // The combo shows "0" at the start and item 0 is "45", so the later tests pick item 1 for 0
    // degrees.
    EXPECT_EQ(ui::itemText(d, ImportScreenCombo, 0), "45");
    EXPECT_EQ(ui::position(d, ImportGapTrackbar), 50);
    EXPECT_EQ(ui::position(d, RowGapTrackbar), 50);
    // At 0 degrees only the 0-degree row box can be edited. Choosing 45 swaps which box is
    // enabled.
    EXPECT_FALSE(ui::isEnabled(d, RowGap45Edit));
    EXPECT_TRUE(ui::isEnabled(d, RowGap0Edit));
    ui::user::click(d, ImportExitButton);
  });
  EXPECT_EQ(ReadUserSetting("RIP Patten Setup", "Gap"), "1"); // repaired, never set from here
}

TEST_F(ShapeImportDialog, SlidersAndTypedValues) {
  // Unit "C" makes the dialog show centimetres: values are divided by 10 and shown with three
  // decimals.
  WriteUserSetting("Active", "Unit", "C");
  Run([&](ui::Dialog d) {
    EXPECT_EQ(ui::text(d, ImportUnitLabel), "cm");
    // The gap slider runs at 0.02 mm a step: 0 is 0 mm, 50 is 1 mm and 75 is 1.5 mm, shown as
    // 0.150 cm.
    ASSERT_TRUE(ui::user::moveTrackbar(d, ImportGapTrackbar, 75));
    EXPECT_EQ(ui::text(d, ImportGapEdit), " 0.150"); // 1.5 mm
    TypeAndEnter(d, ImportGapEdit, "0.3"); // 3 mm: beyond 2, back to 1
    EXPECT_EQ(ui::text(d, ImportGapEdit), " 0.100");
    EXPECT_EQ(ui::position(d, ImportGapTrackbar), 50);
    // The row gap is (slider - 50) / 10 in mm. Here 0.6 cm is 6, above the limit of 5, so the box
    // falls back to 0 and the slider to 50.
    TypeAndEnter(d, RowGap0Edit, "0.6"); // 6: beyond 5, back to 0
    EXPECT_EQ(ui::text(d, RowGap0Edit), " 0.000");
    EXPECT_EQ(ui::position(d, RowGapTrackbar), 50);
    TypeAndEnter(d, RowGap0Edit, "-0.3");
    EXPECT_EQ(ui::text(d, RowGap0Edit), "-0.300");
    // -0.3 cm is -3 mm, which is in range, so the slider goes to -3 × 10 + 50 = 20.
    EXPECT_EQ(ui::position(d, RowGapTrackbar), 20);
    ui::user::click(d, ImportExitButton);
  });
}

TEST_F(ShapeImportDialog, OpensAnIllustratorFileAndSavesItWithTheRowSpacingOfEachScreen) {
  const std::string file = WriteFile("Square.AI", kSquareFile);
  ui::script::onNextFileDialog(file);
  Run([&](ui::Dialog d) {
    // Spacing set before the file is opened is forgotten by the opening.
    ASSERT_TRUE(ui::user::moveTrackbar(d, RowGapTrackbar, 90));
    // Slider 90 gives (90 - 50) / 10 = 4 in the default millimetres.
    EXPECT_EQ(ui::text(d, RowGap0Edit), " 4.000");
    ASSERT_TRUE(ui::user::click(d, ImportOpenFileButton));
    EXPECT_TRUE(ui::script::shownMessages().empty());
    EXPECT_EQ(ui::text(d, ShapeNameEdit), "Square");
    EXPECT_EQ(ui::text(d, RowGap0Edit), " 0.000");
    EXPECT_EQ(ui::position(d, RowGapTrackbar), 50);
    // A pixel counts as dark when its green channel is 0. The black fill of the square makes such
    // pixels.
    const raster::BitmapBits preview = ui::picture(d, ImportPreviewGraphic);
    EXPECT_EQ(preview.Width(), 190);
    int dark = 0;
    for (int y = 0; y < preview.Height(); ++y)
      for (int x = 0; x < preview.Width(); ++x) dark += preview.Pixel(x, y).g == 0 ? 1 : 0;
    EXPECT_GT(dark, 0); // the squares are on the preview

    ASSERT_TRUE(ui::user::selectItem(d, ImportScreenCombo, 0)); // 45 degrees
    EXPECT_TRUE(ui::isEnabled(d, RowGap45Edit));
    EXPECT_FALSE(ui::isEnabled(d, RowGap0Edit));
    // Slider 70 gives 2.000 in the 45-degree box. It is stored as the factor 0.2, the shown value
    // divided by 10, while the 0-degree factor stays 0.
    ASSERT_TRUE(ui::user::moveTrackbar(d, RowGapTrackbar, 70));
    EXPECT_EQ(ui::text(d, RowGap45Edit), " 2.000");
    EXPECT_EQ(ui::text(d, ImportStatusGlyph), kChanged);
    ASSERT_TRUE(ui::user::typeText(d, ShapeNameEdit, " big  square "));
    ASSERT_TRUE(ui::user::click(d, ImportSaveButton));
    EXPECT_EQ(ui::text(d, ImportStatusGlyph), kSaved);
    ui::user::click(d, ImportExitButton);
  });
  // The saved name was trimmed, had each inner blank turned into an underscore and was lowered, so
  // " big  square " is found as "big__square".
  const auto stored = Stored("big__square");
  ASSERT_TRUE(stored);
  EXPECT_FLOAT_EQ(stored->rowGapFactor45, 0.2f);
  EXPECT_FLOAT_EQ(stored->rowGapFactor0, 0.0f);
  ASSERT_EQ(stored->polygonCount, 1);
  ASSERT_EQ(stored->polygons[0].nodeCount, 4);
  // The file's corners (0,0), (100,0), (100,100), (0,100) are scaled by 1/100 with y turned over
  // (y becomes 1 - y/100), which gives this order.
  const ShapeNode expected[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(stored->polygons[0].nodes[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(stored->polygons[0].nodes[i].y, expected[i].y) << i;
  }
  EXPECT_EQ(ReadUserSetting("Pattern", "AIPath"), folders.root().string() + "/");
  ASSERT_EQ(ui::script::shownFileDialogs().size(), 1u);
  EXPECT_EQ(ui::script::shownFileDialogs()[0].options.title, "File Import");
}

// The preview lays the imported shape as the pattern grid does, its edges
// included: squares without a gap cover the whole preview, its top row and
// left column too, so Invert Pattern shows no toner at all at either screen.
// With a gap, the column left of the first square is a gap.
TEST_F(ShapeImportDialog, ThePreviewCoversItsTopRowAndLeftColumnAsTheirNeighbours) {
  // With Mask "1" the square is drawn without toner and the gaps with toner, so a fully covered
  // preview is all white (green 255).
  WriteUserSetting("RIP Patten Setup", "Mask", "1");
  ui::script::onNextFileDialog(WriteFile("Square.AI", kSquareFile));
  Run([&](ui::Dialog d) {
    ASSERT_TRUE(ui::user::click(d, ImportOpenFileButton));
    const struct {
      int screenItem, gapSlider; // items "45", "0"; 0 mm, 1 mm
      bool covered;
    } cases[] = {{1, 0, true}, {0, 0, true}, {1, 50, false}};
    for (const auto& c : cases) {
      SCOPED_TRACE("screen item " + std::to_string(c.screenItem) + ", gap slider " + std::to_string(c.gapSlider));
      ASSERT_TRUE(ui::user::selectItem(d, ImportScreenCombo, c.screenItem));
      ASSERT_TRUE(ui::user::moveTrackbar(d, ImportGapTrackbar, c.gapSlider));
      const raster::BitmapBits preview = ui::picture(d, ImportPreviewGraphic);
      ASSERT_GT(preview.Width(), 2);
      EXPECT_EQ(preview.Pixel(1, 1).g, 255); // a square, drawn without toner
      for (int y = 0; y < preview.Height(); ++y) {
        for (int x = 0; x < preview.Width(); ++x) {
          if (c.covered) ASSERT_EQ(preview.Pixel(x, y).g, 255) << x << "," << y;
        }
        // With a 1 mm gap the leftmost column lies in the gap, so it carries toner on every row.
        if (!c.covered) ASSERT_EQ(preview.Pixel(0, y).g, 0) << "row " << y; // toner in the gap
      }
    }
    ui::user::click(d, ImportExitButton);
  });
}

// A row factor taken from its box when the screen angle is chosen is used as
// typed, but never one that leaves the rows no spacing (1 + factor / 10 not
// above 0): such a shape would print without toner. It is refused with a
// message and the factor stays as it was.
TEST_F(ShapeImportDialog, ARowFactorThatLeavesTheRowsNoSpacingIsRefused) {
  const struct {
    const char* typed;
    bool refused;
    const char* shown;
    float stored;
  } cases[] = {{"-30", true, " 1.000", 0.1f},
               {"-10", true, " 1.000", 0.1f},
               {"-9.9", false, "-9.900", -0.99f},
               {"7", false, " 7.000", 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case saves under its own name, because the library is kept across the loop. The script
    // reset only clears the messages and the queued answers.
    const std::string name = std::string("spaced") + c.typed;
    ui::script::reset();
    std::string shown;
    Run([&](ui::Dialog d) {
      // Entering 1 first gives a known valid value. A refused factor then shows as 1.000 and is
      // stored as 0.1.
      TypeAndEnter(d, RowGap0Edit, "1");
      ASSERT_TRUE(ui::user::typeText(d, RowGap0Edit, c.typed));
      // Reselecting the screen reads the box without the Enter range check. -30 gives 1 - 3 = -2
      // and -10 gives 0, so both are refused; -9.9 gives 0.01 and is kept as -0.99.
      ASSERT_TRUE(ui::user::selectItem(d, ImportScreenCombo, 1)); // "0" again: the box is read as typed
      shown = ui::text(d, RowGap0Edit);
      ASSERT_TRUE(ui::user::typeText(d, ShapeNameEdit, name));
      ASSERT_TRUE(ui::user::click(d, ImportSaveButton));
      ui::user::click(d, ImportExitButton);
    });
    EXPECT_EQ(shown, c.shown);
    if (c.refused) {
      ASSERT_EQ(ui::script::shownMessages().size(), 1u);
      EXPECT_EQ(ui::script::shownMessages()[0].text, std::string(kRowGapFactorRefused));
      EXPECT_EQ(ui::script::shownMessages()[0].caption, "Converter");
      EXPECT_EQ(ui::script::shownMessages()[0].icon, ui::MsgIcon::Warning);
    } else {
      EXPECT_TRUE(ui::script::shownMessages().empty());
    }
    const auto stored = Stored(name);
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ(stored->rowGapFactor0, c.stored);
  }
}

TEST_F(ShapeImportDialog, RefusedFilesAreReportedAndChangeNothing) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // The three refusals are a creator version above 8, a PDF header, and text with neither header.
  const Case cases[] = {
      {"v9.ai", "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 9.0\n%%EndSetup\n0 0 m\nf\n",
       "Conversion failed\r\nAI file greater than Ver 8"},
      {"pdf.ai", "%PDF-1.4\n%%EndSetup\n", "Conversion failed\r\nPDF Version of AI"},
      {"notes.ai", "just some text\nwith lines\n", "Conversion failed\r\nUnexpected file"},
  };
  for (const Case& c : cases) {
    ui::script::reset();
    ui::script::onNextFileDialog(WriteFile(c.name, c.text));
    std::string name;
    Run([&](ui::Dialog d) {
      ui::user::click(d, ImportOpenFileButton);
      name = ui::text(d, ShapeNameEdit);
      ui::user::click(d, ImportExitButton);
    });
    ASSERT_EQ(ui::script::shownMessages().size(), 1u) << c.name;
    EXPECT_EQ(ui::script::shownMessages()[0].text, c.message);
    EXPECT_EQ(ui::script::shownMessages()[0].caption, "Converter");
    EXPECT_EQ(ui::script::shownMessages()[0].icon, ui::MsgIcon::Warning);
    // The name box keeps its start text, so nothing from a refused file reached the dialog.
    EXPECT_EQ(name, shell::Text(1)) << c.name;
  }
}

TEST_F(ShapeImportDialog, ASameNameAsksBeforeReplacing) {
  // The library already holds "square", and the opened square.ai gives the same name, so Save asks
  // before replacing. Cancel is the queued answer.
  StoreShapes({"square"});
  const std::string file = WriteFile("square.ai", kSquareFile);
  ui::script::onNextFileDialog(file);
  ui::script::onNextMessageBox(ui::IdCancel);
  std::string glyph;
  Run([&](ui::Dialog d) {
    ui::user::click(d, ImportOpenFileButton);
    ui::user::selectItem(d, ImportScreenCombo, 0);
    ui::user::moveTrackbar(d, RowGapTrackbar, 60);
    ui::user::click(d, ImportSaveButton);
    glyph = ui::text(d, ImportStatusGlyph);
    ui::user::click(d, ImportExitButton);
  });
  ASSERT_EQ(ui::script::shownMessages().size(), 1u);
  EXPECT_EQ(ui::script::shownMessages()[0].text, "Matching Name in Library");
  EXPECT_EQ(ui::script::shownMessages()[0].caption, "Shape Converter");
  EXPECT_EQ(glyph, kSaved);
  const auto kept = Stored("square");
  ASSERT_TRUE(kept);
  EXPECT_FLOAT_EQ(kept->rowGapFactor45, 0.0f); // Cancel kept the old record
  // Cancel also adds no second record.
  EXPECT_EQ(LibraryNames().size(), 1u);
}

// Without an opened file, Save stores a record with no polygons under the typed name.
TEST_F(ShapeImportDialog, SaveWithoutAFileStoresTheEmptyRecord) {
  Run([&](ui::Dialog d) {
    ui::user::typeText(d, ShapeNameEdit, "blank");
    ui::user::click(d, ImportSaveButton);
    ui::user::click(d, ImportExitButton);
  });
  const auto stored = Stored("blank");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->polygonCount, 0);
}

} // namespace
} // namespace patterntest
