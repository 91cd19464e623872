// The two mask builders as the print and the page preview call them: the
// settings of [RIP Patten Setup], the image's scale and the main window's
// Mirror, Rotate and Flip.
#include "windows/shell/main_window_fixture.h"

#include "pattern/mask/pattern_mask.h"
#include "pattern/shape_fixtures.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"
#include "windows/pattern/mask/main_window_mask.h"
#include "windows/shell/window/main_window_ids.h"

using namespace pattern;

namespace {

class PatternMaskWindowTest : public shelltest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Set("Shape", "Ellipse");
    Set("SizeX", " 2");
    Set("SizeY", " 2");
    Set("Gap", " 1");
    Set("Screen", "0");
    Set("Mask", " 0");
  }
  static void Set(const char* key, const char* value) { shell::WriteUserSetting("RIP Patten Setup", key, value); }

  // A 100 x 80 picture printed at 300 dpi.
  static void LoadedPicture() {
    image::State& s = image::ImageState();
    s.imageLoaded = true;
    s.imageWidthPx = 100;
    s.imageHeightPx = 80;
    shell::Page().printWidthPt = 24;
  }
  static image::PatternMask Expected(PatternKind kind, MaskOrientation o, bool screen45 = false, bool invert = false,
                                     const ShapeRecord* shape = nullptr) {
    PatternGridSpec spec;
    spec.kind = kind;
    spec.s = 100 * 72.0f / 24 / 25.4f;
    spec.w = spec.h = 2;
    spec.g = 1;
    spec.screen45 = screen45;
    spec.invert = invert;
    spec.shape = shape;
    return RenderPatternMask(100, 80, spec, PitchRounding::kRound, o, {});
  }
};

} // namespace

TEST_F(PatternMaskWindowTest, PrintMaskFollowsTheSettingsAndTheOrientationChecks) {
  LoadedPicture();
  RunMainWindow([&](ui::Dialog d) {
    EXPECT_EQ(BuildPrintPatternMask(), Expected(PatternKind::kEllipse, {}));
    ui::setChecked(d, shell::RotateCheck, true);
    ui::setChecked(d, shell::FlipCheck, true);
    EXPECT_EQ(BuildPrintPatternMask(), Expected(PatternKind::kEllipse, {false, true, true}));
    ui::setChecked(d, shell::MirrorCheck, true);
    ui::setChecked(d, shell::RotateCheck, false);
    Set("Screen", "45 ");
    Set("Mask", "1");
    Set("Shape", "Big RECTANGLE thing");
    EXPECT_EQ(BuildPrintPatternMask(), Expected(PatternKind::kRectangle, {true, false, true}, true, true));
  });
}

// Library shapes are found by their whole name; the long-named shape is
// not the last record, so a fallback to the last record would show. A
// name the library does not hold draws nothing and is reported.
TEST_F(PatternMaskWindowTest, LibraryShapesByTheirWholeNameAndNeverAnother) {
  LoadedPicture();
  const auto lib = folders.root() / "shape.lib";
  const ShapeRecord dot = patterntest::MakeShape("Dot", {{{0, 0}, {1, 0}, {0.5f, 1}}});
  const ShapeRecord bar = patterntest::MakeShape("A rather long shape name here", {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}});
  patterntest::WriteLibrary(lib, {bar, dot});
  shell::WriteUserSetting("Active", "Shape Library", lib.string());
  RunMainWindow([&](ui::Dialog) {
    const struct {
      const char* stored;
      const ShapeRecord* shape; // null: not in the library
    } cases[] = {{"DOT", &dot},
                 {"A rather long shape name here", &bar},
                 {"A rather long shape name", &bar}, // 24 characters, as older versions stored it
                 {"A rather long shape nam", nullptr},
                 {"Dot and more", nullptr}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.stored);
      Set("Shape", c.stored);
      const image::PatternMask mask = BuildPrintPatternMask();
      if (c.shape) {
        EXPECT_EQ(mask, Expected(PatternKind::kLibraryShape, {}, false, false, c.shape));
        EXPECT_FALSE(MissingPatternShape().has_value());
      } else {
        EXPECT_EQ(mask, image::PatternMask(100 * 80, 255)); // no shape drawn: no toner anywhere
        EXPECT_EQ(MissingPatternShape(), std::optional<std::string>(c.stored));
      }
    }
    // No library at all: the ellipse.
    shell::WriteUserSetting("Active", "Shape Library", (folders.root() / "none.lib").string());
    Set("Shape", "Dot and more");
    EXPECT_EQ(BuildPrintPatternMask(), Expected(PatternKind::kEllipse, {}));
    EXPECT_FALSE(MissingPatternShape().has_value());
  });
}

