/*
 * Opens a named file for reading without waiting on a FIFO, accepts it only when fstat reports a
 * regular file, and reads its leading bytes by offset. Open closes any earlier descriptor, records
 * the size at opening, and reports why a file was refused. ReadStart then reads from offset zero
 * until it has the requested count or reaches end of file.
 */
#include "image/loading/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace image {

namespace {

#if defined(_WIN32)
// The Windows open takes no non-blocking flag; binary mode keeps the bytes untranslated.
int OpenNonBlocking(const std::filesystem::path& path) { return _wopen(path.c_str(), _O_RDONLY | _O_BINARY); }
bool IsRegular(int fd, std::uint64_t& size) {
  struct _stat64 st {};
  if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return false;
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}
long long ReadAt(int fd, std::uint8_t* into, std::size_t count, std::size_t at) {
  if (_lseeki64(fd, static_cast<long long>(at), SEEK_SET) < 0) return -1;
  // Each read is capped at 1 GiB because _read takes an unsigned count; ReadStart loops for the
  // rest.
  return _read(fd, into, static_cast<unsigned>(std::min<std::size_t>(count, 1u << 30)));
}
void CloseFile(int fd) { _close(fd); }
#else
// Without O_NONBLOCK the open of a FIFO waits for a writer; fstat then
// tells what was opened, and the flag goes again for the reads.
int OpenNonBlocking(const std::filesystem::path& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
bool IsRegular(int fd, std::uint64_t& size) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int flags = fcntl(fd, F_GETFL);
  // Clearing O_NONBLOCK lets the later reads of the regular file block as usual.
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}
long long ReadAt(int fd, std::uint8_t* into, std::size_t count, std::size_t at) {
  // pread reads at an absolute offset and leaves the file position alone.
  return pread(fd, into, count, static_cast<off_t>(at));
}
void CloseFile(int fd) { close(fd); }
#endif

} // namespace

RegularFile::~RegularFile() {
  if (fd_ >= 0) CloseFile(fd_);
}

RegularFile::Opened RegularFile::Open(const std::filesystem::path& path) {
  if (fd_ >= 0) CloseFile(fd_);
  size_ = 0;
  fd_ = OpenNonBlocking(path);
  if (fd_ < 0) return Opened::CannotOpen;
  // On NotAFile the descriptor stays open until the next Open or the destructor closes it.
  return IsRegular(fd_, size_) ? Opened::Ok : Opened::NotAFile;
}

bool RegularFile::ReadStart(std::size_t count, std::vector<std::uint8_t>& bytes) {
  bytes.resize(count);
  std::size_t got = 0;
  while (got < count) {
    const long long k = ReadAt(fd_, bytes.data() + got, count - got, got);
    // An interrupted read is retried at the same offset.
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) {
      bytes.clear();
      return false;
    }
    // Zero bytes means end of file, so a file that shrank since Open gives fewer than count bytes.
    if (k == 0) break;
    got += static_cast<std::size_t>(k);
  }
  bytes.resize(got);
  return true;
}

} // namespace image
