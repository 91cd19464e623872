// Controls as placed and painted: exact rectangles, drawing controls and
// their pictures, the mouse on them, dropped files, user slots, labels,
// status bar and progress bar.
#include "ui_fixture.h"

#include "ui/control_values.h"

using namespace uitest;

namespace {

// Builds a w×h bitmap of one colour. The arguments are red, green, blue and alpha, passed to
// raster::Rgb in that order, and alpha defaults to 0. So solid(w, h, 255, 0, 0) is red with A 0.
raster::BitmapBits solid(int w, int h, int r, int g, int b, int a = 0) {
  return raster::BitmapBits(w, h, raster::Rgb(r, g, b, a));
}

// B, G, R of a client pixel.
std::array<int, 3> pixel(const raster::BitmapBits& p, int x, int y) {
  // The result is in B, G, R order, so expected colours are written reversed: red is {0, 0, 255}.
  const raster::Bgra c = p.Pixel(x, y);
  return {c.b, c.g, c.r};
}

// Copies PixelBytes() bytes from Data(), alpha included. A 4×3 picture gives 48 bytes, which is
// four bytes per pixel, as the test below expects.
std::vector<std::uint8_t> bytesOf(const raster::BitmapBits& p) {
  return std::vector<std::uint8_t>(p.Data(), p.Data() + p.PixelBytes());
}

} // namespace

// Every case but four is added at the shared rectangle r and must read back exactly that. The
// spinner, line, drop-down and image cases have rectangles of their own.
TEST_F(UiTest, ControlsSitExactlyAtTheirRectangles) {
  ui::Dialog d = newDialog({}, {700, 500});
  // Each lambda captures r by reference, so all cases using r see this one value.
  const ui::Rect r{37, 41, 123, 29};
  struct Case {
    const char* kind;
    std::function<void(ui::Dialog, int)> add;
    ui::Rect expected;
  } cases[] = {
      {"label", [&](ui::Dialog x, int id) { ui::addLabel(x, id, "t", r, ui::Centre | ui::Sunken); }, r},
      {"button", [&](ui::Dialog x, int id) { ui::addButton(x, id, "t", r); }, r},
      {"check box", [&](ui::Dialog x, int id) { ui::addCheckBox(x, id, "t", r); }, r},
      {"edit", [&](ui::Dialog x, int id) { ui::addEdit(x, id, "t", r, ui::Sunken); }, r},
      {"trackbar", [&](ui::Dialog x, int id) { ui::addTrackbar(x, id, r); }, r},
      {"spinner", [&](ui::Dialog x, int id) { ui::addSpinner(x, id, {5, 6, 15, 20}); }, {5, 6, 15, 20}},
      {"progress", [&](ui::Dialog x, int id) { ui::addProgressBar(x, id, r); }, r},
      {"drawing", [&](ui::Dialog x, int id) { ui::addDrawing(x, id, r, ui::Sunken); }, r},
      {"line", [&](ui::Dialog x, int id) { ui::addLine(x, id, {255, 14, 157, 2}); }, {255, 14, 157, 2}},
      // A drop-down list's height is that of its opened list; closed it is
      // one row high.
      {"drop-down", [&](ui::Dialog x, int id) { ui::addComboBox(x, id, {9, 127, 222, 90}); }, {9, 127, 222, ui::ComboHeight}},
      {"image", [&](ui::Dialog x, int id) { ui::addImage(x, id, 8, 5, solid(40, 30, 1, 2, 3)); }, {8, 5, 40, 30}},
  };
  // Ids start at 1 and rise once per case, so case i becomes control i. The move below therefore
  // applies to control 1, the label.
  int id = 1;
  for (const Case& c : cases) {
    // Names the failing kind in any failure reported inside this iteration.
    SCOPED_TRACE(c.kind);
    c.add(d, id);
    EXPECT_EQ(ui::rect(d, id), c.expected);
    ++id;
  }
  // A move replaces the whole rectangle. Even a 3×4 size comes back unchanged.
  ui::move(d, 1, {1, 2, 3, 4});
  EXPECT_EQ(ui::rect(d, 1), (ui::Rect{1, 2, 3, 4}));
  ui::closeDialog(d);
}

