// Opening pictures on the real main window: the open dialog through the menu,
// reloading recent entries, files dropped on the page preview, and the
// window state each leaves (caption, status, print controls, recent files,
// the Background Removal box).
#include "image_open_commands_fixture.h"

#include "image/loading/picture_decode.h"
#include "image/picture_builders.h"
#include "windows/image/loading/image_open_commands.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_menu.h"
#include "support/guarded_fifo.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

using namespace shell;
using imagetest::Fixture;
using imagetest::OpenCommandsTest;

namespace {

// A file that claims to be a PNG but holds no picture.
std::filesystem::path WriteCorruptPng(const std::filesystem::path& folder) {
  const auto path = folder / "broken.png";
  imagetest::WriteBytes(path, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3, 4, 5});
  return path;
}

} // namespace

TEST_F(OpenCommandsTest, OpenFromTheMenuLoadsAndOffersPrinting) {
  const auto picture = Copy("rgb3x2.png", "cat.png");
  RunMainWindow([&](ui::Dialog d) {
    EXPECT_FALSE(ui::isEnabled(d, PrintButton));
    ui::script::onNextFileDialog(picture.string());
    Menu(d, CmdOpenFile);

    ASSERT_EQ(ui::script::shownFileDialogs().size(), 1u);
    const auto& shown = ui::script::shownFileDialogs()[0];
    EXPECT_EQ(shown.options.title, "Select File");
    ASSERT_EQ(shown.options.filters.size(), 7u);
    // Every extension the loader takes is offered.
    EXPECT_EQ(shown.options.filters[0].patterns, "*.tif;*.tiff;*.psd;*.png;*.gif;*.jpg;*.jpeg;*.bmp");
    EXPECT_EQ(shown.options.filters[1].name, "Jpeg files  *.jpg *.jpeg");
    EXPECT_EQ(shown.options.filters[1].patterns, "*.jpg;*.jpeg");
    EXPECT_EQ(shown.options.filters[2].patterns, "*.tif;*.tiff");
    EXPECT_EQ(shown.options.folder, ""); // no recent file yet

    EXPECT_TRUE(image::ImageState().imageLoaded);
    EXPECT_EQ(image::ImageState().loadedWidthPx, 3);
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - cat.png");
    EXPECT_EQ(ui::text(d, StatusLabel), "<<<<<        Loaded        >>>>>");
    EXPECT_TRUE(ui::isEnabled(d, PrintButton));
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdPrint));
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdPrintBlankPage));
    EXPECT_EQ(ReadMostRecentFile(), picture.string());
    EXPECT_EQ(ui::menuItemText(d, CmdRecentFile1), RecentEntryText(picture.string()));
    EXPECT_EQ(ui::text(d, ZoomEdit), "100.0%");
    EXPECT_EQ(ReadUserSetting("Active", "Crop"), "0");
    EXPECT_TRUE(ui::script::shownMessages().empty());

    // The next dialog starts in the folder of the picture opened last.
    ui::script::onNextFileDialog("");
    Menu(d, CmdOpenFile);
    EXPECT_EQ(ui::script::shownFileDialogs().back().options.folder, picture.parent_path().string());
    EXPECT_TRUE(image::ImageState().imageLoaded); // a cancel keeps the picture
  });
}

TEST_F(OpenCommandsTest, CancelWithoutAPictureShowsCancelled) {
  RunMainWindow([&](ui::Dialog d) {
    ui::script::onNextFileDialog("");
    Menu(d, CmdOpenFile);
    EXPECT_EQ(ui::text(d, StatusLabel), "<<<<<       Cancelled      >>>>>");
    EXPECT_FALSE(image::ImageState().imageLoaded);
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - No File");
    EXPECT_FALSE(ui::isEnabled(d, PrintButton));
    EXPECT_FALSE(ui::isMenuItemEnabled(d, CmdPrint));
    EXPECT_FALSE(ui::isMenuItemEnabled(d, CmdPrintBlankPage));
  });
}

