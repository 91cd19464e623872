/*
 * Reads only regular files. RegularFile opens a path without blocking, checks with fstat that a
 * regular file was opened, and records its size. ReadAt then loops positioned reads until the
 * count is filled or the file ends. ReadRegularFile reads a whole file into a string, and
 * RegularFileStream wraps a RegularFile in a std::istream through a forward-only 64 KiB buffer. A
 * hook set for tests replaces the positioned read for every RegularFile.
 */
#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

#if defined(_WIN32)
int OpenNonBlocking(const std::filesystem::path& path) { return _wopen(path.c_str(), _O_RDONLY | _O_BINARY); }
bool IsRegular(int fd, std::uint64_t& size) {
  struct _stat64 st {};
  if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return false;
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}
long long ReadFd(int fd, std::uint8_t* into, std::size_t count, std::size_t at) {
  if (_lseeki64(fd, static_cast<long long>(at), SEEK_SET) < 0) return -1;
  // _read takes an unsigned count, so each call is capped at 1 GiB and ReadAt loops for the rest.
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
  // The reads that follow must block normally; if the flag cannot be cleared, the file counts as
  // not regular.
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}
long long ReadFd(int fd, std::uint8_t* into, std::size_t count, std::size_t at) {
  // pread reads at the given offset without moving the file position.
  return pread(fd, into, count, static_cast<off_t>(at));
}
void CloseFile(int fd) { close(fd); }
#endif

// When this is non-null, ReadAt calls it instead of ReadFd.
RegularReadCall readCall = nullptr;

} // namespace

RegularFile::~RegularFile() {
  if (fd_ >= 0) CloseFile(fd_);
}

RegularFile::Opened RegularFile::Open(const std::filesystem::path& path) {
  if (fd_ >= 0) CloseFile(fd_);
  // size_ is reset so that a failed open reports size 0.
  size_ = 0;
  fd_ = OpenNonBlocking(path);
  if (fd_ < 0) return Opened::CannotOpen;
  return IsRegular(fd_, size_) ? Opened::Ok : Opened::NotAFile;
}

bool RegularFile::ReadStart(std::size_t count, std::vector<std::uint8_t>& bytes) {
  bytes.resize(count);
  // The read always starts at offset 0, and bytes keeps only what was read: empty on an error,
  // which also returns false.
  const long long got = ReadAt(0, reinterpret_cast<char*>(bytes.data()), count);
  bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return got >= 0;
}

long long RegularFile::ReadAt(std::uint64_t at, char* into, std::size_t count) {
  if (fd_ < 0) return -1;
  std::size_t got = 0;
  while (got < count) {
    std::uint8_t* const to = reinterpret_cast<std::uint8_t*>(into) + got;
    const long long k = readCall ? readCall(fd_, to, count - got, at + got)
                                 : ReadFd(fd_, to, count - got, static_cast<std::size_t>(at + got));
    // An interrupted read is retried and does not count as a failure.
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) return -1;
    // Zero means end of file, and the short count read so far is returned.
    if (k == 0) break;
    got += static_cast<std::size_t>(k);
  }
  return static_cast<long long>(got);
}

bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  RegularFile file;
  if (file.Open(path) != RegularFile::Opened::Ok) return false;
  // The size when opened, then on in steps while the file has grown since.
  std::size_t got = 0;
  // The first request is one byte more than the size at open, so filling it shows that the file
  // grew. A 10-byte file asks for 11, gets 10 and stops; a file that grew keeps reading 64 KiB
  // steps until a short read.
  for (std::size_t want = static_cast<std::size_t>(file.size()) + 1;; want = 64 * 1024) {
    bytes.resize(got + want);
    const long long k = file.ReadAt(got, bytes.data() + got, want);
    if (k < 0) {
      // On a read error no partial content is left behind.
      bytes.clear();
      return false;
    }
    got += static_cast<std::size_t>(k);
    if (static_cast<std::size_t>(k) < want) break;
  }
  bytes.resize(got);
  return true;
}

void SetRegularFileReadForTests(RegularReadCall call) { readCall = call; }

// Reads ahead through one buffer; the stream only reads forwards.
class RegularFileStream::Buffer : public std::streambuf {
public:
  explicit Buffer(RegularFile& file) : file_(file) {}

protected:
  int_type underflow() override {
    // Bytes still in the buffer are returned before anything is read.
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const long long k = file_.ReadAt(at_, data_, sizeof data_);
    // Both end of file and a read error end the stream as eof.
    if (k <= 0) return traits_type::eof();
    at_ += static_cast<std::uint64_t>(k);
    setg(data_, data_, data_ + k);
    return traits_type::to_int_type(*gptr());
  }

private:
  RegularFile& file_;
  std::uint64_t at_ = 0;
  char data_[64 * 1024];
};

RegularFileStream::RegularFileStream(const std::filesystem::path& path)
    : std::istream(nullptr), opened_(file_.Open(path)) {
  // When the open fails, no buffer is attached and failbit is set, so every read fails at once.
  if (opened_ != RegularFile::Opened::Ok) {
    setstate(std::ios::failbit);
    return;
  }
  // The Buffer refers to file_, the stream's own member, so it never outlives the file it reads.
  buffer_ = std::make_unique<Buffer>(file_);
  rdbuf(buffer_.get());
}

RegularFileStream::~RegularFileStream() = default;

} // namespace platform
