// The shape library file: record layout, record count, listing, look-up,
// store (append / replace), removal with compaction, and damaged files.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "pattern/library/shape_library.h"
#include "shape_fixtures.h"
#include "support/guarded_fifo.h"
#include "support/temp_folders.h"
#include "support/unprivileged.h"

#include <sys/stat.h>

using namespace pattern;
using patterntest::ReadBytes;
using patterntest::Square;
using patterntest::WriteBytes;
using patterntest::WriteLibrary;

namespace {

// Each test gets its own temporary folders and a library path inside the per-user folder.
class ShapeLibraryTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
  std::filesystem::path lib = folders.user() / "shape.lib";
  // The per-user folder is made first, because storing into a missing folder fails with
  // kErrorPathNotFound.
  void SetUp() override { std::filesystem::create_directories(folders.user()); }

  // Answers the replace question. It returns the same answer every time and, when asked is given,
  // counts how often the question was put.
  static std::function<bool()> Answer(bool yes, int* asked = nullptr) {
    return [yes, asked] {
      if (asked) ++*asked;
      return yes;
    };
  }
  // The raw 40-unit names of every record, empty slots included.
  std::vector<std::string> Stored() { return ListStoredShapeNames(lib).names; }
  // Every entry beside the library. Used to show that a rewrite leaves no temporary file behind.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(lib.parent_path())) names.push_back(e.path().filename());
    return names;
  }
};

// Reads a little-endian 32-bit word. The top byte is widened to uint32_t first, because a byte of
// 0x80 or more promoted to int and shifted by 24 would overflow int.
std::uint32_t Le32(const ShapeRecordBytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

} // namespace

TEST(ShapeRecordLayout, FieldsSitAtTheirOffsetsAndRoundTrip) {
  ShapeRecord r = patterntest::MakeShape("Star", {{{0, 0}, {0.5f, 1}, {1, 0}}, {{0.25f, 0.25f}, {0.75f, 0.75f}}},
                                         {kShapeBlack, kShapeWhite});
  r.rowGapFactor45 = 0.2f;
  r.rowGapFactor0 = -0.5f;
  // Layout as checked here: the polygon count at 0, then the name as 40 little-endian 16-bit units
  // from 4 to 83, the two row gap factors at 84 and 88, polygons of 1604 bytes each (a count and
  // 200 two-float nodes) from 92, and fill colours from 32172.
  const ShapeRecordBytes b = EncodeShapeRecord(r);
  EXPECT_EQ(Le32(b, 0), 2u);
  EXPECT_EQ(b[4], 'S');
  EXPECT_EQ(b[5], 0);
  // 'r' is name unit 3, at 4 + 3 * 2.
  EXPECT_EQ(b[10], 'r');
  EXPECT_EQ(b[12], ' '); // blank padded to 40 units
  EXPECT_EQ(b[82], ' ');
  EXPECT_EQ(std::bit_cast<float>(Le32(b, 84)), 0.2f);
  EXPECT_EQ(std::bit_cast<float>(Le32(b, 88)), -0.5f);
  EXPECT_EQ(Le32(b, 92), 3u);                                     // polygon 1 node count
  EXPECT_EQ(std::bit_cast<float>(Le32(b, 92 + 4 + 8)), 0.5f);     // node 2 x
  EXPECT_EQ(Le32(b, 92 + 1604), 2u);                              // polygon 2 node count
  // The first two fill colours, black then white, as passed to MakeShape.
  EXPECT_EQ(Le32(b, 32172), 0u);
  EXPECT_EQ(Le32(b, 32176), 0xFFFFFFu);

  // Decoding then re-encoding reproduces every byte. The stored name keeps its blank padding,
  // while the look-up key is trimmed and lower-cased.
  const ShapeRecord back = DecodeShapeRecord(b);
  EXPECT_EQ(EncodeShapeRecord(back), b);
  EXPECT_EQ(StoredShapeName(back), "Star" + std::string(36, ' '));
  EXPECT_EQ(ShapeLookupKey(back), "star");
}

