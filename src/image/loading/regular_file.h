// Opening a file the user named, for reading, only when it is a regular
// file once links are followed. A FIFO named like a picture would block the
// open until some other program writes to it, and a device never ends; both
// are refused at once instead, before anything is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace image {

class RegularFile {
public:
  enum class Opened { Ok, CannotOpen, NotAFile };

  RegularFile() = default;
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  Opened Open(const std::filesystem::path& path);
  // The size when it was opened.
  std::uint64_t size() const { return size_; }
  // The first `count` bytes into `bytes` (fewer when the file has shrunk
  // since); false on a read error.
  bool ReadStart(std::size_t count, std::vector<std::uint8_t>& bytes);

private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

} // namespace image