// The library's message, "Unsuitable file", and the previous picture with its
// own name in the caption, so a print is never titled after the broken file.
TEST_F(OpenCommandsTest, CorruptFileKeepsThePreviousPicture) {
  const auto good = Copy("rgb3x2.png", "good.png");
  const auto broken = WriteCorruptPng(folders.root());
  RunMainWindow([&](ui::Dialog d) {
    Open(d, good);
    const auto before = ui::picture(d, PreviewGraphic);
    Open(d, broken);
    ASSERT_EQ(ui::script::shownMessages().size(), 1u);
    const auto& box = ui::script::shownMessages()[0];
    EXPECT_FALSE(box.text.empty());
    EXPECT_EQ(box.caption, "Quillmere Pro");
    EXPECT_EQ(box.icon, ui::MsgIcon::Error);
    EXPECT_EQ(ui::text(d, StatusLabel), "<<<<<    Unsuitable file   >>>>>");
    EXPECT_TRUE(image::ImageState().imageLoaded);
    EXPECT_EQ(image::ImageState().imagePath, good.string());
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - good.png");
    EXPECT_EQ(ReadMostRecentFile(), good.string());
    EXPECT_TRUE(ui::isEnabled(d, PrintButton));
    EXPECT_EQ(ui::picture(d, PreviewGraphic), before);
  });
}

// A file that crashes the decoder: the window lives on with its picture,
// caption, recent list and preview, and says once what happened.
TEST_F(OpenCommandsTest, FileThatCrashesTheDecoderKeepsTheWindowAndPicture) {
  const auto good = Copy("rgb3x2.png", "good.png");
  const auto crash = Copy("rgb3x2.gif", "camera.gif");
  RunMainWindow([&](ui::Dialog d) {
    Open(d, good);
    const auto before = ui::picture(d, PreviewGraphic);
    const auto entries = Entries();
    const image::ScopedDecodeCrash crashes; // whatever the file, for sure
    Open(d, crash);
    ASSERT_EQ(ui::script::shownMessages().size(), 1u);
    EXPECT_EQ(ui::script::shownMessages()[0].text,
              "The picture could not be decoded: the file is damaged or not supported\ncamera.gif");
    EXPECT_EQ(ui::script::shownMessages()[0].icon, ui::MsgIcon::Error);
    EXPECT_EQ(ui::text(d, StatusLabel), "<<<<<    Unsuitable file   >>>>>");
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - good.png");
    EXPECT_EQ(image::ImageState().imagePath, good.string());
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(ui::picture(d, PreviewGraphic), before);
    ui::user::dropFiles(d, PreviewGraphic, {crash.string()});
    EXPECT_EQ(ui::script::shownMessages().size(), 2u);
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - good.png");
    EXPECT_EQ(Entries(), entries);
  });
}

// A recent file that is still there but now damaged keeps its entry,
// whichever entry is reopened, and the picture on screen stays.
class ReopenDamagedEntry : public OpenCommandsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReopenDamagedEntry, KeepsTheEntryAndThePicture) {
  const int command = GetParam();
  const image::ScopedDecodeTimeLimit limit(std::chrono::milliseconds(700));
  const auto other = Copy("rgb3x2.bmp", "other.bmp");
  const auto spoiled = folders.root() / "spoiled.png";
  const picturetest::Png png = picturetest::PngWithAncillaryChunks();
  imagetest::WriteBytes(spoiled, png.bytes);
  RunMainWindow([&](ui::Dialog d) {
    // Entry 1 is the picture on screen, entry 2 the file opened before it.
    Open(d, command == CmdRecentFile1 ? other : spoiled);
    Open(d, command == CmdRecentFile1 ? spoiled : other);
    // Cut after its chromaticity chunk, as a broken download leaves it.
    imagetest::WriteBytes(spoiled, {png.bytes.begin(), png.bytes.begin() + png.boundaries[1]});
    const auto before = ui::picture(d, PreviewGraphic);
    const auto caption = ui::caption(d);
    const auto entries = Entries();
    Menu(d, command);
    ASSERT_EQ(ui::script::shownMessages().size(), 1u);
    EXPECT_EQ(ui::script::shownMessages()[0].text,
              "The picture could not be decoded: the file is damaged or not supported\nspoiled.png");
    EXPECT_EQ(Entries(), entries);
    EXPECT_TRUE(image::ImageState().imageLoaded);
    EXPECT_EQ(ui::caption(d), caption);
    EXPECT_EQ(ui::picture(d, PreviewGraphic), before);
    EXPECT_TRUE(ui::isEnabled(d, PrintButton));
  });
}