// What is painted lands on the client pixels the rectangle names.
TEST_F(UiTest, DrawingControlPaintsItsPictureAtItsRectangle) {
  // The client area is 200×150. The width check on the grab shows that the grab covers only the
  // client, not the frame.
  ui::Dialog d = newDialog({}, {200, 150});
  const ui::Rect r{30, 20, 50, 40};
  ui::addDrawing(d, 1, r);
  ui::setPicture(d, 1, solid(r.w, r.h, 255, 0, 0)); // red, A 0 as drawing into memory leaves it
  runScripted(d, nullptr, [&](ui::Dialog dlg) {
    const raster::BitmapBits shot = ui::script::grabClient(dlg);
    ASSERT_EQ(shot.Width(), 200);
    const std::array<int, 3> red{0, 0, 255};
    // The first two checks look at opposite corners inside r. The other three look at the first
    // pixels outside it: left of x, at column r.x + r.w, and at row r.y + r.h.
    EXPECT_EQ(pixel(shot, r.x, r.y), red);
    EXPECT_EQ(pixel(shot, r.x + r.w - 1, r.y + r.h - 1), red);
    EXPECT_NE(pixel(shot, r.x - 1, r.y), red);
    EXPECT_NE(pixel(shot, r.x + r.w, r.y + r.h - 1), red);
    EXPECT_NE(pixel(shot, r.x, r.y + r.h), red);
    ui::closeDialog(dlg);
  });
}

// Sunken and Stretch do not change the picture size, which comes from the control's rectangle:
// 4×3.
TEST_F(UiTest, DrawingControlGivesItsPictureBackByteForByte) {
  ui::Dialog d = newDialog();
  ui::addDrawing(d, 1, {0, 0, 4, 3}, ui::Sunken | ui::Stretch);
  const raster::BitmapBits start = ui::picture(d, 1);
  EXPECT_EQ(start.Width(), 4);
  EXPECT_EQ(start.Height(), 3);
  // 4 × 3 pixels × 4 bytes, every byte 0xFF.
  EXPECT_EQ(bytesOf(start), std::vector<std::uint8_t>(4 * 3 * 4, 0xFF)); // white at first

  std::vector<std::uint8_t> bytes;
  // 24 bytes are 3×2 pixels at 4 bytes each. The values run 0, 11, …, 253, so each byte differs
  // from the others and any reordering would show.
  for (int i = 0; i < 3 * 2 * 4; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 11));
  // The new picture is 3×2 while the control's starts at 4×3. The picture takes the size it is
  // given, not the control's.
  ui::setPicture(d, 1, ui::PictureRef(3, 2, bytes.data()));
  const raster::BitmapBits back = ui::picture(d, 1);
  EXPECT_EQ(back.Width(), 3);
  EXPECT_EQ(back.Height(), 2);
  EXPECT_EQ(bytesOf(back), bytes);
  ui::setPicture(d, 1, back); // a BitmapBits passes as it is
  EXPECT_EQ(ui::picture(d, 1), back);
  // A zero width here, and a null data pointer on the next call, are both refused. The 3×2 picture
  // set before stays.
  ui::setPicture(d, 1, ui::PictureRef(0, 5, bytes.data())); // impossible: ignored
  ui::setPicture(d, 1, ui::PictureRef(3, 2, nullptr));
  EXPECT_EQ(bytesOf(ui::picture(d, 1)), bytes);
  // Control 2 does not exist, so an empty bitmap comes back.
  EXPECT_TRUE(ui::picture(d, 2).Empty());
  ui::closeDialog(d);
}

// Mouse coordinates are relative to the control. It sits at 20,30, yet the Down reports 5,6.
TEST_F(UiTest, MouseOnADrawingControlInItsOwnPixels) {
  ui::Dialog d = newDialog();
  ui::addDrawing(d, 1, {20, 30, 100, 80}, ui::Sunken);
  Recorder rec;
  runScripted(d, rec.proc(), [](ui::Dialog dlg) {
    ui::user::mouse(dlg, 1, ui::MouseKind::Down, 5, 6);
    // An x of 150 lies past the control's width of 100. The message still carries id 1 and the
    // unclipped coordinate.
    ui::user::mouse(dlg, 1, ui::MouseKind::Move, 150, 7); // dragged beyond the control
    ui::user::mouse(dlg, 1, ui::MouseKind::Up, 150, 7);
    ui::user::mouse(dlg, 1, ui::MouseKind::Down, 1, 1, ui::MouseButton::Right);
    ui::closeDialog(dlg);
  });
  // Only Mouse messages, in the order they arrived. Any other kinds recorded during the run are
  // left out.
  const auto mice = rec.of(ui::Msg::Mouse);
  ASSERT_EQ(mice.size(), 4u);
  struct Expect {
    ui::MouseKind kind;
    ui::MouseButton button;
    int x, y;
  } expected[] = {{ui::MouseKind::Down, ui::MouseButton::Left, 5, 6},
                  {ui::MouseKind::Move, ui::MouseButton::Left, 150, 7},
                  {ui::MouseKind::Up, ui::MouseButton::Left, 150, 7},
                  {ui::MouseKind::Down, ui::MouseButton::Right, 1, 1}};
  // The three calls made without a button argument report Left. The last Down reports the Right
  // button it named.
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mice[i].id, 1);
    EXPECT_EQ(mice[i].mouse, expected[i].kind);
    EXPECT_EQ(mice[i].button, expected[i].button);
    EXPECT_EQ(mice[i].x, expected[i].x);
    EXPECT_EQ(mice[i].y, expected[i].y);
  }
}

