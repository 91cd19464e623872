// A FIFO for tests of code that must never wait on one. Should a reader
// block on it anyway, a writer comes along after `grace`, so that the test
// fails on its clock instead of hanging for ever.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace testsupport {

class GuardedFifo {
public:
  explicit GuardedFifo(std::filesystem::path path, std::chrono::milliseconds grace = std::chrono::seconds(3))
      : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    writer_ = std::thread([this, grace] {
      const auto due = std::chrono::steady_clock::now() + grace;
      while (!stop_) {
        if (std::chrono::steady_clock::now() >= due) {
          // Succeeds only while a reader has the FIFO open; it then reads
          // the end of the data.
          const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~GuardedFifo() {
    stop_ = true;
    writer_.join();
  }
  GuardedFifo(const GuardedFifo&) = delete;
  GuardedFifo& operator=(const GuardedFifo&) = delete;

  bool made() const { return made_; }
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
  bool made_ = false;
  std::atomic<bool> stop_{false};
  std::thread writer_;
};

// A Unix socket file at `path` (nothing listens on it); false when none
// could be made.
inline bool MakeSocketFile(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.native().size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, path.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

} // namespace testsupport