INSTANTIATE_TEST_SUITE_P(RecentEntries, ReopenDamagedEntry, ::testing::Values(CmdRecentFile1, CmdRecentFile2));

TEST_F(OpenCommandsTest, CorruptFileWithoutAPictureLeavesNoFile) {
  const auto broken = WriteCorruptPng(folders.root());
  RunMainWindow([&](ui::Dialog d) {
    Open(d, broken);
    EXPECT_EQ(ui::script::shownMessages().size(), 1u);
    EXPECT_FALSE(image::ImageState().imageLoaded);
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - No File");
    EXPECT_FALSE(ui::isEnabled(d, PrintButton));
    EXPECT_EQ(ReadMostRecentFile(), "");
  });
}

// A recent entry that no longer loads leaves the list; the picture on screen
// is another file and stays, with its caption, fields and print controls.
TEST_F(OpenCommandsTest, ReopeningADeletedEntryRemovesItAndKeepsThePicture) {
  const auto first = Copy("rgb3x2.png", "first.png");
  const auto second = Copy("rgb3x2.bmp", "second.bmp");
  const auto third = Copy("rgb3x2.gif", "third.gif");
  RunMainWindow([&](ui::Dialog d) {
    for (const auto& p : {first, second, third}) Open(d, p);
    // Entries: third, second, first. Reopening entry 2 moves it to the front.
    Menu(d, CmdRecentFile2);
    EXPECT_EQ(Entries(), (std::vector<std::string>{second.string(), third.string(), first.string(), "", ""}));
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - second.bmp");
    EXPECT_EQ(image::ImageState().imagePath, second.string());

    ui::setText(d, XCopyEdit, "2");
    DrawPagePreview(d);
    const auto page = ui::picture(d, PreviewGraphic);
    std::vector<std::string> fields;
    for (int id : {XSizeEdit, YSizeEdit, DpiEdit, ZoomEdit, XCopyEdit, YCopyEdit}) fields.push_back(ui::text(d, id));
    std::filesystem::remove(first);
    Menu(d, CmdRecentFile3);
    EXPECT_EQ(Entries(), (std::vector<std::string>{second.string(), third.string(), "", "", ""}));
    EXPECT_FALSE(ui::hasMenuItem(d, CmdRecentFile3));
    EXPECT_EQ(ui::text(d, StatusLabel), "<<<<<        no file       >>>>>");
    EXPECT_EQ(ui::script::shownMessages().size(), 1u); // the library's, once
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - second.bmp");
    EXPECT_TRUE(image::ImageState().imageLoaded);
    EXPECT_EQ(image::ImageState().imagePath, second.string());
    EXPECT_TRUE(ui::isEnabled(d, PrintButton));
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdPrint));
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdPrintBlankPage));
    std::vector<std::string> after;
    for (int id : {XSizeEdit, YSizeEdit, DpiEdit, ZoomEdit, XCopyEdit, YCopyEdit}) after.push_back(ui::text(d, id));
    EXPECT_EQ(after, fields);
    EXPECT_EQ(ui::picture(d, PreviewGraphic), page);
  });
}

// A FIFO named like a picture never holds the window: Open, a drop, another
// recent entry and the reload of the picture on screen each give the read
// error at once.
TEST_F(OpenCommandsTest, AFifoNamedLikeAPictureNeverHoldsTheWindow) {
  const auto good = Copy("rgb3x2.png", "good.png");
  const auto older = Copy("rgb3x2.bmp", "older.bmp");
  RunMainWindow([&](ui::Dialog d) {
    Open(d, older);
    Open(d, good);
    std::filesystem::remove(older);
    const testsupport::GuardedFifo olderFifo(older);
    ASSERT_TRUE(olderFifo.made());
    const auto before = ui::picture(d, PreviewGraphic);
    const auto quickly = [&](const char* what, const std::function<void()>& action) {
      SCOPED_TRACE(what);
      const std::size_t shown = ui::script::shownMessages().size();
      const auto start = std::chrono::steady_clock::now();
      action();
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
      ASSERT_EQ(ui::script::shownMessages().size(), shown + 1);
      EXPECT_EQ(ui::script::shownMessages().back().text, "FILE READ ERROR ");
    };
    quickly("open", [&] { Open(d, older); });
    quickly("drop", [&] { ui::user::dropFiles(d, PreviewGraphic, {older.string()}); });
    EXPECT_EQ(image::ImageState().imagePath, good.string());
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - good.png");
    EXPECT_EQ(ui::picture(d, PreviewGraphic), before);
    quickly("recent entry", [&] { Menu(d, CmdRecentFile2); });
    EXPECT_EQ(image::ImageState().imagePath, good.string());

    std::filesystem::remove(good);
    const testsupport::GuardedFifo goodFifo(good);
    ASSERT_TRUE(goodFifo.made());
    quickly("reload", [&] { Menu(d, CmdRecentFile1); });
  });
}

