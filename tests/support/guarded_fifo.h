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
#include <string>
#include <thread>
#include <vector>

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

// What is not a regular file, named like one: a folder, a FIFO and a link
// to that FIFO, each `name` with a prefix under `folder`.
class NotRegularFiles {
public:
  NotRegularFiles(const std::filesystem::path& folder, const std::string& name)
      : folder_(folder / ("folder-" + name)), fifo_(folder / ("fifo-" + name)), link_(folder / ("link-" + name)) {
    std::error_code ec;
    std::filesystem::create_directory(folder_, ec);
    std::filesystem::create_symlink(fifo_.path(), link_, ec);
    made_ = fifo_.made() && !ec;
  }
  bool made() const { return made_; }
  std::vector<std::filesystem::path> paths() const { return {folder_, fifo_.path(), link_}; }

private:
  std::filesystem::path folder_;
  GuardedFifo fifo_;
  std::filesystem::path link_;
  bool made_ = false;
};

// How long `work` took; a reader that waits on a FIFO takes the FIFO's grace.
template <class Work>
std::chrono::steady_clock::duration TimeOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

// Keeps swapping what `path` is, a link to `file` or to a FIFO beside it,
// while it lives: a reader that checks the path first and opens it after
// is then sooner or later handed the FIFO it has just ruled out.
class SwappingPath {
public:
  SwappingPath(std::filesystem::path path, std::filesystem::path file)
      : path_(std::move(path)), file_(std::move(file)), fifo_(path_.string() + ".fifo") {
    swapper_ = std::thread([this] {
      const std::filesystem::path fresh = path_.string() + ".new";
      for (bool toFifo = false; !stop_; toFifo = !toFifo) {
        std::error_code ec;
        std::filesystem::remove(fresh, ec);
        std::filesystem::create_symlink(toFifo ? fifo_.path() : file_, fresh, ec);
        std::filesystem::rename(fresh, path_, ec);
      }
    });
  }
  ~SwappingPath() {
    stop_ = true;
    swapper_.join();
  }
  SwappingPath(const SwappingPath&) = delete;
  SwappingPath& operator=(const SwappingPath&) = delete;

private:
  std::filesystem::path path_, file_;
  GuardedFifo fifo_;
  std::atomic<bool> stop_{false};
  std::thread swapper_;
};

} // namespace testsupport
