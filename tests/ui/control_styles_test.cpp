// Control styles as the toolkit widgets show them: edit alignment, tick
// marks, typable drop-downs, list boxes without a horizontal bar, check
// boxes with the text on the left or wrapped, single-line boxed labels and
// labels kept above the controls they overlap. Each is read from the real
// widget (ui::script::look) or from a grab of it.
#include "ui_fixture.h"

#include "ui/control_values.h"

using namespace uitest;

namespace {

// Nearly black: the pixels of text, not of frames or backgrounds.
bool ink(const raster::BitmapBits& p, int x, int y) {
  const raster::Bgra c = p.Pixel(x, y);
  return c.b + c.g + c.r < 250;
}

struct Extent {
  int first = -1, last = -1;
  int span() const { return first < 0 ? 0 : last - first + 1; }
};

// Rows (or columns) of r that hold ink.
Extent inkExtent(const raster::BitmapBits& p, ui::Rect r, bool rows) {
  Extent e;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (ink(p, x, y)) {
        const int at = rows ? y : x;
        if (e.first < 0 || at < e.first) e.first = at;
        if (at > e.last) e.last = at;
      }
  return e;
}

// Columns of r where two grabs differ.
Extent changedColumns(const raster::BitmapBits& a, const raster::BitmapBits& b, ui::Rect r) {
  Extent e;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const raster::Bgra p = a.Pixel(x, y), q = b.Pixel(x, y);
      if (p.b != q.b || p.g != q.g || p.r != q.r) {
        if (e.first < 0 || x < e.first) e.first = x;
        if (x > e.last) e.last = x;
      }
    }
  return e;
}

} // namespace

struct ControlStyles : UiTest {
  // Grabs d's client area once it is shown, then again after each step;
  // the dialog is closed afterwards.
  static std::vector<raster::BitmapBits> grabs(ui::Dialog d, std::vector<std::function<void(ui::Dialog)>> steps = {}) {
    std::vector<raster::BitmapBits> shots;
    runScripted(d, nullptr, [&](ui::Dialog dlg) {
      shots.push_back(ui::script::grabClient(dlg));
      for (auto& step : steps) {
        step(dlg);
        shots.push_back(ui::script::grabClient(dlg));
      }
      ui::closeDialog(dlg);
    });
    return shots;
  }
  static raster::BitmapBits shown(ui::Dialog d) { return grabs(d).front(); }
};

TEST_F(ControlStyles, EditsAlignTheirTextAsAsked) {
  const struct {
    unsigned flags, align;
  } cases[] = {{0, 0}, {ui::Sunken, 0}, {ui::Centre | ui::Sunken, ui::Centre}, {ui::Right, ui::Right}};
  ui::Dialog d = newDialog();
  int id = 1;
  for (const auto& c : cases) {
    ui::addEdit(d, id, "42", {10, 10 + 30 * id, 120, 16}, c.flags);
    EXPECT_EQ(ui::script::look(d, id).textAlign & (ui::Centre | ui::Right), c.align) << c.flags;
    ++id;
  }
  // The centred text stands in the middle of its field, clear of both ends.
  const ui::Rect centred = ui::rect(d, 3);
  const raster::BitmapBits shot = shown(d);
  const Extent text = inkExtent(shot, centred, false);
  ASSERT_GT(text.span(), 0);
  EXPECT_GT(text.first, 10 + 40);
  EXPECT_LT(text.last, 10 + 120 - 40);
}

TEST_F(ControlStyles, TrackbarsShowTicksWhereAsked) {
  const struct {
    unsigned flags, ticks;
  } cases[] = {{0, 0},
               {ui::TicksTop, ui::TicksTop},
               {ui::TicksBelow, ui::TicksBelow},
               {ui::TicksBoth, ui::TicksTop | ui::TicksBelow}};
  ui::Dialog d = newDialog();
  int id = 1;
  for (const auto& c : cases) {
    ui::addTrackbar(d, id, {10, 40 * id, 320, 40}, c.flags);
    EXPECT_EQ(ui::script::look(d, id).ticks, c.ticks) << c.flags;
    ++id;
  }
}

TEST_F(ControlStyles, TypableDropDownKeepsWhatIsTyped) {
  ui::Dialog d = newDialog();
  ui::addComboBox(d, 1, {10, 10, 168, 120}, ui::Sorted | ui::Editable);
  ui::addComboBox(d, 2, {10, 60, 168, 120});
  for (int id : {1, 2})
    for (const char* item : {"Rectangle", "Ellipse"}) ui::addItem(d, id, item);
  ui::setSelection(d, 1, ui::findItemExact(d, 1, "Ellipse"));
  EXPECT_TRUE(ui::script::look(d, 1).typable);
  EXPECT_FALSE(ui::script::look(d, 2).typable);

  Recorder seen;
  runScripted(d, seen.proc(), [](ui::Dialog dlg) {
    EXPECT_TRUE(ui::user::typeText(dlg, 1, "Rect"));
    EXPECT_TRUE(ui::user::pressEnter(dlg));
    // Neither completed to "Rectangle" nor added to the list.
    EXPECT_EQ(ui::text(dlg, 1), "Rect");
    EXPECT_EQ(ui::itemCount(dlg, 1), 2);
    EXPECT_FALSE(ui::user::typeText(dlg, 2, "Rect")); // a plain drop-down list takes no typing
    ui::setText(dlg, 1, "Rectangle");                 // the program fills the edit field
    EXPECT_EQ(ui::text(dlg, 1), "Rectangle");
    ui::closeDialog(dlg);
  });
  bool edited = false, enter = false;
  for (const ui::Message& m : seen.seen) {
    edited |= m.kind == ui::Msg::Command && m.id == 1 && m.notify == ui::Notify::EditChange;
    enter |= m.kind == ui::Msg::DefaultCommand && m.id == 1;
  }
  EXPECT_TRUE(edited);
  EXPECT_TRUE(enter);
}