TEST(ShapeRecordLayout, NamesAreCutToFortyUnitsAndLowerCasedBeyondAscii) {
  ShapeRecord r;
  // A name of 45 units is cut to 40.
  SetShapeName(r, std::string(45, 'x'));
  EXPECT_EQ(StoredShapeName(r), std::string(40, 'x'));
  SetShapeName(r, std::string(39, 'a') + "\xF0\x9F\x98\x80"); // a pair would straddle the end
  EXPECT_EQ(StoredShapeName(r), std::string(39, 'a') + " ");
  SetShapeName(r, "  \xC3\x84pfel Kuchen ");
  // The key drops the outer blanks and lower-cases Ä to ä as well as the ASCII letters.
  EXPECT_EQ(ShapeLookupKey(r), "\xC3\xA4pfel kuchen");
  // A value-initialised record counts as an empty slot, and its name reads as empty rather than as
  // 40 blanks.
  EXPECT_TRUE(IsEmptyShapeSlot(ShapeRecord{}));
  EXPECT_EQ(StoredShapeName(ShapeRecord{}), "");
}

// The cases fit records of 32252 bytes, with the quotient rounded half to even. 16126 bytes is
// exactly half a record and gives 0, 48378 is one and a half and gives 2, and 80630 is two and a
// half and gives 2.
TEST(ShapeRecordCount, RoundsTheFileSizeToWholeRecordsHalvesToEven) {
  const struct {
    std::uintmax_t bytes;
    std::int64_t records;
  } cases[] = {{0, 0}, {10, 0}, {16126, 0}, {16127, 1}, {32252, 1}, {48377, 1}, {48378, 2}, {80630, 2}, {80631, 3}};
  for (const auto& c : cases) EXPECT_EQ(ShapeRecordCount(c.bytes), c.records) << c.bytes;
}

TEST_F(ShapeLibraryTest, StoreAppendsCreatesTheFileAndReplacesOnlyWhenConfirmed) {
  // Each new name is appended, and the first store creates the file.
  EXPECT_EQ(StoreShape(lib, Square("Dots"), Answer(true)).outcome, StoreOutcome::kAppended);
  EXPECT_EQ(StoreShape(lib, Square("Waves"), Answer(true)).outcome, StoreOutcome::kAppended);
  EXPECT_EQ(std::filesystem::file_size(lib), 2 * kShapeRecordBytes);

  // Same name in another case: asked, and declined leaves the file alone.
  const auto before = ReadBytes(lib);
  int asked = 0;
  ShapeRecord other = patterntest::MakeShape("DOTS", {{{0, 0}, {2, 0}, {2, 1}}});
  EXPECT_EQ(StoreShape(lib, other, Answer(false, &asked)).outcome, StoreOutcome::kKept);
  // The name match ignores case, and the question is put exactly once.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ReadBytes(lib), before);

  // Confirmed: written in place of record 1.
  EXPECT_EQ(StoreShape(lib, other, Answer(true)).outcome, StoreOutcome::kReplaced);
  // The matching record is overwritten, so the size stays at two records and the new node count of
  // 3 reads back.
  EXPECT_EQ(std::filesystem::file_size(lib), 2 * kShapeRecordBytes);
  ShapeRecord found;
  std::string key = "dots";
  FindShapeRecord(lib, found, key);
  EXPECT_EQ(TrimmedShapeName(found), "DOTS");
  EXPECT_EQ(found.polygons[0].nodeCount, 3);
}

TEST_F(ShapeLibraryTest, ListsNamesForTheShapeBoxAndForLibraryEdit) {
  // Square with an empty name encodes 40 blanks, unlike the value-initialised ShapeRecord{} beside
  // it.
  ShapeRecord blank = Square("");
  WriteLibrary(lib, {Square("  hEART shape "), ShapeRecord{}, blank, Square("Zig_zag")});
  // ListShapeNames trims each name, capitalises the first letter, lower-cases the rest, and skips
  // both the empty slot and the blank name. ListStoredShapeNames returns all four records as
  // stored.
  EXPECT_EQ(ListShapeNames(lib).names, (std::vector<std::string>{"Heart shape", "Zig_zag"}));
  const auto stored = ListStoredShapeNames(lib).names;
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[0], "  hEART shape" + std::string(27, ' '));
  EXPECT_EQ(stored[1], "");
  EXPECT_EQ(stored[2], std::string(40, ' '));
}

