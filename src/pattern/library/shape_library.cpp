#include "pattern/library/shape_library.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_rewrite.h"
#include "platform/number_forms.h"
#include "platform/regular_file.h"
#include "platform/text_encoding.h"
#include "shell/settings/settings_storage.h"

namespace pattern {

namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

int ErrorNumberOf(int error) {
  return LibraryErrorNumber(error);
}

} // namespace

int LibraryErrorNumber(int error) {
  switch (error) {
  case ENOENT: return kErrorPathNotFound;
  case EACCES:
  case EPERM:
  case EROFS: return kErrorPermissionDenied;
  case ENOSPC: return kErrorDiskFull;
  case EIO: return kErrorDeviceIo;
  default: return kErrorPathAccess;
  }
}

namespace {

// Walks every record of the file once, handing each to `visit`. The
// status tells whether the records seen are to be believed.
LibraryStatus ScanLibrary(const fs::path& library, const std::function<void(std::int64_t, const ShapeRecord&)>& visit) {
  // A FIFO or device in the library's place reads as no library at all.
  platform::RegularFile file;
  if (library.empty() || file.Open(library) != platform::RegularFile::Opened::Ok) return LibraryStatus::kMissing;
  const std::int64_t count = ShapeRecordCount(file.size());
  if (count > kMaxLibraryRecords) return LibraryStatus::kDamaged;
  std::vector<std::uint8_t> bytes(kShapeRecordBytes);
  auto record = std::make_unique<ShapeRecord>();
  std::uint64_t at = 0;
  for (std::int64_t n = 1; n <= count; ++n) {
    const long long read = file.ReadAt(at, reinterpret_cast<char*>(bytes.data()), bytes.size());
    if (read < 0) return LibraryStatus::kMissing;
    const auto got = static_cast<std::size_t>(read);
    at += got;
    // The last record may be cut short: the rest reads as zero.
    *record = DecodeShapeRecord(std::span<const std::uint8_t>(bytes.data(), got));
    if (!IsSoundShapeRecord(*record)) return LibraryStatus::kDamaged;
    visit(n, *record);
  }
  return LibraryStatus::kOk;
}

std::string ListForm(const ShapeRecord& record) { return CapitalisedShapeText(TrimmedShapeName(record)); }

bool WriteAll(std::FILE* f, const void* data, std::size_t n) { return std::fwrite(data, 1, n, f) == n; }

// A library its owner may not write is read-only, for root as well (the
// same rule as the settings files): that is what the user meant by it. A
// link is judged by its target, which is what gets written. 0 when it may
// be written (or does not exist yet).
int ReadOnlyError(const fs::path& library) {
  struct stat st {};
  if (::stat(library.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  if ((st.st_mode & S_IWUSR) == 0) return kErrorPermissionDenied;
  if (::access(library.c_str(), W_OK) != 0) return ErrorNumberOf(errno);
  return 0;
}

} // namespace

std::int64_t ShapeRecordCount(std::uintmax_t fileBytes) {
  return static_cast<std::int64_t>(
      platform::RoundHalfEven(static_cast<double>(fileBytes) / static_cast<double>(kShapeRecordBytes)));
}

fs::path ShapeLibraryPath() { return fs::path(shell::ReadUserSetting("Active", "Shape Library")); }

ShapeNameList ListShapeNames(const fs::path& library) {
  ShapeNameList list;
  list.status = ScanLibrary(library, [&](std::int64_t, const ShapeRecord& r) {
    std::string name = ListForm(r);
    if (!name.empty()) list.names.push_back(std::move(name));
  });
  if (list.status != LibraryStatus::kOk) list.names.clear();
  return list;
}

ShapeNameList ListStoredShapeNames(const fs::path& library) {
  ShapeNameList list;
  list.status = ScanLibrary(library, [&](std::int64_t, const ShapeRecord& r) { list.names.push_back(StoredShapeName(r)); });
  if (list.status != LibraryStatus::kOk) list.names.clear();
  return list;
}

LibraryStatus FindShapeRecord(const fs::path& library, ShapeRecord& record, std::string& name) {
  auto found = std::make_unique<ShapeRecord>();
  auto prefixed = std::make_unique<ShapeRecord>();
  bool matched = false;
  int prefixMatches = 0;
  std::int64_t seen = 0;
  // Names were once stored cut to 24 characters: such a text still names
  // the one shape it begins.
  const bool oldCut = platform::Utf8ToUtf16(name).size() == kOldShapeNameUnits;
  const LibraryStatus status = ScanLibrary(library, [&](std::int64_t n, const ShapeRecord& r) {
    seen = n;
    if (matched) return;
    const std::string key = ShapeLookupKey(r);
    if (key == name) {
      *found = r;
      matched = true;
    } else if (oldCut && key.size() > name.size() && key.compare(0, name.size(), name) == 0 && ++prefixMatches == 1) {
      *prefixed = r;
    }
  });
  if (status != LibraryStatus::kOk || seen == 0) {
    name.clear();
    return status;
  }
  if (matched) {
    record = *found;
  } else if (prefixMatches == 1) {
    record = *prefixed;
  } else {
    return LibraryStatus::kNoSuchShape;
  }
  return status;
}

StoreResult StoreShape(const fs::path& library, const ShapeRecord& shape, const std::function<bool()>& confirmReplace) {
  if (library.empty()) return {StoreOutcome::kFailed, kErrorPathAccess};
  const std::string key = ShapeLookupKey(shape);
  std::int64_t count = 0, match = 0;
  const LibraryStatus status = ScanLibrary(library, [&](std::int64_t n, const ShapeRecord& r) {
    count = n;
    if (match == 0 && ShapeLookupKey(r) == key) match = n;
  });
  if (status == LibraryStatus::kDamaged) return {StoreOutcome::kDamaged, 0};
  if (const int readOnly = ReadOnlyError(library)) return {StoreOutcome::kFailed, readOnly};
  std::error_code ec;
  if (status == LibraryStatus::kMissing && fs::exists(library, ec)) {
    return {StoreOutcome::kFailed, fs::is_directory(library, ec) ? kErrorPathAccess : kErrorPermissionDenied};
  }
  std::int64_t target = count + 1;
  StoreOutcome outcome = StoreOutcome::kAppended;
  if (match != 0) {
    if (!confirmReplace || !confirmReplace()) return {StoreOutcome::kKept, 0};
    target = match;
    outcome = StoreOutcome::kReplaced;
  }
  errno = 0;
  File file(std::fopen(library.c_str(), "r+b"));
  if (!file && errno == ENOENT) file.reset(std::fopen(library.c_str(), "w+b"));
  if (!file) return {StoreOutcome::kFailed, ErrorNumberOf(errno)};
  // A save after a failed import holds the result code as its count: it
  // is stored as the empty shape it is.
  auto stored = std::make_unique<ShapeRecord>(shape);
  stored->polygonCount = std::max(0, stored->polygonCount);
  const ShapeRecordBytes bytes = EncodeShapeRecord(*stored);
  const off_t at = static_cast<off_t>((target - 1) * static_cast<std::int64_t>(kShapeRecordBytes));
  errno = 0;
  if (fseeko(file.get(), at, SEEK_SET) != 0 || !WriteAll(file.get(), bytes.data(), bytes.size()) ||
      std::fflush(file.get()) != 0) {
    const int error = errno;
    return {StoreOutcome::kFailed, error != 0 ? ErrorNumberOf(error) : kErrorDeviceIo};
  }
  std::FILE* raw = file.release();
  if (std::fclose(raw) != 0) return {StoreOutcome::kFailed, ErrorNumberOf(errno)};
  return {outcome, 0};
}

RemovalMarks& ShapeRemovalMarks() {
  static RemovalMarks marks{};
  return marks;
}

std::vector<std::string> CollectMarkedNames(const RemovalMarks& marks, const std::vector<std::string>& listTexts) {
  std::vector<std::string> names;
  for (int position = 1; position <= kLibraryEditPositions; ++position) {
    if (marks[position] <= 1 || static_cast<std::size_t>(position) > listTexts.size()) continue;
    const std::string& text = listTexts[position - 1];
    if (text.find("** ") != std::string::npos) names.push_back(text.substr(3));
  }
  return names;
}

namespace {

bool NameIsListed(const std::string& trimmed, const std::vector<std::string>& names) {
  if (trimmed.empty()) return true; // an all-blank name goes too
  for (const std::string& n : names) {
    if (TrimBlanks(n) == trimmed) return true;
  }
  return false;
}

} // namespace

RemoveResult RemoveShapes(const fs::path& library, const std::vector<std::string>& names) {
  if (names.empty()) return {};
  {
    std::error_code ec;
    if (!fs::is_regular_file(library, ec)) return {false, kErrorPathNotFound};
  }
  if (const int readOnly = ReadOnlyError(library)) return {false, readOnly};
  // Read it through once first, so a damaged file is never rewritten.
  const LibraryStatus before = ScanLibrary(library, [](std::int64_t, const ShapeRecord&) {});
  if (before == LibraryStatus::kMissing) return {false, kErrorPermissionDenied};
  if (before == LibraryStatus::kDamaged) return {};
  // The kept records are read and written record by record, so only ever
  // at or before the place being read: that holds in place too.
  bool readFailed = false;
  const auto writeKept = [&](int fd) {
    int error = 0;
    std::int64_t kept = 0;
    const LibraryStatus status = ScanLibrary(library, [&](std::int64_t n, const ShapeRecord& r) {
      // Records beyond what Library Edit can show stay as they are.
      const bool drop = n <= kLibraryEditPositions && (IsEmptyShapeSlot(r) || NameIsListed(TrimmedShapeName(r), names));
      if (drop || error != 0) return;
      const ShapeRecordBytes bytes = EncodeShapeRecord(r);
      error = platform::WriteAllBytes(fd, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      ++kept;
    });
    readFailed = error == 0 && status != LibraryStatus::kOk;
    if (readFailed) return EIO;
    if (error == 0 && kept == 0) error = platform::WriteAllBytes(fd, "Clean up\r\n");
    return error;
  };
  const int error = platform::RewriteFile(library, writeKept);
  if (error != 0) return {false, readFailed ? kErrorDeviceIo : ErrorNumberOf(error)};
  return {true, 0};
}

} // namespace pattern
