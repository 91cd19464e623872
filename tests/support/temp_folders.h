// Points the program's data folders at fresh temporary folders for one test,
// so no test ever reads or writes the real home.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace testsupport {

// Gives one test a fresh tree under the system temp folder, named from two random draws (12 and
// 345 give qlm-test-12345), and points four environment variables at it: XDG_RUNTIME_DIR at the
// root, and the rest at the user, common and program folders below it. Only common and program are
// created; user is not. The variables stay set after destruction. The destructor first gives the
// root back its owner's rights, so removal still works after a test locked it, and ignores any
// errors.
class TempFolders {
public:
  TempFolders() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("qlm-test-" + std::to_string(rd()) + std::to_string(rd()));
    user_ = root_ / "user";
    common_ = root_ / "common";
    program_ = root_ / "program";
    std::filesystem::create_directories(common_);
    std::filesystem::create_directories(program_);
    setenv("QLM_USER_DATA_DIR", user_.c_str(), 1);
    setenv("QLM_COMMON_DATA_DIR", common_.c_str(), 1);
    setenv("QLM_PROGRAM_DIR", program_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  }
  ~TempFolders() {
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root_, ec);
  }
  TempFolders(const TempFolders&) = delete;
  TempFolders& operator=(const TempFolders&) = delete;

  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& user() const { return user_; }
  const std::filesystem::path& common() const { return common_; }
  const std::filesystem::path& program() const { return program_; }

private:
  std::filesystem::path root_, user_, common_, program_;
};

} // namespace testsupport
