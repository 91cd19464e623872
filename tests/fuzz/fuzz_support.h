// Shared set-up of the fuzz targets: private data folders for the whole
// process (so no input ever touches a real home), messages to the user
// dropped, and writing one input to a file for the readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/user_messages.h"

namespace fuzzsupport {

// user/, common/ and program/ under one fresh temporary root, named by the
// environment overrides the program honours; removed when the process ends.
class Folders {
public:
  static const Folders& Get() {
    static const Folders folders;
    return folders;
  }
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path user() const { return root_ / "user"; }
  std::filesystem::path common() const { return root_ / "common"; }
  std::filesystem::path program() const { return root_ / "program"; }

private:
  Folders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qlm-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    for (const auto& p : {user(), common(), program()}) std::filesystem::create_directories(p);
    setenv("QLM_USER_DATA_DIR", user().c_str(), 1);
    setenv("QLM_COMMON_DATA_DIR", common().c_str(), 1);
    setenv("QLM_PROGRAM_DIR", program().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
    // The readers' messages to the user (a missing language file, a failed
    // settings write) are expected here, thousands of times.
    platform::SetMessageShower([](std::string_view, std::string_view, platform::MessageKind) {});
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Get().root_, ec);
    });
  }
  std::filesystem::path root_;
};

inline void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort(); // the harness itself failed: not a finding
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A fuzz finding that is not a sanitizer report: a broken promise of the
// code under test.
#define QLM_FUZZ_CHECK(cond)                                                                   \
  do {                                                                                         \
    if (!(cond)) {                                                                             \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);            \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)

} // namespace fuzzsupport
