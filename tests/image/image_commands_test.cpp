/*
 * Tests how dropped file names are filtered, joined and resolved. These cover accepted picture
 * extensions, symlink shortcuts that are followed or dropped, joining names with "|", and taking
 * the first name back out even when a real file name contains a bar.
 */
#include "image/loading/image_commands.h"
#include "image_test_support.h"

#include <gtest/gtest.h>

using namespace image;

namespace {

TEST(DroppedFiles, OnlyThePictureExtensionsInAnyCase) {
  for (const char* ok : {"a.tif", "PHOTO.PNG", "x.Psd", "y.gif", "/d.jpg/z.jpg", "b.BMP", "scan.tiff", "S.TIFF"})
    EXPECT_TRUE(IsDroppableImageName(ok)) << ok;
  // The extension must end the name exactly, so "jpeg", a trailing ".txt" and an extension found
  // only in a folder part are all refused.
  for (const char* no : {"a.jpeg", "a.png.txt", "png", "/x.png/readme", ""})
    EXPECT_FALSE(IsDroppableImageName(no)) << no;
}

TEST(DroppedFiles, FirstNameAndShortcutsResolved) {
  testsupport::TempFolders folders;
  const auto target = folders.root() / "picture.png";
  std::filesystem::copy_file(imagetest::Fixture("rgb3x2.png"), target);
  const auto link = folders.root() / "shortcut.png.lnk";
  std::filesystem::create_symlink(target, link);
  const auto dangling = folders.root() / "gone.lnk";
  std::filesystem::create_symlink(folders.root() / "nothing.png", dangling);

  const std::string joined = JoinDroppedNames({link, "/tmp/second.bmp", dangling});
  // The dangling shortcut is left out of the joined text, while the shortcut to an existing file
  // is replaced by its target.
  EXPECT_EQ(joined, target.string() + "|/tmp/second.bmp");
  EXPECT_EQ(FirstDroppedName(joined), target.string());
  EXPECT_EQ(FirstDroppedName("only.png"), "only.png");
  EXPECT_EQ(FirstDroppedName(""), "");

  EXPECT_EQ(ResolveShortcut(link, 1), target.string());
  // Here only the second argument 1 resolves the link, and 2 gives an empty result.
  EXPECT_EQ(ResolveShortcut(link, 2), "");
  EXPECT_EQ(ResolveShortcut(dangling, 1), "");
  EXPECT_EQ(ResolveShortcut(target, 1), ""); // not a shortcut
}

// "|" joins the dropped names but may also be part of one.
TEST(DroppedFiles, NameWithABarIsTakenWholeWhenItExists) {
  testsupport::TempFolders folders;
  const auto barred = folders.root() / "left|right.png";
  std::filesystem::copy_file(imagetest::Fixture("rgb3x2.png"), barred);
  const auto second = folders.root() / "second.png";
  EXPECT_EQ(FirstDroppedFile({barred, second}), barred.string());
  const auto link = folders.root() / "to|bar.lnk";
  std::filesystem::create_symlink(barred, link);
  EXPECT_EQ(FirstDroppedFile({link}), barred.string());
  // A name with "|" that is no file is cut as before.
  EXPECT_EQ(FirstDroppedFile({folders.root() / "no|such.png", second}), (folders.root() / "no").string());
  // Only the first dropped name is taken, even if a later one exists.
  EXPECT_EQ(FirstDroppedFile({second, barred}), second.string());
  EXPECT_EQ(FirstDroppedFile({}), "");
}

} // namespace
