// The decode in a forked child (Linux: fork, memfd_create).
#if !defined(_WIN32)

#include "image/loading/picture_decode.h"

#include "image/loading/image_header_size.h"
#include "image/loading/image_library.h"

#include <algorithm>
#include <utility>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h> // memfd_create
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace image {

namespace {

class Fd {
public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

private:
  int fd_;
};

bool g_crashChild = false;
bool g_failStart = false;

DecodedPicture Damaged() { return {{DecodeStatus::Damaged, 0, 0, 0}, {}}; }
DecodedPicture NoRoom() { return {{DecodeStatus::NoMemory, 0, 0, 0}, {}}; }
DecodedPicture NotStarted() { return {{DecodeStatus::NotStarted, 0, 0, 0}, {}}; }

// As fork does when the user may start no more processes.
pid_t StartChild() {
  if (!g_failStart) return fork();
  errno = EAGAIN;
  return -1;
}

// The address space in use now, in bytes (0 when unknown).
rlim_t AddressSpaceInUse() {
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// The child's address space may grow by what decoding that many pixels can
// reasonably need (16-bit channels, a converted copy, the library's own
// buffers); a decoder that wants more is treated as damaged. AddressSanitizer
// reserves terabytes of address space, so that build sets no limit. A lower
// limit of the user's own (`ulimit -v`) cannot be raised and stays.
void LimitChildMemory(long long headerPixels) {
#if !defined(QLM_SANITIZE)
  const rlim_t used = AddressSpaceInUse();
  const rlim_t allowance = (rlim_t(256) << 20) + rlim_t(32) * static_cast<rlim_t>(std::max(headerPixels, 1LL));
  const rlimit limit{used + allowance, used + allowance};
  setrlimit(RLIMIT_AS, &limit);
#else
  (void)headerPixels;
#endif
}

// True when the address-space limit leaves this process, and so a child
// forked now, less room than the least a decode of that many pixels takes:
// the picture at 8 bytes a pixel (16-bit channels, or a decoder's buffers of
// the whole picture beside it) and 16 MiB of the decoder's own. A decode
// that fails with so little room failed for lack of memory, whatever the
// library said or however the child ended; with more room, a failure is
// the file's.
bool RoomShortForDecode(long long headerPixels) {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
  const rlim_t need = (rlim_t(16) << 20) + rlim_t(8) * static_cast<rlim_t>(std::max(headerPixels, 1LL));
  return AddressSpaceInUse() + need > limit.rlim_cur;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t k = write(fd, p, size);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    size -= static_cast<std::size_t>(k);
  }
  return true;
}

// Runs in the child: decode into the shared memory file, report, exit
// without running the parent's exit handlers.
// The child's sink: the shared memory file, written in order.
class MemoryFileSink : public PixelSink {
public:
  explicit MemoryFileSink(int fd) : fd_(fd) {}
  bool Start(int, int) override { return ftruncate(fd_, 0) == 0 && lseek(fd_, 0, SEEK_SET) == 0; }
  bool Write(const std::uint8_t* rgba, std::size_t bytes) override { return WriteAll(fd_, rgba, bytes); }

private:
  int fd_;
};

// Runs in the child: decode into the shared memory file, report, exit
// without running the parent's exit handlers.
[[noreturn]] void RunChild(int reportFd, int memFd, ImageFileType type, const std::vector<std::uint8_t>& bytes,
                           bool flip, long long headerPixels) {
  if (g_crashChild) raise(SIGKILL);
  LimitChildMemory(headerPixels);
  DecodeReport report{DecodeStatus::NoMemory, 0, 0, 0};
  try {
    MemoryFileSink sink(memFd);
    report = DecodeWithLibrary(type, bytes, flip, sink);
  } catch (...) {
    report = {DecodeStatus::NoMemory, 0, 0, 0};
  }
  _exit(WriteAll(reportFd, &report, sizeof report) ? 0 : 1);
}

// Reads the child's report until it is complete, the child has gone (end of
// the pipe) or the time is up.
enum class Wait { Complete, Gone, TimedOut };
Wait ReadReport(int fd, std::chrono::milliseconds limit, DecodeReport& report) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  auto* buf = reinterpret_cast<char*>(&report);
  std::size_t got = 0;
  while (got < sizeof report) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Wait::TimedOut;
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(std::min<long long>(left.count() + 1, 1'000'000)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return Wait::Gone;
    if (r == 0) continue;
    const ssize_t k = read(fd, buf + got, sizeof report - got);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return Wait::Gone;
    got += static_cast<std::size_t>(k);
  }
  return Wait::Complete;
}

bool ExitedCleanly(pid_t child) {
  int status = 0;
  for (;;) {
    const pid_t r = waitpid(child, &status, 0);
    if (r == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (r < 0 && errno == EINTR) continue;
    return r < 0 && errno == ECHILD; // reaped elsewhere: the report decides
  }
}

// The pixels the child left in the memory file; the file and the child
// (still to be reaped) go with them.
DecodedPicture TakePixels(Fd& memFd, const DecodeReport& report, pid_t child) {
  const std::size_t need =
      static_cast<std::size_t>(report.width) * static_cast<std::size_t>(report.height) * 4;
  struct stat st {};
  if (!CheckImageSize(report.width, report.height).empty() || fstat(memFd.get(), &st) != 0 ||
      static_cast<std::size_t>(st.st_size) != need) {
    ExitedCleanly(child);
    return Damaged(); // a short result
  }
  return {report, DecodedPixels(memFd.Release(), need, child)};
}

} // namespace

ScopedDecodeCrash::ScopedDecodeCrash() { g_crashChild = true; }
ScopedDecodeCrash::~ScopedDecodeCrash() { g_crashChild = false; }
ScopedDecodeStartFailure::ScopedDecodeStartFailure() { g_failStart = true; }
ScopedDecodeStartFailure::~ScopedDecodeStartFailure() { g_failStart = false; }

DecodedPicture DecodePicture(ImageFileType type, const std::vector<std::uint8_t>& bytes, bool flip,
                             long long headerPixels) {
  InitImageLibrary(); // once, here: every child starts from the set-up library
  ReapDecodeChild(-1, true); // the last child has long finished exiting
  Fd memFd(memfd_create("picture", MFD_CLOEXEC));
  if (memFd.get() < 0) return NoRoom();
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return NoRoom();
  Fd readEnd(ends[0]), writeEnd(ends[1]);
  const bool roomShort = RoomShortForDecode(headerPixels);
  const pid_t child = StartChild();
  if (child < 0) return NotStarted();
  if (child == 0) {
    readEnd.Close();
    RunChild(writeEnd.get(), memFd.get(), type, bytes, flip, headerPixels);
  }
  writeEnd.Close();
  DecodeReport report;
  const Wait wait = ReadReport(readEnd.get(), DecodeTimeLimit(headerPixels), report);
  if (wait == Wait::TimedOut) { // a hang is the file's, whatever the room
    kill(child, SIGKILL);
    ExitedCleanly(child);
    return Damaged();
  }
  if (wait != Wait::Complete) {
    ExitedCleanly(child);
    return roomShort ? NoRoom() : Damaged();
  }
  // A complete report is written after the last pixel: the child is done.
  if (report.status != DecodeStatus::Decoded) {
    ExitedCleanly(child);
    const bool fileOrMemory = report.status == DecodeStatus::LibraryError ||
                              report.status == DecodeStatus::ConvertFailed || report.status == DecodeStatus::Damaged;
    if (roomShort && fileOrMemory) return NoRoom();
    return {report, {}};
  }
  DecodedPicture taken = TakePixels(memFd, report, child);
  if (roomShort && taken.report.status == DecodeStatus::Damaged) return NoRoom();
  return taken;
}

} // namespace image

#endif