// With nothing on screen a failed reopen still says so.
TEST_F(OpenCommandsTest, ReopeningADeletedEntryWithoutAPictureShowsNoFile) {
  const auto gone = folders.root() / "gone.png";
  WriteRecentFileRecord(1, (folders.root() / "kept.png").string());
  WriteRecentFileRecord(2, gone.string());
  RunMainWindow([&](ui::Dialog d) {
    const auto emptyPage = ui::picture(d, PreviewGraphic);
    Menu(d, CmdRecentFile2);
    EXPECT_EQ(Entries(), (std::vector<std::string>{(folders.root() / "kept.png").string(), "", "", "", ""}));
    EXPECT_EQ(ui::text(d, StatusLabel), "<<<<<        no file       >>>>>");
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - No File");
    EXPECT_FALSE(image::ImageState().imageLoaded);
    EXPECT_FALSE(ui::isEnabled(d, PrintButton));
    EXPECT_EQ(ui::picture(d, PreviewGraphic), emptyPage);
  });
}

TEST_F(OpenCommandsTest, ReloadingTheCurrentPictureAfterItWasDeleted) {
  const auto picture = Copy("rgb3x2.png", "gone.png");
  RunMainWindow([&](ui::Dialog d) {
    Open(d, picture);
    std::filesystem::remove(picture);
    Menu(d, CmdRecentFile1);
    EXPECT_EQ(ReadMostRecentFile(), "");
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - No File");
    EXPECT_FALSE(image::ImageState().imageLoaded);
  });
}

// The item shows 3 + "..." + 32 characters; the command works on the full path.
TEST_F(OpenCommandsTest, LongRecentPathIsShortenedAndReopens) {
  std::filesystem::path folder = folders.root();
  const std::size_t base = (folder / "a.png").string().size();
  ASSERT_LT(base, 43u - 2);
  // Pad the name so that the whole path is 43 characters.
  const std::string name = std::string(43 - base + 1, 'n') + ".png";
  const auto picture = folder / name;
  std::filesystem::copy_file(Fixture("rgb3x2.png"), picture);
  ASSERT_EQ(picture.string().size(), 43u);
  WriteRecentFileRecord(1, picture.string());
  RunMainWindow([&](ui::Dialog d) {
    const std::string full = picture.string();
    EXPECT_EQ(ui::menuItemText(d, CmdRecentFile1), full.substr(0, 3) + "..." + full.substr(43 - 32));
    Menu(d, CmdRecentFile1);
    EXPECT_TRUE(image::ImageState().imageLoaded);
    EXPECT_EQ(image::ImageState().imagePath, full);
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - " + name);
    EXPECT_EQ(ui::text(d, StatusLabel), "<<<<<        Loaded        >>>>>");
    EXPECT_TRUE(ui::isEnabled(d, PrintButton));
  });
}