// The shape box takes the first character to upper case by the rule that
// takes the rest to lower case: Latin-1 letters as well as ASCII ones.
TEST_F(ShapeLibraryTest, TheShapeBoxCapitalisesLatinOneNamesAsItLowersThem) {
  const struct {
    const char* stored;
    const char* listed;
  } cases[] = {
      {"\xC3\x89" "CLAIR", "\xC3\x89" "clair"},        // ÉCLAIR -> Éclair
      {"\xC3\xA9toile", "\xC3\x89toile"},              // étoile -> Étoile
      {"\xC3\x86ON", "\xC3\x86on"},                    // ÆON -> Æon
      {"\xC3\xBE" "ORN", "\xC3\x9E" "orn"},            // þORN -> Þorn, the last pair
      {"\xC3\x9F" "ALL", "\xC3\x9F" "all"},            // sharp s has no capital here
      {"\xC3\xBF" "ES", "\xC3\xBF" "es"},              // nor y with diaeresis
      {"\xC3\xB7" "DIV", "\xC3\xB7" "div"},            // the division sign is no letter
      {"\xC3\x97" "MUL", "\xC3\x97" "mul"},            // the multiplication sign neither
      {"zIG", "Zig"},
      {"9LIVES", "9lives"},
  };
  for (const auto& c : cases) {
    // The library is rewritten for each case, so it holds just that one name.
    WriteLibrary(lib, {Square(c.stored)});
    EXPECT_EQ(ListShapeNames(lib).names, std::vector<std::string>{c.listed}) << c.stored;
  }
}

TEST_F(ShapeLibraryTest, FindTakesTheWholeNameOrAnOldTwentyFourCharacterCut) {
  // Heart_shape_outline_thin_a and _b share the 24-character cut heart_shape_outline_thin.
  // Twin_24_characters_long_ is itself 24 characters long and is also the cut of the name before
  // it.
  WriteLibrary(lib, {Square("One"), patterntest::MakeShape("Two", {{{0, 0}, {3, 0}, {3, 1}}}),
                     Square("Heart_shape_outline_thin_a"), Square("Heart_shape_outline_thin_b"),
                     Square("Zebra_stripes_wide_and_narrow"), Square("Twin_24_characters_long_x"),
                     Square("Twin_24_characters_long_"), Square("Three")});
  const struct {
    const char* name;
    const char* found; // null: no such shape
  } cases[] = {
      {"two", "Two"},
      {"zebra_stripes_wide_and_narrow", "Zebra_stripes_wide_and_narrow"},
      {"zebra_stripes_wide_and_n", "Zebra_stripes_wide_and_narrow"}, // the old cut of one name
      {"zebra_stripes_wide_and_", nullptr},                           // 23 characters: no cut
      {"heart_shape_outline_thin", nullptr},                          // the cut of two names
      {"twin_24_characters_long_", "Twin_24_characters_long_"},       // a whole name beats a cut
      {"a name longer than twenty-four", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh record named kept, so a failed look-up can be seen to leave
    // the record untouched.
    auto r = std::make_unique<ShapeRecord>(Square("kept"));
    std::string name = c.name;
    EXPECT_EQ(FindShapeRecord(lib, *r, name), c.found ? LibraryStatus::kOk : LibraryStatus::kNoSuchShape);
    // The typed name stays as given, whether or not a shape is found.
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(TrimmedShapeName(*r), c.found ? c.found : "kept");
  }
  ShapeRecord r;
  std::string name;

  // Neither an empty file nor the five bytes of "Clean" round to a whole record, so nothing is
  // found: the name is cleared and the record is left as it was.
  for (const auto& empty : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'C', 'l', 'e', 'a', 'n'}}) {
    WriteBytes(lib, empty);
    name = "one";
    r = Square("kept");
    FindShapeRecord(lib, r, name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(TrimmedShapeName(r), "kept");
  }
  name = "one";
  // A missing library reports kMissing and also clears the name.
  EXPECT_EQ(FindShapeRecord(folders.root() / "none.lib", r, name), LibraryStatus::kMissing);
  EXPECT_EQ(name, "");
}