TEST_F(ControlStyles, ListBoxesShowNoHorizontalBar) {
  ui::Dialog d = newDialog();
  ui::addListBox(d, 1, {10, 10, 136, 128}, ui::Sorted);
  ui::addItem(d, 1, "Butterfly                               "); // a name with its 40-character padding
  ui::addItem(d, 1, std::string(80, 'W'));
  bool bar = true;
  runScripted(d, nullptr, [&bar](ui::Dialog dlg) {
    bar = ui::script::look(dlg, 1).horizontalBar;
    ui::closeDialog(dlg);
  });
  EXPECT_FALSE(bar);
}

TEST_F(ControlStyles, CheckBoxesPutTheBoxWhereAsked) {
  const ui::Rect r{20, 20, 128, 16};
  const struct {
    unsigned flags;
    bool boxRight;
  } cases[] = {{0, false}, {ui::LeftText | ui::Right, true}};
  for (const auto& c : cases) {
    ui::Dialog d = newDialog();
    ui::addCheckBox(d, 1, "Invert Pattern", r, c.flags);
    const std::vector<raster::BitmapBits> shots = grabs(d, {[](ui::Dialog dlg) { ui::setChecked(dlg, 1, true); }});
    ASSERT_EQ(shots.size(), 2u);
    const raster::BitmapBits& off = shots[0];
    const raster::BitmapBits& on = shots[1];
    // The check mark is what changes; the text does not move.
    const Extent box = changedColumns(off, on, r);
    const Extent text = inkExtent(off, r, false);
    ASSERT_GT(box.span(), 0);
    ASSERT_GT(text.span(), 0);
    if (c.boxRight) {
      EXPECT_GT(box.first, r.x + r.w - 20) << "the box ends the control";
      EXPECT_LT(text.last, box.first) << "the text stands left of the box";
      EXPECT_GT(text.last, box.first - 12) << "right-aligned against the box";
    } else {
      EXPECT_LT(box.last, r.x + 20);
      EXPECT_GT(text.first, box.last);
    }
  }
}

TEST_F(ControlStyles, CheckBoxTextWrapsWhenAllowed) {
  // A language text too long for one line of the main window's 141 pixels.
  const std::string text = "Automatic tile over the printable area";
  const ui::Rect r{10, 10, 141, 20};
  ui::Dialog d = newDialog();
  ui::addCheckBox(d, 1, text, r);
  ui::addCheckBox(d, 2, text, {r.x, 50, r.w, r.h}, ui::MultiLine);
  const ui::Rect plain = ui::rect(d, 1), wrapping = ui::rect(d, 2);
  const raster::BitmapBits shot = shown(d);
  const Extent oneLine = inkExtent(shot, plain, true);
  const Extent wrapped = inkExtent(shot, wrapping, true);
  ASSERT_GT(oneLine.span(), 0);
  EXPECT_GT(wrapped.span(), oneLine.span() + 4) << "two lines of text";
  // The wrapped text ends before the right edge instead of being cut by it.
  EXPECT_LT(inkExtent(shot, wrapping, false).last, r.x + r.w - 2);
}

TEST_F(ControlStyles, BoxedLabelShowsItsWholeLine) {
  // Descenders and brackets: the parts a 16-pixel box cut off.
  const std::string text = "Image drum (White)";
  ui::Dialog d = newDialog();
  ui::addLabel(d, 1, text, {19, 20, 124, 16}, ui::Sunken | ui::VCentre);
  ui::addLabel(d, 2, text, {19, 60, 124, 40}, ui::VCentre);
  EXPECT_EQ(ui::script::look(d, 1).textAlign, ui::VCentre);
  const ui::Rect unboxed = ui::rect(d, 2);
  const raster::BitmapBits shot = shown(d);
  const ui::Rect inner{20, 21, 122, 14}; // inside the one-pixel sunken edge
  const Extent boxed = inkExtent(shot, inner, true);
  const Extent free = inkExtent(shot, unboxed, true);
  ASSERT_GT(free.span(), 0);
  EXPECT_EQ(boxed.span(), free.span()) << "as many rows of the line as an unboxed label shows";
  EXPECT_GT(boxed.first, inner.y - 1);
  EXPECT_LT(boxed.last, inner.y + inner.h);
}

TEST_F(ControlStyles, OnTopLabelsStayAboveLaterControls) {
  // As the main window's size captions: created first, overlapped by the
  // bottom 3 pixels of an edit created later.
  ui::Dialog d = newDialog();
  ui::addLabel(d, 1, "X Size", {10, 40, 62, 20}, ui::Centre | ui::OnTop);
  ui::addLabel(d, 2, "Y Size", {80, 40, 62, 20}, ui::Centre);
  ui::addEdit(d, 3, "0", {10, 20, 60, 23}, ui::Sunken);
  ui::addEdit(d, 4, "0", {80, 20, 60, 23}, ui::Sunken);
  EXPECT_GT(ui::script::look(d, 1).stackIndex, ui::script::look(d, 3).stackIndex);
  EXPECT_LT(ui::script::look(d, 2).stackIndex, ui::script::look(d, 4).stackIndex);
  // The raised caption's letters start inside the edit's last rows.
  const ui::Rect caption = ui::rect(d, 1);
  const raster::BitmapBits shot = shown(d);
  const Extent raised = inkExtent(shot, caption, true);
  const Extent covered = inkExtent(shot, {80, 43, 62, 17}, true);
  ASSERT_GT(raised.span(), 0);
  EXPECT_LT(raised.first, 43);
  EXPECT_GT(raised.span(), covered.span());
}