// Only control 1 is registered at first. The refused drop on control 2 leaves no message, which is
// why only two drops are recorded.
TEST_F(UiTest, FilesDroppedOnARegisteredControl) {
  ui::Dialog d = newDialog();
  ui::addDrawing(d, 1, {0, 0, 100, 100});
  ui::addDrawing(d, 2, {100, 0, 100, 100});
  ui::acceptFileDrops(d, 1, true);
  Recorder rec;
  // A path containing a space and an upper-case extension must come back unchanged.
  const std::vector<std::string> files{"/tmp/one.png", "/tmp/with space/two.JPG"};
  runScripted(d, rec.proc(), [&](ui::Dialog dlg) {
    EXPECT_TRUE(ui::user::dropFiles(dlg, 1, files));
    EXPECT_FALSE(ui::user::dropFiles(dlg, 2, files)); // not registered, nor is the window
    ui::acceptFileDrops(dlg, true);
    // Id 0 stands for the dialog itself, which accepts drops once registered on the line above.
    EXPECT_TRUE(ui::user::dropFiles(dlg, 0, {files[0]}));
    ui::closeDialog(dlg);
  });
  const auto drops = rec.of(ui::Msg::DropFiles);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].id, 1);
  EXPECT_EQ(drops[0].paths, files);
  EXPECT_EQ(drops[1].id, 0);
  EXPECT_EQ(drops[1].paths, std::vector<std::string>{files[0]});
}

// Each control, and the window as id 0, has slots numbered 1 to 8, all starting at 0. Writes to
// slot 0 or slot 9 are dropped.
TEST_F(UiTest, UserSlotsStartAtZeroAndAreKeptApart) {
  ui::Dialog d = newDialog();
  ui::addButton(d, 1, "a", {0, 0, 10, 10});
  ui::addCheckBox(d, 2, "b", {0, 20, 10, 10});
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(ui::userSlot(d, 0, n), 0);
    EXPECT_EQ(ui::userSlot(d, 1, n), 0);
    EXPECT_EQ(ui::userSlot(d, 2, n), 0);
  }
  ui::setUserSlot(d, 1, 1, 4);
  ui::setUserSlot(d, 2, 1, -7);
  ui::setUserSlot(d, 0, 5, 17);
  // A value above 32 bits must survive, so a slot holds at least an intptr_t.
  ui::setUserSlot(d, 1, 8, static_cast<std::intptr_t>(1) << 40);
  ui::setUserSlot(d, 1, 9, 99); // no ninth slot
  ui::setUserSlot(d, 1, 0, 99);
  EXPECT_EQ(ui::userSlot(d, 1, 1), 4);
  EXPECT_EQ(ui::userSlot(d, 2, 1), -7);
  EXPECT_EQ(ui::userSlot(d, 0, 1), 0);
  EXPECT_EQ(ui::userSlot(d, 0, 5), 17);
  // windowSlot(d, n) reads the same storage as userSlot(d, 0, n).
  EXPECT_EQ(ui::windowSlot(d, 5), 17);
  EXPECT_EQ(ui::userSlot(d, 2, 5), 0);
  EXPECT_EQ(ui::userSlot(d, 1, 8), static_cast<std::intptr_t>(1) << 40);
  EXPECT_EQ(ui::userSlot(d, 1, 9), 0);
  // Slots belong to one dialog. The same control id in another dialog starts at 0.
  ui::Dialog other = newDialog();
  ui::addButton(other, 1, "a", {0, 0, 10, 10});
  EXPECT_EQ(ui::userSlot(other, 1, 1), 0);
  EXPECT_EQ(ui::userSlot(other, 0, 5), 0);
  ui::closeDialog(d);
  ui::closeDialog(other);
}

// An edit counts as edited from the user's typing until the program sets
// its text or clears the mark; other kinds never do.
TEST_F(UiTest, AnEditIsEditedFromTypingUntilItsTextIsSetOrTaken) {
  ui::Dialog d = newDialog();
  ui::addEdit(d, 1, "1", {10, 10, 80, 23});
  ui::addLabel(d, 2, "label", {10, 40, 80, 23});
  runScripted(d, nullptr, [](ui::Dialog dlg) {
    EXPECT_FALSE(ui::isEdited(dlg, 1));
    // Typing marks the edit even when the typed text equals what was already there.
    ASSERT_TRUE(ui::user::typeText(dlg, 1, "1")); // the same text, typed
    EXPECT_TRUE(ui::isEdited(dlg, 1));
    ui::setText(dlg, 1, "3");
    EXPECT_FALSE(ui::isEdited(dlg, 1));
    ASSERT_TRUE(ui::user::typeText(dlg, 1, "4"));
    // Clearing the mark leaves the typed text in place.
    ui::clearEdited(dlg, 1);
    EXPECT_FALSE(ui::isEdited(dlg, 1));
    EXPECT_EQ(ui::text(dlg, 1), "4");
    EXPECT_FALSE(ui::isEdited(dlg, 2));
    ui::clearEdited(dlg, 2); // no edit: nothing happens
    ui::closeDialog(dlg);
  });
}

