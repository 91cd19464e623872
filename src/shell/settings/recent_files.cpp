#include "shell/settings/recent_files.h"

#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/number_forms.h"
#include "platform/program_folders.h"
#include "platform/regular_file.h"
#include "platform/text_encoding.h"

namespace shell {

namespace {

constexpr int kRecordUnits = 501; // the digit and 500 characters
constexpr int kRecordBytes = kRecordUnits * 2;
constexpr std::size_t kEntryUnits = 256; // a path passes through the list cut to this

std::u16string Pad(std::u16string text, std::size_t units) {
  text.resize(units, u' ');
  return text;
}

std::string TrimTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return TrimTrailingBlanks(std::string(s));
}

// Cut to a number of UTF-16 code units without splitting a surrogate pair.
std::string CutUnits(std::string_view utf8, std::size_t units) {
  std::u16string u = platform::Utf8ToUtf16(utf8);
  if (u.size() > units) {
    u.resize(units);
    if (!u.empty() && u.back() >= 0xD800 && u.back() <= 0xDBFF) u.pop_back();
  }
  return platform::Utf16ToUtf8(u);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Record n of the file's bytes: the digit is skipped, the 500 characters
// lose their trailing blanks; a short file gives what it holds. A NUL ends
// the text, as it ends a C string: a file zeroed by a crash or a disk check
// holds no names, and a name followed by NULs is that name.
std::string RecordText(std::string_view bytes, int n) {
  const std::size_t at = static_cast<std::size_t>(n - 1) * kRecordBytes + 2;
  if (at >= bytes.size()) return {};
  std::string text = platform::Utf16LeToUtf8(bytes.substr(at, 1000));
  // UTF-8 holds a zero byte only for U+0000.
  if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return TrimTrailingBlanks(std::move(text));
}

// The list the menu is built from and the recent-file commands open: read
// from the file once, then changed here and written through to the file. A
// file that cannot be written (read only, full disk) then never hands a
// command another path than the item it chose shows.
struct ListInMemory {
  std::filesystem::path file; // the file it was read from
  RecentFiles list;
  bool read = false;
};

ListInMemory& Held() {
  static ListInMemory held;
  return held;
}

// The six records and nothing past them: a huge file named like it would
// otherwise be read whole at start-up. Opened as a regular file only, since a
// FIFO named like it would hold start-up.
std::string ReadRecordBytes(const std::filesystem::path& file) {
  platform::RegularFile opened;
  std::vector<std::uint8_t> bytes;
  if (opened.Open(file) != platform::RegularFile::Opened::Ok || !opened.ReadStart(6 * kRecordBytes, bytes)) return {};
  return std::string(bytes.begin(), bytes.end());
}

RecentFiles ReadListFromFile(const std::filesystem::path& file) {
  const std::string bytes = ReadRecordBytes(file);
  RecentFiles list;
  for (int n = 1; n <= 6; ++n) list[n - 1] = CutUnits(RecordText(bytes, n), kEntryUnits);
  return list;
}

// The list in memory; read from the file when none was read from it yet
// (the per-user folder is another one, as in the tests).
const RecentFiles& CurrentList() {
  ListInMemory& held = Held();
  const auto file = RecentFilesFile();
  if (!held.read || held.file != file) {
    held.list = ReadListFromFile(file);
    held.file = file;
    held.read = true;
  }
  return held.list;
}

void HoldList(const RecentFiles& list) {
  ListInMemory& held = Held();
  held.file = RecentFilesFile();
  held.list = list;
  held.read = true;
}

} // namespace

std::filesystem::path RecentFilesFile() { return platform::UserDataFolder() / "Lastfile.exini"; }

void WriteRecentFileRecord(int n, std::string_view text) {
  if (n < 1 || n > 6) return;
  const auto file = RecentFilesFile();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    std::ofstream create(file, std::ios::binary);
    const std::string blanks = platform::Utf8ToUtf16Le(std::string(3006, ' '));
    create.write(blanks.data(), static_cast<std::streamsize>(blanks.size()));
    if (!create) return; // an unwritable folder leaves things as they were
  }
  std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
  if (!io) return;
  std::u16string record = u"0";
  record[0] = static_cast<char16_t>(u'0' + n);
  std::u16string body = platform::Utf8ToUtf16(text);
  body = Pad(body, 500);
  record += body;
  const std::string bytes = platform::Utf8ToUtf16Le(platform::Utf16ToUtf8(record));
  io.seekp(static_cast<std::streamoff>(n - 1) * kRecordBytes);
  io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

RecentFiles ReadRecentFiles() {
  const RecentFiles list = ReadListFromFile(RecentFilesFile());
  HoldList(list);
  return list;
}

std::string ReadRecentFileEntry(std::string_view entryNumber) {
  const double n = platform::RoundHalfEven(platform::LeadingNumber(entryNumber));
  if (n == 0) return CurrentList()[5];
  if (!(n >= 1 && n <= 6)) return {};
  return CurrentList()[static_cast<std::size_t>(n) - 1];
}

std::string ReadMostRecentFile() { return CurrentList()[0]; }

void WriteRecentFiles(const RecentFiles& list) {
  for (int n = 1; n <= 5; ++n) WriteRecentFileRecord(n, TrimBlanks(list[n - 1]));
  WriteRecentFileRecord(6, FolderOf(TrimBlanks(list[0])));
}

int FindRecentEntry(std::string_view path) {
  const std::string stored = TrimBlanks(CutUnits(path, kEntryUnits));
  if (stored.empty()) return 0;
  const RecentFiles& list = CurrentList();
  for (int n = 1; n <= 5; ++n)
    if (TrimBlanks(list[n - 1]) == stored) return n;
  return 0;
}

RecentFiles UpdateRecentFiles(std::string_view argument) {
  RecentFiles list;
  for (int n = 1; n <= 5; ++n) list[n - 1] = TrimBlanks(CurrentList()[n - 1]);
  const double number = platform::RoundHalfEven(platform::LeadingNumber(argument));
  if (number != 0) {
    if (number >= 1 && number <= 5) {
      for (int k = static_cast<int>(number); k < 5; ++k) list[k - 1] = list[k];
      list[4].clear();
    }
  } else if (const std::string path = TrimBlanks(CutUnits(argument, kEntryUnits)); !path.empty()) {
    // The same file moves to the front; a different file that merely
    // contains this path is a different file and stays where it is. The
    // path is compared as it will be stored: without surrounding blanks.
    int found = 0;
    for (int k = 1; k <= 5 && !found; ++k)
      if (list[k - 1] == path) found = k;
    if (found != 1) {
      for (int k = found ? found : 5; k > 1; --k) list[k - 1] = list[k - 2];
      list[0] = path;
    }
  }
  list[5] = FolderOf(list[0]);
  // The list stands whether or not the file takes it.
  HoldList(list);
  WriteRecentFiles(list);
  return list;
}

} // namespace shell
