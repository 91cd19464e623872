// The Pattern Print Setup dialog: its controls and first state from
// [RIP Patten Setup], the repairs on opening, sliders, typed values, the
// link between the sizes, Invert Pattern, Save Settings and the preview.
#include "windows/pattern/setup/pattern_setup_dialog.h"

#include "pattern/mask/pattern_mask.h"
#include "pattern_dialogs_fixture.h"
#include "resources/bitmaps.h"
#include "shell/page_setup/page_geometry.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/pattern/import/shape_import_dialog.h"
#include "windows/pattern/library/library_edit_dialog.h"

using namespace pattern;
using shell::ReadUserSetting;
using shell::WriteUserSetting;

namespace patterntest {
namespace {

constexpr const char* kSection = "RIP Patten Setup";
const std::string kSaved(kPatternSavedText);
const std::string kChanged(kPatternChangedText);

class PatternSetupDialog : public PatternDialogTest {
protected:
  // Writes the six keys as raw text, so a test controls spacing and form, such as " 0" or "045",
  // that the dialog must read.
  static void Store(const char* shape, const char* sizeX, const char* sizeY, const char* gap, const char* screen,
                    const char* mask) {
    WriteUserSetting(kSection, "Shape", shape);
    WriteUserSetting(kSection, "SizeX", sizeX);
    WriteUserSetting(kSection, "SizeY", sizeY);
    WriteUserSetting(kSection, "Gap", gap);
    WriteUserSetting(kSection, "Screen", screen);
    WriteUserSetting(kSection, "Mask", mask);
  }
  // Runs the dialog (no main window behind it) with `steps`.
  static void Run(std::function<void(ui::Dialog)> steps) {
    // The dialog is shown with no main window and no print callback, so Print has nothing to run.
    OnNextDialog(std::move(steps));
    ShowPatternSetupDialog({}, {});
  }
  // What the preview must show for these values, drawn at real size.
  static raster::BitmapBits Expected(PatternKind kind, float w, float h, float g, bool screen45, bool invert,
                                     const ShapeRecord* shape = nullptr) {
    PatternGridSpec spec;
    spec.kind = kind;
    // 96 / 25.4 pixels per millimetre, about 3.78, draws the grid at 96 pixels per inch; the 148 x
    // 222 bitmap is two pixels smaller each way than the 150 x 224 preview control.
    spec.s = 96.0f / 25.4f;
    spec.w = w, spec.h = h, spec.g = g;
    spec.screen45 = screen45;
    spec.invert = invert;
    spec.shape = shape;
    raster::BitmapBits bits(148, 222);
    DrawPatternGrid(bits, spec);
    return bits;
  }
  // Typing alone leaves a box as typed; Enter is what applies the dialog's limits and redraws, as
  // the cases below rely on.
  static void TypeAndEnter(ui::Dialog d, int id, const char* text) {
    ASSERT_TRUE(ui::user::typeText(d, id, text));
    ASSERT_TRUE(ui::user::pressEnter(d));
  }
};

TEST_F(PatternSetupDialog, ControlsStandAtTheirPlacesWithTheirTexts) {
  struct Row {
    int id;
    ui::Rect r;
    std::string text;
  };
  // The canvas width " 209.9" comes from the default 595-point paper width: 595 / 72 × 25.4 =
  // 209.9 mm.
  const std::vector<Row> rows = {
      {MaskShapeLabel, {11, 38, 107, 20}, shell::Text(242)}, {PatternShapeCombo, {122, 35, 168, 21}, "Ellipse"},
      {CanvasLabel, {10, 11, 81, 20}, shell::Text(243)},     {CanvasWidthEdit, {98, 8, 68, 20}, " 209.9"},
      {CanvasXLabel, {173, 11, 15, 15}, "X"},                {CanvasHeightEdit, {187, 8, 68, 20}, " 297.0"},
      {ShapeSizeLabel, {7, 90, 95, 20}, shell::Text(244)},   {PatternHeightEdit, {108, 87, 55, 20}, " 2.0"},
      {ShapeGapLabel, {35, 166, 135, 20}, shell::Text(245)}, {PatternGapEdit, {176, 164, 74, 20}, " 1.0"},
      {CanvasUnitLabel, {261, 10, 27, 20}, "mm"},            {SizeUnitLabel, {261, 88, 27, 20}, "mm"},
      {GapUnitLabel, {261, 167, 27, 20}, "mm"},              {PatternWidthEdit, {202, 87, 56, 20}, " 2.0"},
      {ScreenLabel, {34, 222, 135, 20}, shell::Text(247)},   {DegreeLabel, {256, 220, 34, 20}, shell::Text(248)},
      {PatternScreenCombo, {177, 220, 75, 21}, "45"},        {PatternSetupGraphic, {300, 8, 150, 224}, ""},
      {PatternHeightTrackbar, {96, 113, 176, 21}, ""},       {PatternWidthTrackbar, {96, 138, 176, 21}, ""},
      {PatternGapTrackbar, {96, 193, 176, 21}, ""},          {PatternLinkButton, {169, 87, 20, 20}, ""},
      {HeightLabel, {32, 112, 55, 20}, shell::Text(150)},    {WidthLabel, {33, 138, 55, 20}, shell::Text(149)},
      {SaveShapeButton, {28, 60, 181, 23}, shell::Text(246)}, {DeleteShapesButton, {212, 60, 79, 23}, shell::Text(151)},
      {PatternSetupPrintButton, {15, 253, 120, 25}, shell::Text(28)},
      {PatternSaveSettingsButton, {149, 253, 130, 25}, shell::Text(21)},
      {PatternExitButton, {316, 253, 130, 25}, shell::Text(7)}, {PatternSavedGlyph, {285, 253, 25, 25}, kSaved},
      {InvertPatternCheck, {300, 235, 128, 16}, "Invert Pattern"},
  };
  Store("Ellipse", "2", "2", "1", "45", " 0");
  Run([&](ui::Dialog d) {
    EXPECT_EQ(ui::caption(d), shell::Text(240));
    EXPECT_EQ(ui::clientSize(d), (ui::Size{467, 283}));
    for (const Row& row : rows) {
      EXPECT_EQ(ui::rect(d, row.id), row.r) << "control " << row.id;
      EXPECT_EQ(ui::text(d, row.id), row.text) << "control " << row.id;
    }
    // The canvas boxes only show the paper size; they cannot be edited here.
    EXPECT_FALSE(ui::isEnabled(d, CanvasWidthEdit));
    EXPECT_FALSE(ui::isEnabled(d, CanvasHeightEdit));
    EXPECT_FALSE(ui::isEnabled(d, PatternSetupPrintButton)); // no image loaded
    ui::user::click(d, PatternExitButton);
  });
}

TEST_F(PatternSetupDialog, OpensWithTheStoredValues) {
  // SizeX feeds the width box and SizeY the height box, so "3" and "2" show width 3.0 and height
  // 2.0; on opening, each slider is set to ten times its box value (2.0 → 20, 1.5 → 15).
  Store("Rectangle", "3", "2", "1.5", "0", " 1");
  Run([&](ui::Dialog d) {
    EXPECT_EQ(ui::text(d, PatternShapeCombo), "Rectangle");
    EXPECT_EQ(ui::text(d, PatternScreenCombo), "0");
    EXPECT_EQ(ui::text(d, PatternHeightEdit), " 2.0");
    EXPECT_EQ(ui::text(d, PatternWidthEdit), " 3.0");
    EXPECT_EQ(ui::text(d, PatternGapEdit), " 1.5");
    EXPECT_EQ(ui::position(d, PatternHeightTrackbar), 20);
    EXPECT_EQ(ui::position(d, PatternWidthTrackbar), 30);
    EXPECT_EQ(ui::position(d, PatternGapTrackbar), 15);
    // Because 3 ≠ 2, the link opens released and the width controls stay enabled.
    EXPECT_EQ(ui::userSlot(d, PatternLinkButton, ShapeSizeUnlinkedSlot), 1); // different sizes
    EXPECT_TRUE(ui::isEnabled(d, PatternWidthEdit));
    EXPECT_TRUE(ui::isEnabled(d, PatternWidthTrackbar));
    EXPECT_TRUE(ui::isChecked(d, InvertPatternCheck));
    EXPECT_EQ(ui::text(d, PatternSavedGlyph), kSaved);
    // The preview shows the stored grid, inverted.
    EXPECT_TRUE(ui::picture(d, PatternSetupGraphic) ==
                Expected(PatternKind::kRectangle, 3, 2, 1.5f, false, true));
    ui::user::click(d, PatternExitButton);
  });
}

TEST_F(PatternSetupDialog, InchesShowTheCanvasAndSizesInInches) {
  // Inches are millimetres divided by 25.4, shown with two decimals: 209.9 → 8.26, 297.0 → 11.69,
  // 2 → 0.08, 1 → 0.04.
  WriteUserSetting("Active", "Unit", "I");
  Store("Ellipse", "2", "2", "1", "45", " 0");
  Run([&](ui::Dialog d) {
    EXPECT_EQ(ui::text(d, CanvasWidthEdit), "  8.26");
    EXPECT_EQ(ui::text(d, CanvasHeightEdit), "  11.69");
    EXPECT_EQ(ui::text(d, SizeUnitLabel), "inch");
    EXPECT_EQ(ui::text(d, PatternHeightEdit), " 0.08");
    EXPECT_EQ(ui::text(d, PatternGapEdit), " 0.04");
    EXPECT_FALSE(ui::isEnabled(d, PatternWidthEdit)); // equal sizes: linked
    ui::user::click(d, PatternExitButton);
  });
}

TEST_F(PatternSetupDialog, OpeningRepairsWhatItCannotShow) {
  struct Case {
    const char *shape, *sizeX, *sizeY, *gap, *screen;
    const char *shownShape, *shownScreen;
    const char *storedShape, *storedX, *storedY, *storedGap, *storedScreen;
  };
  // Each row gives what is stored, what the combos show and what is stored afterwards. An unknown
  // shape falls back to Ellipse and is rewritten. "horiz" and "VERT" show the list entry they
  // begin, case ignored, but stay stored as written. Sizes of 0.5 or empty and gaps of 0 or -1 are
  // rewritten to 1. Screens "30", "4" and " 0 " become "0", while "045" counts as 45.
  const Case cases[] = {
      {"Gone shape", "0.5", "", "0", "30", "Ellipse", "0", "Ellipse", "1", "1", "1", "0"},
      {"horiz", "2", "2", "-1", " 0 ", "Horizontal Lines", "0", "horiz", "2", "2", "1", "0"},
      {"VERT", "4", "4", "2", "4", "Vertical Lines", "0", "VERT", "4", "4", "2", "0"},
      {"Ellipse", "4", "4", "2", "045", "Ellipse", "45", "Ellipse", "4", "4", "2", "45"},
  };
  for (const Case& c : cases) {
    Store(c.shape, c.sizeX, c.sizeY, c.gap, c.screen, " 0");
    // The shown texts are captured inside the run; the stored values are read after the dialog has
    // closed.
    std::string shape, screen;
    Run([&](ui::Dialog d) {
      shape = ui::text(d, PatternShapeCombo);
      screen = ui::text(d, PatternScreenCombo);
      ui::user::click(d, PatternExitButton);
    });
    EXPECT_EQ(shape, c.shownShape) << c.shape;
    EXPECT_EQ(screen, c.shownScreen) << c.screen;
    EXPECT_EQ(ReadUserSetting(kSection, "Shape"), c.storedShape);
    EXPECT_EQ(ReadUserSetting(kSection, "SizeX"), c.storedX);
    EXPECT_EQ(ReadUserSetting(kSection, "SizeY"), c.storedY);
    EXPECT_EQ(ReadUserSetting(kSection, "Gap"), c.storedGap);
    EXPECT_EQ(ReadUserSetting(kSection, "Screen"), c.storedScreen);
  }
}

TEST_F(PatternSetupDialog, SlidersSetTheBoxesAndTheLinkedWidthFollows) {
  Store("Ellipse", "3", "2", "1", "45", " 0");
  Run([&](ui::Dialog d) {
    // Slider positions are not read back as tenths: position 20 gives 2.6 mm and 40 gives 4.2,
    // that is 1 mm plus 0.08 mm per step.
    ASSERT_TRUE(ui::user::moveTrackbar(d, PatternHeightTrackbar, 20));
    EXPECT_EQ(ui::text(d, PatternHeightEdit), " 2.6");
    EXPECT_EQ(ui::text(d, PatternWidthEdit), " 3.0"); // unlinked
    // Any change switches the glyph to the unsaved text.
    EXPECT_EQ(ui::text(d, PatternSavedGlyph), kChanged);

    ASSERT_TRUE(ui::user::click(d, PatternLinkButton)); // link: the width takes the height
    EXPECT_EQ(ui::userSlot(d, PatternLinkButton, ShapeSizeUnlinkedSlot), 0);
    EXPECT_EQ(ui::text(d, PatternWidthEdit), " 2.6");
    // On linking, the width slider takes ten times the width (2.6 → 26), not the height slider's
    // position.
    EXPECT_EQ(ui::position(d, PatternWidthTrackbar), 26);
    EXPECT_FALSE(ui::isEnabled(d, PatternWidthEdit));
    EXPECT_FALSE(ui::isEnabled(d, PatternWidthTrackbar));

    ASSERT_TRUE(ui::user::moveTrackbar(d, PatternHeightTrackbar, 40));
    EXPECT_EQ(ui::text(d, PatternWidthEdit), " 4.2");
    // Once linked, moving the height slider puts the width slider at the same position, 40.
    EXPECT_EQ(ui::position(d, PatternWidthTrackbar), 40);
    // One line step adds 0.08 mm: 4.2 + 0.08 = 4.28.
    ASSERT_TRUE(ui::user::scroll(d, PatternHeightTrackbar, ui::scroll::LineDown));
    EXPECT_EQ(ui::text(d, PatternHeightEdit), " 4.28"); // a step shows two decimals

    ASSERT_TRUE(ui::user::moveTrackbar(d, PatternGapTrackbar, 50));
    // Gap slider position 50 gives 3.0, and unlike the size boxes the gap box shows no leading
    // space.
    EXPECT_EQ(ui::text(d, PatternGapEdit), "3.0");
    // The stored "45" screen is still in force, hence screen45 is true; the linked width equals
    // the height.
    EXPECT_TRUE(ui::picture(d, PatternSetupGraphic) ==
                Expected(PatternKind::kEllipse, 4.28f, 4.28f, 3.0f, true, false));

    ASSERT_TRUE(ui::user::click(d, PatternLinkButton)); // unlink again
    EXPECT_TRUE(ui::isEnabled(d, PatternWidthEdit));
    ui::user::click(d, PatternExitButton);
  });
  // Exit keeps unsaved box values out of the settings.
  EXPECT_EQ(ReadUserSetting(kSection, "SizeY"), "2");
  // Gap also keeps the stored 1, although the box showed 3.0.
  EXPECT_EQ(ReadUserSetting(kSection, "Gap"), "1");
}

TEST_F(PatternSetupDialog, EnterLimitsTypedValues) {
  Store("Ellipse", "3", "2", "1", "45", " 0");
  Run([&](ui::Dialog d) {
    struct Case {
      int box;
      const char* typed;
      const char* shown;
      int slider;
      int position;
    };
    // Each case gives the typed text, the shown text and the slider position. A height of 12
    // becomes 4.0 and 0.5 is raised to 1.0; 10 is kept at the top position 100; "x7" drops the
    // letter. Gaps of 6 and 0.5 both become 1.0, and 5 is the top at 100. Sizes are right-aligned
    // to four characters (" 4.0", "10.0").
    const Case cases[] = {
        {PatternHeightEdit, "12", " 4.0", PatternHeightTrackbar, 38},
        {PatternHeightEdit, "0.5", " 1.0", PatternHeightTrackbar, 0},
        {PatternHeightEdit, "10", "10.0", PatternHeightTrackbar, 100},
        {PatternWidthEdit, "x7", " 7.0", PatternWidthTrackbar, 75},
        {PatternGapEdit, "6", "1.0", PatternGapTrackbar, 20},
        {PatternGapEdit, "0.5", "1.0", PatternGapTrackbar, 20},
        {PatternGapEdit, "5", "5.0", PatternGapTrackbar, 100},
        {PatternGapEdit, "2.5", "2.5", PatternGapTrackbar, 50},
    };
    for (const Case& c : cases) {
      TypeAndEnter(d, c.box, c.typed);
      EXPECT_EQ(ui::text(d, c.box), c.shown) << c.typed;
      EXPECT_EQ(ui::position(d, c.slider), c.position) << c.typed;
    }
    EXPECT_EQ(ui::text(d, PatternWidthEdit), " 7.0"); // unlinked: Enter in the height left it
    ui::user::click(d, PatternLinkButton);
    TypeAndEnter(d, PatternHeightEdit, "3.5");
    // While linked, Enter in the height box copies the value into the width box.
    EXPECT_EQ(ui::text(d, PatternWidthEdit), " 3.5");
    EXPECT_EQ(ui::position(d, PatternWidthTrackbar), 31); // 31.25
    EXPECT_EQ(ui::text(d, PatternSavedGlyph), kChanged);
    ui::user::click(d, PatternExitButton);
  });
}

TEST_F(PatternSetupDialog, InvertPatternIsSavedAtOnceAndSaveSettingsWritesTheBoxes) {
  // With Unit "C" the boxes are in centimetres, and Save stores millimetres.
  WriteUserSetting("Active", "Unit", "C");
  Store("Ellipse", "2", "2", "1", "45", " 0");
  Run([&](ui::Dialog d) {
    // Invert Pattern is written at once, without Save Settings.
    ASSERT_TRUE(ui::user::click(d, InvertPatternCheck));
    EXPECT_EQ(ReadUserSetting(kSection, "Mask"), "1"); // written " 1", read back trimmed
    const raster::Bgra ground = ui::picture(d, PatternSetupGraphic).Pixel(0, 0);
    // When inverted, the preview's ground is black: toner everywhere except in the cells.
    EXPECT_EQ(ground.r + ground.g + ground.b, 0); // black ground
    // Choosing from the combos changes only the boxes; they are stored by Save Settings below.
    ASSERT_TRUE(ui::user::selectItem(d, PatternScreenCombo, ui::findItemExact(d, PatternScreenCombo, "0")));
    ASSERT_TRUE(ui::user::selectItem(d, PatternShapeCombo, ui::findItemExact(d, PatternShapeCombo, "Rectangle")));
    ui::user::click(d, PatternLinkButton); // unlink, then type: saved as typed, no Enter
    ASSERT_TRUE(ui::user::typeText(d, PatternWidthEdit, "0.35"));
    EXPECT_EQ(ui::text(d, PatternSavedGlyph), kChanged);
    // Saving writes the shape, the screen and the size boxes, and sets the glyph back to the saved
    // text.
    ASSERT_TRUE(ui::user::click(d, PatternSaveSettingsButton));
    EXPECT_EQ(ui::text(d, PatternSavedGlyph), kSaved);
    // Unchecking after the save again writes Mask at once, so the stored value ends at "0".
    ui::user::click(d, InvertPatternCheck);
    ui::user::click(d, PatternExitButton);
  });
  EXPECT_EQ(ReadUserSetting(kSection, "Mask"), "0");
  EXPECT_EQ(ReadUserSetting(kSection, "Shape"), "Rectangle");
  EXPECT_EQ(ReadUserSetting(kSection, "Screen"), "0");
  EXPECT_EQ(ReadUserSetting(kSection, "SizeX"), "3.5"); // 10 x 0.35 cm
  // The height box was never changed, so SizeY keeps 2.
  EXPECT_EQ(ReadUserSetting(kSection, "SizeY"), "2");
  EXPECT_EQ(ReadUserSetting(kSection, "Gap"), "1");
}

TEST_F(PatternSetupDialog, LibraryShapesAreListedAndDeleteRefillsTheList) {
  // The shapes are stored in lower case; the combo lists them as "Ring" and "Star" among the four
  // built-in shapes, all sorted together.
  StoreShapes({"star", "ring"});
  Store("Star", "2", "2", "1", "45", " 0");
  std::vector<std::string> before;
  std::string after, stored;
  Run([&](ui::Dialog d) {
    for (int i = 0; i < ui::itemCount(d, PatternShapeCombo); ++i) before.push_back(ui::itemText(d, PatternShapeCombo, i));
    EXPECT_EQ(ui::text(d, PatternShapeCombo), "Star");
    // Library Edit: mark "star" and remove it.
    ui::script::onNextModal([](ui::Dialog edit) {
      // findItem is used rather than findItemExact because Library Edit rows are padded with
      // spaces to 40 characters.
      ui::user::selectItem(edit, LibraryEditList, ui::findItem(edit, LibraryEditList, "star"));
      ui::user::click(edit, LibraryEditOkButton);
    });
    // The Library Edit dialog runs modally inside this click, and the combo list is refilled when
    // it returns.
    ASSERT_TRUE(ui::user::click(d, DeleteShapesButton));
    after = ui::text(d, PatternShapeCombo);
    stored = ReadUserSetting(kSection, "Shape");
    // The four built-in shapes plus the remaining "Ring" make 5 items.
    EXPECT_EQ(ui::itemCount(d, PatternShapeCombo), 5);
    ui::user::click(d, PatternExitButton);
  });
  EXPECT_EQ(before, (std::vector<std::string>{"Ellipse", "Horizontal Lines", "Rectangle", "Ring", "Star",
                                              "Vertical Lines"}));
  // The current shape was removed, so both the combo and the stored Shape fall back to Ellipse.
  EXPECT_EQ(after, "Ellipse");
  EXPECT_EQ(stored, "Ellipse");
}

TEST_F(PatternSetupDialog, SaveShapeToLibraryRunsTheImportAndListsTheNewShape) {
  Store("Ellipse", "2", "2", "1", "45", " 0");
  std::vector<std::string> listed;
  Run([&](ui::Dialog d) {
    ui::script::onNextModal([](ui::Dialog import) {
      EXPECT_EQ(ui::caption(import), "Shape Import Utility");
      // The import stores "new one" as "New_one": the space becomes an underscore and the first
      // letter a capital.
      ui::user::typeText(import, ShapeNameEdit, "new one");
      ui::user::click(import, ImportSaveButton);
      ui::user::click(import, ImportExitButton);
    });
    ASSERT_TRUE(ui::user::click(d, SaveShapeButton));
    for (int i = 0; i < ui::itemCount(d, PatternShapeCombo); ++i) listed.push_back(ui::itemText(d, PatternShapeCombo, i));
    // Saving a shape to the library changes neither the current selection nor the stored Shape.
    EXPECT_EQ(ui::text(d, PatternShapeCombo), "Ellipse");
    ui::user::click(d, PatternExitButton);
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"Ellipse", "Horizontal Lines", "New_one", "Rectangle", "Vertical Lines"}));
  EXPECT_EQ(ReadUserSetting(kSection, "Shape"), "Ellipse");
}

// Names up to the record's 40 characters are saved whole, and the preview
// draws the record of that name, not the library's last.
TEST_F(PatternSetupDialog, ALongShapeNameIsSavedWholeAndDrawnFromItsOwnRecord) {
  // The name is 26 characters, under the 40 a record holds. The shape is a ring so that its
  // drawing differs from the plain square of "zz_last", which is appended after it and so is the
  // last record.
  auto ring = SquareShape("butterfly_outline_large_v2", true);
  ASSERT_EQ(StoreShape(library, *ring, [] { return true; }).outcome, StoreOutcome::kAppended);
  StoreShapes({"zz_last"});
  Store("Ellipse", "3", "3", "1", "0", " 0");
  Run([&](ui::Dialog d) {
    // The combo lists the name with its first letter as a capital.
    const int item = ui::findItemExact(d, PatternShapeCombo, "Butterfly_outline_large_v2");
    ASSERT_GE(item, 0);
    ASSERT_TRUE(ui::user::selectItem(d, PatternShapeCombo, item));
    ASSERT_TRUE(ui::user::click(d, PatternSaveSettingsButton));
    EXPECT_TRUE(ui::picture(d, PatternSetupGraphic) ==
                Expected(PatternKind::kLibraryShape, 3, 3, 1, false, false, ring.get()));
    ui::user::click(d, PatternExitButton);
  });
  EXPECT_EQ(ReadUserSetting(kSection, "Shape"), "Butterfly_outline_large_v2");
}

TEST_F(PatternSetupDialog, ALibraryShapeIsDrawnFromItsRecord) {
  auto ring = SquareShape("ring", true);
  ASSERT_EQ(StoreShape(library, *ring, [] { return true; }).outcome, StoreOutcome::kAppended);
  // The setting "Ring" finds the record stored as "ring", and the preview draws both of its
  // squares.
  Store("Ring", "3", "3", "1", "0", " 0");
  Run([&](ui::Dialog d) {
    EXPECT_TRUE(ui::picture(d, PatternSetupGraphic) ==
                Expected(PatternKind::kLibraryShape, 3, 3, 1, false, false, ring.get()));
    ui::user::click(d, PatternExitButton);
  });
}

TEST_F(PatternSetupDialog, TheCanvasIsThePaperOfTheMainWindow) {
  // Restores the page geometry when the test ends, so later tests see the default paper.
  struct PageKept {
    shell::PageGeometry before = shell::Page();
    ~PageKept() { shell::Page() = before; }
  } kept;
  const struct {
    int widthPt, heightPt;
    const char *width, *height;
  } papers[] = {{595, 842, " 209.9", " 297.0"}, {612, 792, " 215.9", " 279.4"}, {1191, 1684, " 420.2", " 594.1"}};
  Store("Ellipse", "2", "2", "1", "45", " 0");
  for (const auto& p : papers) {
    // Set before each run because the canvas is read when the dialog opens.
    shell::Page().paperWidthPt = p.widthPt;
    shell::Page().paperHeightPt = p.heightPt;
    Run([&](ui::Dialog d) {
      EXPECT_EQ(ui::text(d, CanvasWidthEdit), p.width) << p.widthPt;
      EXPECT_EQ(ui::text(d, CanvasHeightEdit), p.height) << p.heightPt;
      ui::user::click(d, PatternExitButton);
    });
  }
}

TEST_F(PatternSetupDialog, ShapeAndScreenTextsCanBeTyped) {
  Store("Ellipse", "2", "2", "1", "45", " 0");
  Run([&](ui::Dialog d) {
    EXPECT_TRUE(ui::script::look(d, PatternShapeCombo).typable);
    EXPECT_TRUE(ui::script::look(d, PatternScreenCombo).typable);
    TypeAndEnter(d, PatternShapeCombo, "Rect");
    EXPECT_EQ(ui::text(d, PatternShapeCombo), "Rect"); // kept as typed, not completed
    EXPECT_EQ(ui::text(d, PatternSavedGlyph), kChanged);
    // The screen is typed without Enter and is still stored by Save Settings.
    ASSERT_TRUE(ui::user::typeText(d, PatternScreenCombo, "0"));
    // Choosing from the list puts the item's text back into the field.
    ASSERT_TRUE(ui::user::selectItem(d, PatternShapeCombo, ui::findItemExact(d, PatternShapeCombo, "Vertical Lines")));
    EXPECT_EQ(ui::text(d, PatternShapeCombo), "Vertical Lines");
    // Typed again after the list choice, so "Rect" is what Save writes.
    TypeAndEnter(d, PatternShapeCombo, "Rect");
    ASSERT_TRUE(ui::user::click(d, PatternSaveSettingsButton));
    ui::user::click(d, PatternExitButton);
  });
  EXPECT_EQ(ReadUserSetting(kSection, "Shape"), "Rect");
  EXPECT_EQ(ReadUserSetting(kSection, "Screen"), "0");
  // Opening again finds the first entry that begins with the stored text.
  Run([&](ui::Dialog d) {
    // The shown text is completed from the stored prefix "Rect".
    EXPECT_EQ(ui::text(d, PatternShapeCombo), "Rectangle");
    ui::user::click(d, PatternExitButton);
  });
}

// The preview's rows of cells go on above the first row, and its cells left
// of each row's first cell, as far as they reach, as the print's do: cells
// that cover the picture cover its top pixel row and its left column too, so
// Invert Pattern shows no toner line along the top or down the left edge
// (at either screen, where every second row starts half a cell in). A gap
// above the first row or left of the first cell stays as it is.
TEST_F(PatternSetupDialog, ThePreviewCoversItsTopRowAndLeftColumnAsTheirNeighbours) {
  const raster::Bgra toner = raster::Rgb(0, 0, 0), none = raster::Rgb(255, 255, 255);
  // With size 10 and a gap of 0 or less, the cells meet or overlap, so each edge matches its
  // neighbour. Size 3 with gap 1 leaves a gap before the first row and the first cell. Line shapes
  // leave it only across their lines: horizontal lines at the top, vertical lines at the left.
  const struct {
    const char *shape, *size, *gap, *screen, *mask;
    bool topAsBelow, leftAsRight; // else: that edge is all background
  } cases[] = {
      {"Rectangle", "10", "0", "0", " 1", true, true},          {"Rectangle", "10", "-1", "0", " 1", true, true},
      {"Rectangle", "10", "0", "45", " 1", true, true},         {"Ellipse", "10", "-4", "45", " 1", true, true},
      {"Horizontal Lines", "10", "0", "0", " 1", true, true},   {"Vertical Lines", "10", "0", "0", " 1", true, true},
      {"Rectangle", "10", "0", "0", " 0", true, true},          {"Rectangle", "3", "1", "0", " 1", false, false},
      {"Horizontal Lines", "3", "1", "0", " 0", false, true},   {"Vertical Lines", "3", "1", "0", " 1", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " " + c.size + " gap " + c.gap + " screen " + c.screen + " mask" + c.mask);
    // The stored gap is "1" and the screen "0"; each case's gap and screen are then entered
    // through the controls.
    Store(c.shape, c.size, c.size, "1", "0", c.mask);
    Run([&](ui::Dialog d) {
      // A gap typed without Enter stands as typed; choosing the screen
      // redraws from the boxes.
      ASSERT_TRUE(ui::user::typeText(d, PatternGapEdit, c.gap));
      ASSERT_TRUE(ui::user::selectItem(d, PatternScreenCombo, ui::findItemExact(d, PatternScreenCombo, c.screen)));
      // The changed glyph shows that the typed gap was taken from the box.
      ASSERT_EQ(ui::text(d, PatternSavedGlyph), kChanged);
      const raster::BitmapBits shown = ui::picture(d, PatternSetupGraphic);
      // Row 1 and column 1 are read as the neighbours, so the preview must be at least three
      // pixels each way.
      ASSERT_GT(shown.Height(), 2);
      ASSERT_GT(shown.Width(), 2);
      // c.mask[1] is the digit after the leading space: " 1" means inverted, whose background is
      // toner.
      const raster::Bgra background = c.mask[1] == '1' ? toner : none;
      // Only the colour channels are compared; alpha is ignored.
      const auto same = [](raster::Bgra a, raster::Bgra b) { return a.b == b.b && a.g == b.g && a.r == b.r; };
      for (int x = 0; x < shown.Width(); ++x) {
        const raster::Bgra want = c.topAsBelow ? shown.Pixel(x, 1) : background;
        ASSERT_TRUE(same(shown.Pixel(x, 0), want)) << "column " << x;
      }
      for (int y = 0; y < shown.Height(); ++y) {
        const raster::Bgra want = c.leftAsRight ? shown.Pixel(1, y) : background;
        ASSERT_TRUE(same(shown.Pixel(0, y), want)) << "row " << y;
      }
      // Pixel (1, 1) lies in a cell either way.
      EXPECT_EQ(shown.Pixel(1, 1).b, c.mask[1] == '1' ? 255 : 0);
      ui::user::click(d, PatternExitButton);
    });
  }
}

TEST_F(PatternSetupDialog, InvertPatternHasItsBoxRightOfItsText) {
  Store("Ellipse", "2", "2", "1", "45", " 0");
  Run([&](ui::Dialog d) {
    const ui::Rect r = ui::rect(d, InvertPatternCheck);
    const raster::BitmapBits off = ui::script::grabClient(d);
    // The check is set directly, so only the box should differ between the two grabs.
    ui::setChecked(d, InvertPatternCheck, true);
    const raster::BitmapBits on = ui::script::grabClient(d);
    // The check mark is what changes between the two grabs.
    int first = -1, last = -1;
    // Records the leftmost and rightmost columns that changed inside the control's rectangle.
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const raster::Bgra a = off.Pixel(x, y), b = on.Pixel(x, y);
        if (a.b != b.b || a.g != b.g || a.r != b.r) {
          if (first < 0 || x < first) first = x;
          last = std::max(last, x);
        }
      }
    ASSERT_GE(first, 0);
    EXPECT_GT(first, r.x + r.w - 20) << "the box stands at the right end";
    EXPECT_LE(last, r.x + r.w - 1);
    // The text ends close to the box: right-aligned against it.
    int textRight = -1;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < first; ++x) {
        const raster::Bgra c = off.Pixel(x, y);
        // A pixel whose three channels sum under 250 counts as text ink.
        if (c.b + c.g + c.r < 250) textRight = std::max(textRight, x);
      }
    EXPECT_GT(textRight, first - 12);
    ui::user::click(d, PatternExitButton);
  });
}

} // namespace
} // namespace patterntest
