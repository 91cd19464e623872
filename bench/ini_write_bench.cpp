// Time to write 1,000 / 10,000 / 100,000 keys of one section in one call:
// into a new file (every key added) and again over that file (every key
// set). Prints its figures; asserts nothing. Files go to a temporary folder.
//
//   bench_ini_write_bench [largest count]
#include "platform/ini_file.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::vector<platform::IniEdit> Records(int count, const char* value) {
  std::vector<platform::IniEdit> edits;
  edits.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i)
    edits.push_back({"Papers", "Custom" + std::to_string(i), "Paper " + std::to_string(i) + value});
  return edits;
}

template <typename F> double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  const auto folder = std::filesystem::temp_directory_path() / ("qlm-bench-ini-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::printf("%10s %14s %14s\n", "keys", "added", "set again");
  for (int count = 1000; count <= largest; count *= 10) {
    const auto file = folder / ("papers-" + std::to_string(count) + ".ini");
    const auto added = Records(count, ",283.5,567,0,0,0,0,0");
    const auto again = Records(count, ",567,283.5,0,0,0,0,0");
    int rc = 0;
    const double add = Seconds([&] { rc |= platform::IniWriteValues(file, added); });
    const double set = Seconds([&] { rc |= platform::IniWriteValues(file, again); });
    std::printf("%10d %12.3f s %12.3f s%s\n", count, add, set, rc == platform::kIniOk ? "" : "  (write failed)");
    std::fflush(stdout);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
