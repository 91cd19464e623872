// Opening a file the user named, for reading, only when it is a regular
// file once links are followed. A FIFO named like one of our files would
// block the open until some other program writes to it, and a device never
// ends; both are refused at once instead, before anything is read. Every
// reader of a file the user chooses, drops or names opens it here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace platform {

class RegularFile {
public:
  enum class Opened { Ok, CannotOpen, NotAFile };

  RegularFile() = default;
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  Opened Open(const std::filesystem::path& path);
  bool IsOpen() const { return fd_ >= 0; }
  // The size when it was opened.
  std::uint64_t size() const { return size_; }
  // The first `count` bytes into `bytes` (fewer when the file has shrunk
  // since); false on a read error.
  bool ReadStart(std::size_t count, std::vector<std::uint8_t>& bytes);
  // `count` bytes from byte `at`, fewer only at the end of the file: the
  // number read, or -1 on a read error.
  long long ReadAt(std::uint64_t at, char* into, std::size_t count);

private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// The whole file as it is now (it may have grown since it was opened);
// false when it is not a regular file or cannot be read.
bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes);

// Tests only: the call that reads `count` bytes at byte `at` of an open file
// (pread(2) when null), so a file that cannot be read can be shown where
// the tests run with rights that read every file.
using RegularReadCall = long long (*)(int fd, void* into, std::size_t count, std::uint64_t at);
void SetRegularFileReadForTests(RegularReadCall call);

// A regular file as an input stream. When the path is no regular file the
// stream fails at once, as an ifstream does on a file it cannot open.
class RegularFileStream : public std::istream {
public:
  explicit RegularFileStream(const std::filesystem::path& path);
  ~RegularFileStream() override;
  RegularFile::Opened opened() const { return opened_; }

private:
  class Buffer;
  RegularFile file_;
  RegularFile::Opened opened_;
  std::unique_ptr<Buffer> buffer_;
};

} // namespace platform