// Cells that span many preview pixels are drawn as the print's screen form
// draws them at that scale: truncated pitches, the caller's size, Rotate.
TEST_F(PatternMaskWindowTest, CoarsePreviewMaskTruncatesAndKeepsTheCallersSize) {
  Set("SizeX", " 10");
  Set("SizeY", " 10");
  Set("Gap", " 10");
  RunMainWindow([&](ui::Dialog d) {
    ui::setChecked(d, shell::RotateCheck, true);
    const image::PatternMask mask = BuildPreviewPatternMask(120, 160, 3.5f);
    PatternGridSpec spec;
    spec.s = 3.5f;
    spec.w = spec.h = 10;
    spec.g = 10;
    spec.screen45 = false;
    EXPECT_EQ(PreviewDrawingScale(spec, 160, 120, 12), 3.5f);
    EXPECT_EQ(mask.size(), 120u * 160u);
    EXPECT_EQ(mask, RenderPatternMask(120, 160, spec, PitchRounding::kTruncate, {false, true, false}, {}));
  });
}

namespace {

struct MaskView {
  const image::PatternMask& bytes;
  int width, height;
  int At(int x, int y) const { return bytes.at(static_cast<std::size_t>(y) * width + x); }
  // Share of the pixels that carry no toner.
  double Blocked() const {
    std::size_t n = 0;
    for (std::uint8_t b : bytes) n += b != 0;
    return static_cast<double>(n) / static_cast<double>(bytes.size());
  }
  // Whether every column is one value from top to bottom (vertical bands),
  // or every row from left to right.
  bool Uniform(bool columns) const {
    for (int a = 0; a < (columns ? width : height); ++a)
      for (int b = 1; b < (columns ? height : width); ++b)
        if ((columns ? At(a, b) != At(a, 0) : At(b, a) != At(0, a))) return false;
    return true;
  }
  // Runs of toner pixels across the middle row or down the middle column.
  int TonerRuns(bool acrossRow) const {
    int runs = 0;
    bool prev = false;
    for (int i = 0; i < (acrossRow ? width : height); ++i) {
      const bool toner = (acrossRow ? At(i, height / 2) : At(width / 2, i)) == 0;
      runs += toner && !prev;
      prev = toner;
    }
    return runs;
  }
};

} // namespace

// A 100 x 140 mm picture at 300 dpi and its page preview at 1.4 pixels per
// millimetre, where a 2 mm shape is under 3 preview pixels: the preview
// carries about the print's share of toner, and bands stay bands, running
// the way the print's run.
TEST_F(PatternMaskWindowTest, PreviewMaskShowsThePrintedPattern) {
  image::State& st = image::ImageState();
  st.imageLoaded = true;
  st.imageWidthPx = 1181;
  st.imageHeightPx = 1654;
  shell::Page().printWidthPt = 1181 * 72.0f / 300;
  const int pw = 140, ph = 196;
  const struct {
    const char* shape;
    const char* mask;
    bool rotate;
  } cases[] = {{"Vertical Lines", " 0", false}, {"Vertical Lines", " 1", false}, {"Vertical Lines", " 0", true},
               {"Horizontal Lines", " 1", false}, {"Ellipse", " 0", false}, {"Ellipse", " 1", true}};
  Set("Screen", "45");
  RunMainWindow([&](ui::Dialog d) {
    for (const auto& c : cases) {
      Set("Shape", c.shape);
      Set("Mask", c.mask);
      ui::setChecked(d, shell::RotateCheck, c.rotate);
      const image::PatternMask printBytes = BuildPrintPatternMask();
      const image::PatternMask previewBytes = BuildPreviewPatternMask(pw, ph, 1.4f);
      const MaskView print{printBytes, st.imageWidthPx, st.imageHeightPx}, preview{previewBytes, pw, ph};
      const std::string what = std::string(c.shape) + c.mask + (c.rotate ? " rotated" : "");
      ASSERT_EQ(previewBytes.size(), static_cast<std::size_t>(pw * ph)) << what;
      EXPECT_NEAR(preview.Blocked(), print.Blocked(), 0.03) << what;
      if (std::string(c.shape) == "Ellipse") continue;
      for (bool columns : {true, false}) {
        EXPECT_EQ(preview.Uniform(columns), print.Uniform(columns)) << what << " columns " << columns;
        if (!print.Uniform(columns)) continue;
        EXPECT_NEAR(preview.TonerRuns(columns), print.TonerRuns(columns), 1) << what;
        EXPECT_GT(preview.TonerRuns(columns), 20) << what; // one band per 3 mm
      }
    }
  });
}

TEST(PatternScreenRules, FortyFiveExactlyWhenTheNumberIs45) {
  const struct {
    const char* text;
    bool is45;
  } cases[] = {{"45", true}, {"0", false}, {"", false}, {"450", false}, {" 45 deg", true}, {"30", false},
               {"4", false}, {"045", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenIs45(c.text), c.is45) << c.text;
    EXPECT_EQ(ScreenSettingText(c.is45), c.is45 ? "45" : "0");
  }
}
