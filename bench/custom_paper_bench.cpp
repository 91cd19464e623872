// Time to delete one custom paper among 4,000 stored records, and to list
// the names of 4,000 records. Prints its figures; asserts nothing. Settings
// go to a temporary folder.
#include "shell/page_setup/custom_paper.h"
#include "shell/settings/settings_storage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace shell;

namespace {

constexpr int kRecords = 4000;

// Builds every edit in memory and writes them in one WriteUserSettings call: a Number key of 4000
// plus keys Custom1 to Custom4000, each a formatted record named "Paper i".
void StoreRecords() {
  std::vector<platform::IniEdit> edits{{"Papers", "Number", std::to_string(kRecords)}};
  for (int i = 1; i <= kRecords; ++i) {
    const CustomPaperRecord r{"Paper " + std::to_string(i), 283.5, 567, "0", 0, 0, 0, 0};
    edits.push_back({"Papers", "Custom" + std::to_string(i), FormatCustomPaperRecord(r)});
  }
  WriteUserSettings(edits);
}

// Runs f once and returns the elapsed seconds from the steady clock, which wall-clock changes
// cannot move.
template <typename F> double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
  // The process id in the folder name keeps two runs at once from sharing one settings file.
  const auto folder = std::filesystem::temp_directory_path() / ("qlm-bench-papers-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  setenv("QLM_USER_DATA_DIR", folder.c_str(), 1);
  StoreRecords();
  std::size_t listed = 0;
  // The listing runs before any deletion, so it sees all 4000 records.
  const double list = Seconds([&] { listed = CustomPaperNames("Pro9420WT").size(); });
  const double first = Seconds([] { DeleteCustomPaper("Paper 1"); });
  // "Paper 1" is already gone here, so this delete runs over 3999 records, which is why the third
  // line prints kRecords - 1.
  const double last = Seconds([] { DeleteCustomPaper("Paper 4000"); });
  std::printf("list %zu names of %d records: %.3f s\n", listed, kRecords, list);
  std::printf("delete the first of %d records: %.3f s\n", kRecords, first);
  std::printf("delete the last of %d records: %.3f s\n", kRecords - 1, last);
  std::filesystem::remove_all(folder);
  return 0;
}
