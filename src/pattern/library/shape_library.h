// The shape library file "shape.lib": fixed-size ShapeRecords one after
// another, no header; record n (from 1) at byte (n - 1) x 32,252. These
// routines take the file's path and plain values and never show anything;
// shape_library_commands.h holds the versions that read the path from the
// settings and report to the user.
//
// Outside input: the file may be short, long, truncated mid-record or
// junk. The record count comes from the file size (rounded to the nearest
// whole record, halves to even); a partial last record reads with zeros
// past the end. A file holding a record that is not sound (see
// IsSoundShapeRecord) or more than kMaxLibraryRecords records is DAMAGED and
// is read as holding no records at all.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pattern/library/shape_record.h"

namespace pattern {

// Far above the 200 shapes the dialogs handle; a bigger file is not a
// library.
inline constexpr int kMaxLibraryRecords = 10000;
inline constexpr int kLibraryEditPositions = 200;
// Older versions kept no more of a shape name in the settings.
inline constexpr std::size_t kOldShapeNameUnits = 24;

enum class LibraryStatus {
  kOk,      // read (an empty library included)
  kMissing, // no file, or it cannot be opened: no records
  kDamaged, // refused as a whole: no records
  kNoSuchShape, // FindShapeRecord only: records, but none of the name asked for
};

// Records in a file of `fileBytes` bytes (rounded, halves to even).
std::int64_t ShapeRecordCount(std::uintmax_t fileBytes);

// The working library: [Active] "Shape Library" (empty path when unset).
std::filesystem::path ShapeLibraryPath();

struct ShapeNameList {
  std::vector<std::string> names;
  LibraryStatus status = LibraryStatus::kOk;
};

// Names for the Pattern Print Setup shape box: each record's name trimmed
// and lower-cased with its first character upper-cased; empty names are
// skipped. File order (the box sorts).
ShapeNameList ListShapeNames(const std::filesystem::path& library);

// Names for Library Edit: every record's 40-character name field exactly
// as stored (padding blanks kept), records 1 to the count.
ShapeNameList ListStoredShapeNames(const std::filesystem::path& library);

// The first record whose lookup key equals `name`; failing that, when
// `name` is 24 characters long (older versions stored no more), the one
// record whose key begins with it. Without either `record` is left alone
// and the result is kNoSuchShape. A library with no records (missing,
// empty or damaged) sets `name` to "" and leaves `record` alone.
LibraryStatus FindShapeRecord(const std::filesystem::path& library, ShapeRecord& record, std::string& name);

enum class StoreOutcome {
  kAppended, // written as the new last record
  kReplaced, // written over the record of the same name
  kKept,     // the same name was there and the replace was declined
  kFailed,   // a file error: errorNumber says which
  kDamaged,  // the library is damaged; nothing was written
};
struct StoreResult {
  StoreOutcome outcome = StoreOutcome::kFailed;
  int errorNumber = 0;
};

// File error numbers shown in the messages.
inline constexpr int kErrorDeviceIo = 57;
inline constexpr int kErrorDiskFull = 61;
inline constexpr int kErrorPermissionDenied = 70;
inline constexpr int kErrorPathAccess = 75;
inline constexpr int kErrorPathNotFound = 76;

// The number for an errno value.
int LibraryErrorNumber(int error);

// Stores `shape` under its name field: over the first record whose lookup
// key matches (when confirmReplace() says yes), else appended. A missing
// file is created.
StoreResult StoreShape(const std::filesystem::path& library, const ShapeRecord& shape,
                       const std::function<bool()>& confirmReplace);

struct RemoveResult {
  bool rewritten = false; // the file was rewritten
  int errorNumber = 0;    // non-zero: a file error; the file is as it was
};

// Removes records 1 to 200 whose trimmed name equals one of `names`
// (trimmed, case sensitive) or is empty, and compacts the file. Records
// beyond 200 are kept after the others. The file is replaced as a whole
// (new file, then rename), so a failure never leaves it half written; a
// library that may be written in a folder that refuses that is rewritten
// in place. With no record left it holds the 10-byte line "Clean up" CR
// LF. Nothing happens when `names` is empty.
RemoveResult RemoveShapes(const std::filesystem::path& library, const std::vector<std::string>& names);

// Library Edit's marks: positions 1 to 200 (index 0 unused), 0 = not
// marked, 2 = marked for removal. Created empty at start-up.
using RemovalMarks = std::array<int, kLibraryEditPositions + 1>;
RemovalMarks& ShapeRemovalMarks();

// The names to remove: for each position 1..200 marked above 1 whose list
// text (listTexts[position - 1]) contains "** ", that text without its first
// three characters.
std::vector<std::string> CollectMarkedNames(const RemovalMarks& marks, const std::vector<std::string>& listTexts);

} // namespace pattern