TEST_F(UiTest, TextsOfLabelsStatusBarAndProgress) {
  ui::Dialog d = newDialog({}, {500, 300});
  // "&&" and "&" are stored and given back as they are, with no mnemonic processing applied to the
  // text.
  ui::addLabel(d, 1, "Save && &Load", {0, 0, 100, 20});
  // Several labels may share NoId, so both captions are added.
  ui::addLabel(d, ui::NoId, "caption", {0, 20, 100, 20});
  ui::addLabel(d, ui::NoId, "caption 2", {0, 40, 100, 20});
  ui::addStatusBar(d, 2);
  // The first part ends at x 300 and -1 runs to the right edge, giving two parts. Index 2 is
  // outside them, so its text is dropped and reads back "".
  ui::setStatusParts(d, 2, {300, -1});
  ui::addProgressBar(d, 3, {0, 60, 200, 20});
  ui::setBarColour(d, 3, ui::rgb(255, 0, 0));
  EXPECT_EQ(ui::text(d, 1), "Save && &Load"); // given back as set
  ui::setText(d, 1, "Ready");
  EXPECT_EQ(ui::text(d, 1), "Ready");
  ui::setStatusText(d, 2, 0, "first");
  ui::setStatusText(d, 2, 1, "second");
  ui::setStatusText(d, 2, 2, "none");
  EXPECT_EQ(ui::statusText(d, 2, 0), "first");
  EXPECT_EQ(ui::statusText(d, 2, 1), "second");
  EXPECT_EQ(ui::statusText(d, 2, 2), "");
  // The status bar spans the full client width along the bottom. After the resize it follows the
  // new size: 600 wide, ending at 400.
  const ui::Rect bar = ui::rect(d, 2);
  EXPECT_EQ(bar.x, 0);
  EXPECT_EQ(bar.w, 500);
  EXPECT_EQ(bar.y + bar.h, 300); // along the bottom
  ui::setClientSize(d, {600, 400});
  EXPECT_EQ(ui::rect(d, 2).w, 600);
  EXPECT_EQ(ui::rect(d, 2).y + ui::rect(d, 2).h, 400);
  // Positions from 0 to 100, ends included, read back exactly as set.
  for (int p : {0, 10, 20, 90, 100}) {
    ui::setProgress(d, 3, p);
    EXPECT_EQ(ui::position(d, 3), p);
  }
  ui::closeDialog(d);
}

TEST_F(UiTest, WindowCaptionPlaceAndSize) {
  // The owner is {}. The rectangle's x,y place the outer frame at 40,30, while its w,h give the
  // client size 320×200, as the checks below show.
  ui::Dialog d = ui::createDialog({}, "Quillmere Pro - No File", {40, 30, 320, 200}, ui::Resizable);
  EXPECT_EQ(ui::caption(d), "Quillmere Pro - No File");
  ui::setCaption(d, "Quillmere Pro - a.png");
  EXPECT_EQ(ui::caption(d), "Quillmere Pro - a.png");
  EXPECT_EQ(ui::clientSize(d), (ui::Size{320, 200}));
  EXPECT_EQ(ui::outerRect(d).x, 40);
  EXPECT_EQ(ui::outerRect(d).y, 30);
  ui::setIcon(d, solid(16, 16, 9, 9, 9, 255));
  Recorder rec;
  runScripted(d, rec.proc(), [](ui::Dialog dlg) {
    const ui::Rect outer = ui::outerRect(dlg);
    // The frame grows by 100×50 and the client grows by the same amount, to 420×250. The frame's
    // borders and caption keep their size.
    ui::setOuterRect(dlg, {outer.x + 5, outer.y, outer.w + 100, outer.h + 50});
    EXPECT_EQ(ui::outerRect(dlg).w, outer.w + 100);
    EXPECT_EQ(ui::clientSize(dlg), (ui::Size{420, 250}));
    // Lets the resize's Size message be delivered before the dialog closes. The last Size recorded
    // carries the new client size.
    ui::processEvents();
    ui::closeDialog(dlg);
  });
  const auto sizes = rec.of(ui::Msg::Size);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().width, 420);
  EXPECT_EQ(sizes.back().height, 250);
}