TEST_F(OpenCommandsTest, DropsTakeTheFirstFileOfAnAllowedType) {
  const auto png = Copy("rgb3x2.png", "first.png");
  const auto bmp = Copy("rgb3x2.bmp", "second.bmp");
  const auto capitals = Copy("rgb3x2.png", "PHOTO.PNG");
  const auto jpeg = Copy("rgb3x2.jpg", "picture.jpeg");
  const auto target = Copy("rgb3x2.png", "target.png");
  const auto link = folders.root() / "shortcut.lnk";
  std::filesystem::create_symlink(target, link);
  RunMainWindow([&](ui::Dialog d) {
    ui::user::dropFiles(d, PreviewGraphic, {jpeg.string()});
    EXPECT_FALSE(image::ImageState().imageLoaded);
    EXPECT_EQ(ReadMostRecentFile(), "");
    EXPECT_TRUE(ui::script::shownMessages().empty());

    ui::user::dropFiles(d, PreviewGraphic, {png.string(), bmp.string()});
    EXPECT_EQ(image::ImageState().imagePath, png.string());
    EXPECT_EQ(Entries(), (std::vector<std::string>{png.string(), "", "", "", ""}));
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - first.png");
    EXPECT_EQ(ui::text(d, StatusLabel), "<<<<<        Loaded        >>>>>");
    EXPECT_TRUE(ui::isEnabled(d, PrintButton));
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdPrint));

    ui::user::dropFiles(d, PreviewGraphic, {capitals.string()});
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - PHOTO.PNG");

    ui::user::dropFiles(d, PreviewGraphic, {link.string()});
    EXPECT_EQ(ReadMostRecentFile(), target.string());
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - target.png");

    // Camera files with the four-letter extension, and a name holding "|".
    const auto tiff = Copy("rgb3x2.tif", "camera.tiff");
    ui::user::dropFiles(d, PreviewGraphic, {tiff.string()});
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - camera.tiff");
    const auto barred = Copy("rgb3x2.png", "a|b.png");
    ui::user::dropFiles(d, PreviewGraphic, {barred.string()});
    EXPECT_EQ(image::ImageState().imagePath, barred.string());
    EXPECT_EQ(ReadMostRecentFile(), barred.string());

    // A type the preview does not take changes nothing at all.
    ui::user::dropFiles(d, PreviewGraphic, {jpeg.string(), png.string()});
    EXPECT_EQ(ReadMostRecentFile(), barred.string());
    EXPECT_TRUE(ui::script::shownMessages().empty());
  });
}

TEST_F(OpenCommandsTest, BrokenDropShowsUnsuitableAndKeepsThePicture) {
  const auto png = Copy("rgb3x2.png", "kept.png");
  const auto broken = WriteCorruptPng(folders.root());
  RunMainWindow([&](ui::Dialog d) {
    ui::user::dropFiles(d, PreviewGraphic, {png.string()});
    ui::user::dropFiles(d, PreviewGraphic, {broken.string()});
    EXPECT_EQ(ui::text(d, StatusLabel), "<<<<<    Unsuitable file   >>>>>");
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - kept.png");
    EXPECT_EQ(image::ImageState().imagePath, png.string());
    EXPECT_EQ(ReadMostRecentFile(), png.string());
  });
}

// With no process to be had (a per-user process limit), no picture can be
// read at all: each way of opening one says so once, in words of its own,
// and leaves the window as it was: the picture and its preview, caption,
// status line, copy counts, recent files, Flip and the background request.
TEST_F(OpenCommandsTest, ADecodeThatCannotStartLeavesTheWindowAsItWas) {
  const auto good = Copy("rgb3x2.png", "good.png");
  const auto other = Copy("rgb3x2.bmp", "other.bmp");
  RunMainWindow([&](ui::Dialog d) {
    Open(d, other);
    Open(d, good);
    ui::setText(d, XCopyEdit, "2");
    ui::setText(d, YCopyEdit, "3");
    WriteUserSetting("Active", "Crop", "1");
    DrawPagePreview(d);
    struct Shown {
      std::string caption, status, across, down, crop;
      std::vector<std::string> entries;
      std::intptr_t removal;
      bool flip, printable;
      raster::BitmapBits preview;
      std::string path;
    };
    const auto shown = [&] {
      return Shown{ui::caption(d), ui::text(d, StatusLabel), ui::text(d, XCopyEdit), ui::text(d, YCopyEdit),
                   ReadUserSetting("Active", "Crop"), Entries(), ui::windowSlot(d, BackgroundRemovalRequestedSlot),
                   ui::isChecked(d, FlipCheck), ui::isEnabled(d, PrintButton), ui::picture(d, PreviewGraphic),
                   image::ImageState().imagePath};
    };
    const auto expectSame = [](const Shown& a, const Shown& b) {
      EXPECT_EQ(a.caption, b.caption);
      EXPECT_EQ(a.status, b.status);
      EXPECT_EQ(a.across, b.across);
      EXPECT_EQ(a.down, b.down);
      EXPECT_EQ(a.crop, b.crop);
      EXPECT_EQ(a.entries, b.entries);
      EXPECT_EQ(a.removal, b.removal);
      EXPECT_EQ(a.flip, b.flip);
      EXPECT_EQ(a.printable, b.printable);
      EXPECT_TRUE(a.preview == b.preview);
      EXPECT_EQ(a.path, b.path);
    };
    ui::setWindowSlot(d, BackgroundRemovalRequestedSlot, 1);
    const Shown before = shown();
    ASSERT_EQ(before.status, "<<<<<        Loaded        >>>>>");
    const image::ScopedDecodeStartFailure noProcess;
    const std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"open", [&] { Open(d, other); }},
        {"drop", [&] { ui::user::dropFiles(d, PreviewGraphic, {other.string()}); }},
        {"recent entry 2", [&] { Menu(d, CmdRecentFile2); }},
        {"recent entry 1", [&] { Menu(d, CmdRecentFile1); }},
        {"flip", [&] { ASSERT_TRUE(ui::user::click(d, FlipCheck)); }},
    };
    for (const auto& [way, act] : ways) {
      SCOPED_TRACE(way);
      const std::size_t earlier = ui::script::shownMessages().size();
      ui::setWindowSlot(d, BackgroundRemovalRequestedSlot, 1);
      act();
      ASSERT_EQ(ui::script::shownMessages().size(), earlier + 1);
      const auto& box = ui::script::shownMessages().back();
      const std::string name = way == "recent entry 1" || way == "flip" ? "good.png" : "other.bmp";
      EXPECT_EQ(box.text, "The picture cannot be opened now: no process could be started to read it. Close some "
                          "programs and try again.\n" + name);
      EXPECT_EQ(box.icon, ui::MsgIcon::Error);
      expectSame(shown(), before);
      EXPECT_TRUE(image::ImageState().imageLoaded);
    }
  });
}