TEST_F(ShapeLibraryTest, RemovalDropsMarkedBlankAndEmptyRecordsAndCompacts) {
  WriteLibrary(lib, {Square("Alpha"), ShapeRecord{}, Square("Beta"), Square(" "), Square("Gamma"), Square("alpha")});
  // Trailing blanks in the given name do not stop it matching Alpha.
  const RemoveResult result = RemoveShapes(lib, {"Alpha   "});
  EXPECT_TRUE(result.rewritten);
  EXPECT_EQ(result.errorNumber, 0);
  // Case matters: "alpha" stays; the empty slot and the all-blank name go.
  EXPECT_EQ(ListShapeNames(lib).names, (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));
  // Three of the six records remain, written back to back.
  EXPECT_EQ(std::filesystem::file_size(lib), 3 * kShapeRecordBytes);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"shape.lib"}); // no temporary file left

  const auto before = ReadBytes(lib);
  // An empty list rewrites nothing.
  EXPECT_FALSE(RemoveShapes(lib, {}).rewritten);
  EXPECT_EQ(ReadBytes(lib), before);
}

TEST_F(ShapeLibraryTest, RemovingEveryShapeLeavesTheCleanUpLineAndTheNextStoreIsRecordOne) {
  WriteLibrary(lib, {Square("Alpha"), Square("Beta")});
  // Removing the last shapes writes a text line in place of the records. Its 10 bytes round to no
  // record, so the listing is empty yet kOk.
  EXPECT_TRUE(RemoveShapes(lib, {"Alpha", "Beta"}).rewritten);
  const auto bytes = ReadBytes(lib);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Clean up\r\n");
  EXPECT_TRUE(ListShapeNames(lib).names.empty());
  EXPECT_EQ(ListShapeNames(lib).status, LibraryStatus::kOk);

  // The store lands at record one, over the line, so the file ends exactly one record long.
  EXPECT_EQ(StoreShape(lib, Square("Fresh"), Answer(true)).outcome, StoreOutcome::kAppended);
  EXPECT_EQ(std::filesystem::file_size(lib), kShapeRecordBytes);
  EXPECT_EQ(ListShapeNames(lib).names, std::vector<std::string>{"Fresh"});
}

TEST_F(ShapeLibraryTest, RecordsBeyondTwoHundredSurviveARemoval) {
  std::vector<ShapeRecord> records;
  // Names S1 to S203 sit at indices 0 to 202.
  for (int i = 1; i <= 203; ++i) records.push_back(Square("S" + std::to_string(i)));
  records[201] = ShapeRecord{}; // record 202: an empty slot out of Library Edit's reach
  WriteLibrary(lib, records);
  // After indices 0 and 199 go, the empty slot at old index 201 is kept rather than dropped, and
  // ends at index 199 between S201 and S203.
  ASSERT_TRUE(RemoveShapes(lib, {"S1", "S200"}).rewritten);
  const auto names = Stored();
  ASSERT_EQ(names.size(), 201u);
  EXPECT_EQ(TrimBlanks(names[0]), "S2");
  EXPECT_EQ(TrimBlanks(names[197]), "S199");
  EXPECT_EQ(TrimBlanks(names[198]), "S201");
  EXPECT_EQ(names[199], "");
  EXPECT_EQ(TrimBlanks(names[200]), "S203");
}

TEST_F(ShapeLibraryTest, FileErrorsComeBackAsNumbers) {
  const auto folder = folders.root() / "a folder";
  std::filesystem::create_directories(folder);
  // A folder given as the library path is refused with kErrorPathAccess.
  EXPECT_EQ(StoreShape(folder, Square("X"), Answer(true)).errorNumber, kErrorPathAccess);
  const StoreResult noFolder = StoreShape(folders.root() / "no such folder" / "shape.lib", Square("X"), Answer(true));
  EXPECT_EQ(noFolder.outcome, StoreOutcome::kFailed);
  EXPECT_EQ(noFolder.errorNumber, kErrorPathNotFound);
  // An empty path fails as well; its error number is not checked.
  EXPECT_EQ(StoreShape({}, Square("X"), Answer(true)).outcome, StoreOutcome::kFailed);
  EXPECT_EQ(RemoveShapes(folders.root() / "none.lib", {"X"}).errorNumber, kErrorPathNotFound);
}

