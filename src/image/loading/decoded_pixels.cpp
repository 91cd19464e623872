#include "image/loading/picture_decode.h"

#include <algorithm>
#include <utility>

#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace image {

namespace {
std::chrono::milliseconds g_limitOverride{0};
#if !defined(_WIN32)
std::vector<pid_t> g_exiting; // children that reported and are still exiting
#endif
} // namespace

void ReapDecodeChild(long child, bool wait) {
#if !defined(_WIN32)
  if (child > 0) g_exiting.push_back(static_cast<pid_t>(child));
  std::erase_if(g_exiting, [wait](pid_t pid) {
    for (;;) {
      const pid_t r = waitpid(pid, nullptr, wait ? 0 : WNOHANG);
      if (r < 0 && errno == EINTR) continue;
      return r != 0; // reaped, or not ours any more
    }
  });
#else
  (void)child;
  (void)wait;
#endif
}

DecodedPixels::DecodedPixels(int memoryFile, std::size_t bytes, long child)
    : file_(memoryFile), child_(child), size_(bytes) {}

DecodedPixels::DecodedPixels(std::vector<std::uint8_t> owned) : size_(owned.size()), owned_(std::move(owned)) {}

DecodedPixels::DecodedPixels(DecodedPixels&& other) noexcept { *this = std::move(other); }

DecodedPixels& DecodedPixels::operator=(DecodedPixels&& other) noexcept {
  if (this == &other) return *this;
  Release();
  owned_ = std::move(other.owned_);
  file_ = std::exchange(other.file_, -1);
  child_ = std::exchange(other.child_, -1);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

DecodedPixels::~DecodedPixels() { Release(); }

bool DecodedPixels::MoveTo(std::vector<std::uint8_t>& out) {
  if (file_ < 0) {
    const bool whole = owned_.size() == size_;
    out.insert(out.end(), owned_.begin(), owned_.end());
    std::vector<std::uint8_t>().swap(owned_);
    return whole;
  }
#if !defined(_WIN32)
  // One copy from the file's pages to the picture, a piece at a time; each
  // piece's pages go back to the system once copied, so the picture and the
  // whole file never take memory together (a reload holds the previous
  // picture's grids as well).
  constexpr std::size_t kPiece = std::size_t{16} << 20; // a multiple of the page size
  for (std::size_t at = 0; at < size_; at += kPiece) {
    const std::size_t n = std::min(kPiece, size_ - at);
    void* p = mmap(nullptr, n, PROT_READ, MAP_SHARED | MAP_POPULATE, file_, static_cast<off_t>(at));
    if (p != MAP_FAILED) {
      const auto* bytes = static_cast<const std::uint8_t*>(p);
      out.insert(out.end(), bytes, bytes + n);
      munmap(p, n);
    } else if (!ReadPiece(at, n, out)) { // no address space left for the mapping
      return false;
    }
    // Failing only costs memory until the file is closed.
    (void)fallocate(file_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(at),
                    static_cast<off_t>(n));
  }
  return true;
#else
  return false;
#endif
}

#if !defined(_WIN32)
// Bytes [at, at + n) of the file read to the end of `out`, which needs no
// address space beyond its own.
bool DecodedPixels::ReadPiece(std::size_t at, std::size_t n, std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  out.resize(start + n);
  for (std::size_t got = 0; got < n;) {
    const ssize_t k = pread(file_, out.data() + start + got, n - got, static_cast<off_t>(at + got));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      out.resize(start);
      return false;
    }
    got += static_cast<std::size_t>(k);
  }
  return true;
}
#endif

void DecodedPixels::Release() {
#if !defined(_WIN32)
  if (file_ >= 0) close(file_);
  // The child has reported and is only exiting; it is not waited for here,
  // so its exit does not hold up the load.
  if (child_ > 0) ReapDecodeChild(child_, false);
#endif
  owned_ = {};
  file_ = -1;
  child_ = -1;
  size_ = 0;
}

std::chrono::milliseconds DecodeTimeLimit(long long headerPixels) {
  if (g_limitOverride.count() > 0) return g_limitOverride;
  const long long byPixels = headerPixels > 0 ? headerPixels / 5000 : 0; // 200 ns a pixel, in ms
  return std::chrono::milliseconds(std::max(15'000LL, byPixels));
}

ScopedDecodeTimeLimit::ScopedDecodeTimeLimit(std::chrono::milliseconds limit)
    : previous_(std::exchange(g_limitOverride, limit)) {}

ScopedDecodeTimeLimit::~ScopedDecodeTimeLimit() { g_limitOverride = previous_; }

} // namespace image