// Offered only for a picture without transparency, unchecked and not
// requested after every drop or reload. The open dialog leaves the box
// offered as it was, and unchecked as the picture it opened comes.
TEST_F(OpenCommandsTest, BackgroundRemovalBoxFollowsTransparency) {
  const auto opaque = Copy("rgb3x2.png", "opaque.png");
  const auto clear = Copy("rgba3x2.png", "clear.png");
  RunMainWindow([&](ui::Dialog d) {
    const auto requestRemoval = [d] {
      ui::setChecked(d, BackgroundRemovalCheck, true);
      ui::setWindowSlot(d, BackgroundRemovalRequestedSlot, 1);
    };
    requestRemoval();
    ui::user::dropFiles(d, PreviewGraphic, {opaque.string()});
    EXPECT_TRUE(ui::isEnabled(d, BackgroundRemovalCheck));
    EXPECT_FALSE(ui::isChecked(d, BackgroundRemovalCheck));
    EXPECT_EQ(ui::windowSlot(d, BackgroundRemovalRequestedSlot), 0);
    EXPECT_EQ(ui::userSlot(d, BackgroundRemovalCheck, ImageOpaqueFlagSlot), 1);

    ui::user::dropFiles(d, PreviewGraphic, {clear.string()});
    EXPECT_FALSE(ui::isEnabled(d, BackgroundRemovalCheck));
    EXPECT_EQ(ui::userSlot(d, BackgroundRemovalCheck, ImageOpaqueFlagSlot), 0);

    Menu(d, CmdRecentFile2); // the opaque picture again
    EXPECT_TRUE(ui::isEnabled(d, BackgroundRemovalCheck));
    requestRemoval();
    Menu(d, CmdRecentFile1);
    EXPECT_TRUE(ui::isEnabled(d, BackgroundRemovalCheck));
    EXPECT_FALSE(ui::isChecked(d, BackgroundRemovalCheck));
    EXPECT_EQ(ui::windowSlot(d, BackgroundRemovalRequestedSlot), 0);

    requestRemoval();
    Open(d, clear); // the open dialog sets the flag but does not offer the box anew
    EXPECT_EQ(ui::userSlot(d, BackgroundRemovalCheck, ImageOpaqueFlagSlot), 0);
    EXPECT_TRUE(ui::isEnabled(d, BackgroundRemovalCheck));
    EXPECT_FALSE(ui::isChecked(d, BackgroundRemovalCheck));
    EXPECT_EQ(ui::windowSlot(d, BackgroundRemovalRequestedSlot), 0);
  });
}