// A library its owner may not write is left as it is by store and
// removal, also when the tests run as root (who could write it).
TEST_F(ShapeLibraryTest, AReadOnlyLibraryIsNeverWritten) {
  WriteLibrary(lib, {Square("Alpha"), Square("Beta")});
  const auto before = ReadBytes(lib);
  namespace fs = std::filesystem;
  // Read-only for everyone, so both an append and a replace meet the refusal.
  fs::permissions(lib, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int asked = 0;
  const StoreResult appended = StoreShape(lib, Square("Gamma"), Answer(true, &asked));
  EXPECT_EQ(appended.outcome, StoreOutcome::kFailed);
  EXPECT_EQ(appended.errorNumber, kErrorPermissionDenied);
  EXPECT_EQ(StoreShape(lib, Square("alpha"), Answer(true, &asked)).errorNumber, kErrorPermissionDenied);
  EXPECT_EQ(asked, 0); // refused before the question
  const RemoveResult removed = RemoveShapes(lib, {"Alpha"});
  EXPECT_FALSE(removed.rewritten);
  EXPECT_EQ(removed.errorNumber, kErrorPermissionDenied);
  EXPECT_EQ(ReadBytes(lib), before);
  // The file's mode is still read-only afterwards.
  EXPECT_EQ(fs::status(lib).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // No temporary file was left beside the library.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"shape.lib"});
}

// A library reached through a link is rewritten where the link points: the
// link stays a link and the target keeps its permissions.
TEST_F(ShapeLibraryTest, ALinkedLibraryIsRewrittenAtItsTarget) {
  namespace fs = std::filesystem;
  const fs::path target = folders.root() / "shared" / "shapes.lib";
  fs::create_directories(target.parent_path());
  WriteLibrary(target, {Square("Alpha"), Square("Beta")});
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(target, mode);
  // lib becomes a symbolic link to the target in another folder.
  fs::create_symlink(target, lib);
  const RemoveResult removed = RemoveShapes(lib, {"Alpha"});
  EXPECT_TRUE(removed.rewritten);
  EXPECT_EQ(removed.errorNumber, 0);
  EXPECT_TRUE(fs::is_symlink(lib));
  EXPECT_EQ(ListShapeNames(target).names, std::vector<std::string>{"Beta"});
  // The mode set on the target before the rewrite is unchanged.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, mode);
  // Storing through the link appends to the target as well.
  EXPECT_EQ(StoreShape(lib, Square("Gamma"), Answer(true)).outcome, StoreOutcome::kAppended);
  EXPECT_TRUE(fs::is_symlink(lib));
  EXPECT_EQ(ListShapeNames(target).names, (std::vector<std::string>{"Beta", "Gamma"}));
}

// The shared layout: a library every user may write in a folder that takes
// no new files. Removal rewrites the file itself, as storing does.
TEST_F(ShapeLibraryTest, RemovalInAFolderThatRefusesNewFilesRewritesTheLibraryInPlace) {
  namespace fs = std::filesystem;
  const fs::path folder = folders.root() / "shared";
  fs::create_directories(folder);
  const fs::path shared = folder / "shape.lib";
  WriteLibrary(shared, {Square("Alpha"), Square("Beta"), Square("Gamma")});
  ::chmod(shared.c_str(), 0666);
  ::chmod(folder.c_str(), 0555);
  // The inode is taken before any removal, so the same file can later be shown to be rewritten
  // rather than replaced by a new one.
  struct stat before {};
  ::stat(shared.c_str(), &before);
  // Runs the removal as an unprivileged user and folds the result into one number: 0 when
  // rewritten, otherwise the error number, or 1 when no error number was set.
  const auto removeAsUser = [&](std::vector<std::string> names) {
    return testsupport::RunUnprivileged([&] {
      const RemoveResult r = RemoveShapes(shared, names);
      return r.rewritten ? 0 : r.errorNumber != 0 ? r.errorNumber : 1;
    });
  };
  // If the unprivileged user cannot write the library at all, the folder gets its mode back and
  // the test is skipped.
  if (testsupport::RunUnprivileged([&] { return ::access(shared.c_str(), W_OK) == 0 ? 0 : 1; }) != 0) {
    ::chmod(folder.c_str(), 0755);
    GTEST_SKIP() << "the temporary folder cannot be reached without root's rights";
  }

  EXPECT_EQ(removeAsUser({"Beta"}), 0);
  EXPECT_EQ(ListShapeNames(shared).names, (std::vector<std::string>{"Alpha", "Gamma"}));
  EXPECT_EQ(fs::file_size(shared), 2 * kShapeRecordBytes);
  // Removing the remaining two shapes leaves the clean-up line in the same file.
  EXPECT_EQ(removeAsUser({"Alpha", "Gamma"}), 0);
  const auto bytes = ReadBytes(shared);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Clean up\r\n");
  ::chmod(folder.c_str(), 0755);
  struct stat after {};
  ::stat(shared.c_str(), &after);
  // Same inode and mode 0666 show the library was written in place; the folder still holds only
  // that one entry.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0666u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Damaged files: each refused as a whole, and never written to.
TEST_F(ShapeLibraryTest, DamagedFilesReadAsNoRecordsAndAreNotWritten) {
  // Each damaged file starts with a good record, so the refusal comes from the second record alone
  // and still covers the whole file.
  const auto good = EncodeShapeRecord(Square("Good"));
  // Two good records, with 4 bytes at the given offset of the second overwritten by memcpy in the
  // machine's byte order.
  auto withPatch = [&](std::size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> b(good.begin(), good.end());
    b.insert(b.end(), good.begin(), good.end());
    std::memcpy(b.data() + kShapeRecordBytes + at, &value, 4);
    return b;
  };
  std::vector<std::uint8_t> junk(3 * kShapeRecordBytes);
  // The fixed seed gives the same junk bytes on every run. Each byte is the top byte of the next
  // linear congruential step.
  std::uint32_t seed = 12345;
  for (auto& byte : junk) byte = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
  // 21 polygons and 201 nodes are one past what the layout holds. Offset 96 is the first node's x
  // of polygon 1, and 84 is the first row gap factor.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"junk", junk},
      {"polygon count 21", withPatch(0, 21)},
      {"polygon count -6", withPatch(0, 0xFFFFFFFAu)},
      {"node count 201", withPatch(92, 201)},
      {"NaN coordinate", withPatch(96, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()))},
      {"infinite row factor", withPatch(84, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity()))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every reader and writer is tried on the same bytes, and the file is compared byte for byte
    // at the end.
    WriteBytes(lib, c.bytes);
    EXPECT_EQ(ListShapeNames(lib).status, LibraryStatus::kDamaged);
    EXPECT_TRUE(ListShapeNames(lib).names.empty());
    EXPECT_TRUE(Stored().empty());
    ShapeRecord r = Square("kept");
    std::string name = "good";
    EXPECT_EQ(FindShapeRecord(lib, r, name), LibraryStatus::kDamaged);
    // A damaged file clears the typed name, as an empty or missing one does.
    EXPECT_EQ(name, "");
    EXPECT_EQ(StoreShape(lib, Square("New"), Answer(true)).outcome, StoreOutcome::kDamaged);
    EXPECT_FALSE(RemoveShapes(lib, {"Good"}).rewritten);
    EXPECT_EQ(ReadBytes(lib), c.bytes);
  }
}

TEST_F(ShapeLibraryTest, AFailedImportSavedAnywayIsAnEmptyShape) {
  ShapeRecord failed = Square("Oops");
  // A negative polygon count, as left by a failed conversion, is stored and reads back as 0
  // polygons.
  failed.polygonCount = -1;
  EXPECT_EQ(StoreShape(lib, failed, Answer(true)).outcome, StoreOutcome::kAppended);
  ShapeRecord back;
  std::string name = "oops";
  EXPECT_EQ(FindShapeRecord(lib, back, name), LibraryStatus::kOk);
  EXPECT_EQ(back.polygonCount, 0);
  // One written with its code by another program still reads.
  failed.polygonCount = -3;
  // A record carrying -3 written directly still lists, while -6 in the damaged-file cases is
  // refused.
  WriteLibrary(lib, {failed, Square("Next")});
  EXPECT_EQ(ListShapeNames(lib).names, (std::vector<std::string>{"Oops", "Next"}));
}

TEST_F(ShapeLibraryTest, TruncatedAndOversizedFiles) {
  // Half a record and one byte: counts as one record, the rest read as zero.
  const auto good = EncodeShapeRecord(Square("Cut"));
  // 16127 bytes round up to one record. The bytes past the end read as zero, and the name in the
  // first half survives.
  WriteBytes(lib, std::vector<std::uint8_t>(good.begin(), good.begin() + kShapeRecordBytes / 2 + 1));
  EXPECT_EQ(ListShapeNames(lib).names, std::vector<std::string>{"Cut"});

  // More records than any library holds: refused before anything is read.
  { std::ofstream(lib, std::ios::trunc); }
  // The file only gains length, filled with zero bytes, one record over kMaxLibraryRecords.
  std::filesystem::resize_file(lib, static_cast<std::uintmax_t>(kMaxLibraryRecords + 1) * kShapeRecordBytes);
  EXPECT_EQ(ListShapeNames(lib).status, LibraryStatus::kDamaged);
}

TEST(ShapeRemovalMarks, CollectsMarkedListTextsWithoutTheirMarker) {
  // Marks are indexed from 1 against texts indexed from 0: mark 1 is Alpha, 2 Beta, 3 Gamma and 4
  // Delta.
  RemovalMarks marks{};
  marks[1] = 2;
  marks[2] = 1; // not a removal mark
  marks[3] = 2;
  marks[4] = 2;
  const std::vector<std::string> texts = {"** Alpha", "** Beta", "Gamma", "** Delta  "};
  // Gamma, marked 2 but without the "** " prefix, is left out, and Delta keeps its trailing
  // blanks.
  EXPECT_EQ(CollectMarkedNames(marks, texts), (std::vector<std::string>{"Alpha", "Delta  "}));
  marks[200] = 2; // beyond the list: ignored
  EXPECT_EQ(CollectMarkedNames(marks, texts).size(), 2u);
}

// A FIFO, a link to one or a folder in the library's place is no library,
// told at once: none of the readers or writers waits for a FIFO's writer.
TEST_F(ShapeLibraryTest, WhatIsNotARegularFileIsNoLibraryAtOnce) {
  const testsupport::NotRegularFiles paths(folders.root(), "shape.lib");
  ASSERT_TRUE(paths.made());
  // Each path is checked against every call, and the whole round must finish within one second.
  for (const auto& library : paths.paths()) {
    SCOPED_TRACE(library.string());
    const bool folder = std::filesystem::is_directory(library);
    const auto took = testsupport::TimeOf([&] {
      EXPECT_EQ(ListShapeNames(library).status, LibraryStatus::kMissing);
      EXPECT_EQ(ListStoredShapeNames(library).status, LibraryStatus::kMissing);
      ShapeRecord record = Square("Kept");
      std::string name = "Kept";
      EXPECT_EQ(FindShapeRecord(library, record, name), LibraryStatus::kMissing);
      const StoreResult stored = StoreShape(library, Square("New"), Answer(true));
      EXPECT_EQ(stored.outcome, StoreOutcome::kFailed);
      // Storing into a folder reports kErrorPathAccess and into the other paths
      // kErrorPermissionDenied; removal reports every one of them as not found.
      EXPECT_EQ(stored.errorNumber, folder ? kErrorPathAccess : kErrorPermissionDenied);
      EXPECT_EQ(RemoveShapes(library, {"New"}).errorNumber, kErrorPathNotFound);
    });
    EXPECT_LT(took, std::chrono::seconds(1));
  }
}

// The library swapped for a FIFO between any check and the open is still
// never waited on.
TEST_F(ShapeLibraryTest, ALibrarySwappedForAFifoIsNeverWaitedOn) {
  const auto file = folders.root() / "real.lib";
  WriteLibrary(file, {Square("Dots")});
  const auto library = folders.root() / "shape.lib";
  const testsupport::SwappingPath swapping(library, file);
  // Each of 200 listings must return within a second. Only a kOk result is checked for its
  // contents, since other statuses depend on what the path is at that moment.
  for (int i = 0; i < 200; ++i) {
    const auto took = testsupport::TimeOf([&] {
      const ShapeNameList list = ListShapeNames(library);
      if (list.status == LibraryStatus::kOk) {
        EXPECT_EQ(list.names, std::vector<std::string>{"Dots"});
      }
    });
    ASSERT_LT(took, std::chrono::seconds(1)) << "call " << i;
  }
}
